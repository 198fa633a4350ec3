#pragma once

#include "engine/scene/Behaviour.h"

#include <map>
#include <vector>

namespace Engine {
class Camera;
class CanvasGroup;
class Image;
} // namespace Engine

namespace RUdar::Scene {

/// A fighter's head bar: it stands at its target, faces the way the camera looks, fades and scales with the
/// camera's distance, and shows a value with a fill, a trailing fill that catches up, and a marker at the fill's edge.
class EntityHead : public Engine::Behaviour {
public:
    using Vector3 = Engine::Vector3;

    /// The camera distance from which the bar fades, and the opacity it loses per unit beyond.
    static inline float FADE_DISTANCE = 30.6f;
    static inline float FADE_THRESHOLD = 0.1f;
    /// The largest scale, and the scale per unit of camera distance.
    /// (The standard library takes the C++ name of SIZE_MAX.)
    SCRIPT_NAME("SIZE_MAX") static inline float SIZE_MAXIMUM = 1.8f;
    static inline float SIZE_THRESHOLD = 0.1f;

    Ref<Engine::Camera> UICamera;
    Ref<Engine::Camera> SceneCamera;
    STORED Ref<Engine::Image> progress_img;
    STORED Ref<Engine::Image> progress_tween_img;
    STORED Ref<Engine::Image> progress_hit_img;
    /// The bar follows and updates.
    bool bshow = true;
    /// The trailing fill's catch-up rate.
    STORED float tweenSpeed = 10;
    // Kept for the scripts.
    STORED float duration = 0.5f;
    STORED bool autoSize = true;
    STORED float minSize = 0.3f;
    Vector3 auSize;
    /// Added to the local position after following.
    STORED Vector3 offSet;
    /// 0 marks the local player's bars, which RemoveAll keeps.
    int belongType = -1;
    /// What GetScreenPos gives when it cannot compute a point.
    Vector3 defualtV = {0, 1000, 0};

    Ref<Engine::Transform> target() const { return m_target; }
    /// As SetTarget.
    void set_target(const Ref<Engine::Transform>& targ) { SetTarget(targ); }
    /// Registers the bar with the manager while it has a target.
    void SetTarget(const Ref<Engine::Transform>& targ);
    void Show();
    /// Parks it far to the left.
    void Hide();
    /// The fraction shown, kept within 0..1 (not a number shows an empty bar). With isTween the trailing fill catches
    /// up over the next frames.
    void SetValue(float value, bool isTween);
    /// Nothing for an unchanged pair; force applies a changed pair whose fraction is the same. A maximum that is not
    /// above 0 shows an empty bar.
    void SetCurMax(float cur, float max, bool isTween, bool force);
    /// Whether the target is on screen and in front of the scene camera.
    bool IsInSceneView() const;
    /// A world point as a point of the bar's parent, plus the offset; defualtV without both cameras and a parent.
    Vector3 GetScreenPos(Vector3 pos, Vector3 offst);
    Ref<Engine::Transform> GetParentRTS();
    void UpdateEx(float deltaTime, float time);
    /// Taken again at the next late step.
    void ClearSceneCameraTs();

    float value() const { return m_value; }

private:
    void OnCreate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

    Ref<Engine::Transform> m_target;
    Ref<Engine::Transform> m_progress_hit_ts;
    float m_progress_wdith = 0;
    float m_value = 1;
    float curValue = -10;
    float maxValue = 1;
    Ref<Engine::Transform> mtransform;
    Ref<Engine::CanvasGroup> mCanvasGroup;
    Ref<Engine::Transform> SceneCameraTs;
    Ref<Engine::Transform> m_ParentRts;
};

/// The bars that the scripts show, hide and clear as a whole.
class EntityHeadManager : public Engine::Counted {
public:
    static Ref<EntityHeadManager> instance();

    bool b_start() const { return m_start; }
    int count() const { return int(totalBars.size()); }

    /// Shows every bar.
    void Start();
    /// Hides every bar.
    void Stop();
    void UpdateEx(float deltaTime, float time);
    /// Once per bar.
    void AddItem(const Ref<EntityHead>& bar);
    void RmoveItem(const Ref<EntityHead>& bar);
    /// Forgets every bar but the local player's.
    void RemoveAll();

private:
    /// Walks a copy: a bar's call may register or forget bars.
    std::vector<Ref<EntityHead>> Bars() const;

    std::map<int, Ref<EntityHead>> totalBars;
    bool m_start = false;
    std::vector<int> needRemoves;
    /// The bars that a frame updates, kept so that a steady frame allocates nothing.
    std::vector<Ref<EntityHead>> m_Updating;
};

} // namespace RUdar::Scene
