#pragma once

#include "engine/base/Bounds.h"
#include "engine/scene/Behaviour.h"

/// Tells scripts when one transform enters and leaves boxes of the world. Areas that are added or removed, also from a
/// callback, count from the next test on.
class XSceneAreaEvent : public Engine::Behaviour {
public:
    using Listener = Engine::Callback<void(bool inside)>;

    class XSceneArea : public Engine::Counted {
    public:
        Listener onChange;
        std::string name;
        Engine::Bounds bounds;
        /// With a positive `rateTime` an entry needs `counter` above it, and resets it. The counter gains one frame's
        /// time in each test in which no entry is due.
        float counter = 0;
        float rateTime = 0;
    };

    /// The frames from one test to the next; 0 for no tests.
    static inline int s_TickFrameCount = 5;

    /// Made on first use; it survives scene loads.
    static Ref<XSceneAreaEvent> instance();

    Ref<Engine::Transform> target;

    /// `p` is the centre and `s` the size.
    Ref<XSceneArea> Add(const std::string& name, float px, float py, float pz, float sx, float sy, float sz,
                        const Listener& onChange, float rate);
    /// Reports no exit.
    void Remove(const Ref<XSceneArea>& area);
    /// Ends every area at once, and reports the exit of those that are entered.
    void Clear();

private:
    using Areas = std::vector<Ref<XSceneArea>>;

    void OnUpdate() override;
    void OnDestroy() override { Clear(); }

    void ApplyPendingChanges();
    void TestEntries(const Engine::Vector3& position);
    void TestExits(const Engine::Vector3& position);
    void Report(Ref<XSceneArea> area, bool inside);

    Areas m_AllAreas;
    Areas m_EnterAreas;
    Areas m_WaitAdd;
    Areas m_WaitRemove;
};
