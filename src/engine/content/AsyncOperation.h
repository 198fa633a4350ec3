#pragma once

#include "engine/base/Event.h"

namespace Engine {

/// Work that ends in a later frame, at that frame's beginning. A routine can `co_await` a Ref to it. It goes on whether
/// or not anybody holds it.
class FACTORY_MADE AsyncOperation : public Counted {
public:
    /// Raised once, when it has ended, with or without a result.
    Event<void(Ref<AsyncOperation> operation)> onDone;

    bool isDone() const { return m_Done; }
    /// From 0 to 1, which it reaches only when done.
    float progress() const;

protected:
    AsyncOperation();

    /// Called once a frame until it answers true. A failure is logged and ends the operation.
    virtual bool Advance() = 0;
    virtual float PartialProgress() const { return 0; }

private:
    friend struct PendingOperations;

    bool m_Done = false;
};

} // namespace Engine
