#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Transform.h"

namespace RUdar::Scene {

/// Tells the scripts when another fighter comes on screen within range of the focus, and when it leaves. Between
/// them, the fighters that are not fierce get at most one enter report per period: the fight driver clears the shared
/// flag every few frames.
class ETBoundAgent : public Engine::Counted {
public:
    /// The shared focus, normally the local player; the scene triggers and the weather measure from it too.
    static Ref<Engine::Transform> focusTarget();
    static void set_focusTarget(const Ref<Engine::Transform>& target);
    static void SetFouceTarget(const Ref<Engine::Transform>& trans) { set_focusTarget(trans); }

    /// The range, for every fighter.
    static inline float distance = 20;
    /// An enter report has fired in the current period.
    static inline bool istriggered = false;
    /// Suspends the reports of fighters that are not fierce.
    static inline bool pauseBound = false;

    /// True on entering, false on leaving.
    Engine::Callback<void(bool entered)> LuaScreenChange;
    /// Added to `distance` for this fighter.
    float offDistance = 0;
    /// The last report was an enter.
    bool m_inScreen = false;
    float callTime = 1;
    /// 0, the local player, never reports.
    int entityType = -1;
    /// Reports whatever the shared flag and the pause say.
    bool fierce = false;
    /// The fighter must also be in the main camera's view.
    bool b_cameraView = true;

    ETBoundAgent(const Ref<Engine::Transform>& trans, int eType);

    /// Reports are suspended while set; setting it forgets that the fighter was in, without a leave report.
    void SetLimit(bool bol);
    bool blimit() const { return m_Limit; }
    /// The report check; the entity calls it every frame for types above 0.
    void Update();
    /// Clears the suspension, `m_inScreen` and the callback.
    void Reset();
    /// Reset, and lets go of the fighter.
    void Clean();

private:
    bool InView(const Engine::Vector3& position) const;
    void Report(bool entered);

    Ref<Engine::Transform> mtransform;
    bool m_Limit = false;
};

} // namespace RUdar::Scene
