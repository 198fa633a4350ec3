/*
 * Drives operations that spread over frames. The constructor enters each operation in a shared
 * list, and a frame task advances the list once a frame, raises onDone for those that ended and
 * then removes them.
 */
#include "engine/content/AsyncOperation.h"

#include "engine/scene/Frame.h"
#include "engine/scene/Guarded.h"

namespace Engine {

/// The operations under way, oldest first.
struct PendingOperations {
    void AdvanceAll() {
        // Those that a listener starts wait for the next frame.
        const size_t count = operations.size();
        // Goes by index because a listener may start an operation and so make the vector
        // reallocate; Advance takes its Ref by value for the same reason.
        for (size_t index = 0; index < count; ++index) Advance(operations[index]);
        std::erase_if(operations, [](const Ref<AsyncOperation>& operation) { return operation->m_Done; });
    }

    static void Advance(const Ref<AsyncOperation> operation) {
        // Stays true if Advance throws, so a failed operation ends too.
        bool ended = true;
        Guarded(nullptr, "Loading", [&] { ended = operation->Advance(); });
        if (!ended) return;
        operation->m_Done = true;
        Guarded(nullptr, "AsyncOperation.onDone", [&] { operation->onDone(operation); });
        operation->onDone.Clear();
    }

    std::vector<Ref<AsyncOperation>> operations;
};

namespace {

constexpr float kNearlyDone = 0.99f;

EngineStatic<PendingOperations> s_Pending;

const FrameTask s_Advance(Phase::Messages, [] {
    if (PendingOperations* pending = s_Pending.IfMade()) pending->AdvanceAll();
});

} // namespace

AsyncOperation::AsyncOperation() {
    // This Ref keeps the operation alive until it is done.
    s_Pending->operations.emplace_back(this);
}

float AsyncOperation::progress() const {
    return m_Done ? 1 : std::min(PartialProgress(), kNearlyDone);
}

} // namespace Engine
