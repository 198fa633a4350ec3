#pragma once

// The kinds of trigger volume.

#include "engine/base/Color.h"
#include "scene/triggers/Trigger.h"

namespace Engine {
class Camera;
}

/// Has its own fog: the colour changes at once and the distances ease. Leaving brings back the fog that there was when
/// the trigger was created.
class FogTrigger : public Trigger {
public:
    STORED float targetStartDistance = 0;
    STORED float targetEndDistance = 0;
    STORED Engine::Color targetColor = Engine::Color::white();
    /// The share of the gap that is closed per second.
    STORED float fadeSpeed = 10;

    void Execute(TriggerMode crossing, const Ref<Engine::Collider>& other) override;

private:
    struct Fog {
        float start = 0;
        float end = 0;
        Engine::Color color;
    };

    void OnCreate() override;
    void OnUpdate() override;

    Fog m_Outside;
    /// Set while easing.
    std::optional<Fog> m_Goal;
};

/// Shows and hides objects on entry, and does the opposite on exit.
class ObjActiveTrigger : public Trigger {
public:
    STORED std::vector<Ref<Engine::SceneObject>> showObjs;
    STORED std::vector<Ref<Engine::SceneObject>> hideObjs;
    /// Raised once the objects are switched, in the update after the crossing.
    Engine::Event<void()> enterCompleted;
    Engine::Event<void()> exitCompleted;

    TriggerMode curState() const { return m_CurState; }
    void Execute(TriggerMode crossing, const Ref<Engine::Collider>& other) override;

private:
    void OnUpdate() override;
    void SetObj(bool isShow);

    TriggerMode m_CurState = TriggerMode::Exit;
    bool m_IsDue = false;
};

/// Names an effect for whoever enters. It plays nothing itself.
class PlayEffectTrigger : public Trigger {
public:
    STORED std::string assetName;

    TriggerMode curState() const { return m_CurState; }
    void Execute(TriggerMode crossing, const Ref<Engine::Collider>& other) override;

private:
    void OnUpdate() override;

    TriggerMode m_CurState = TriggerMode::Exit;
    bool m_IsDue = false;
};

/// Has the scripts turn the camera, and eases its field of view.
class CameraRotateFarTrigger : public Trigger {
public:
    /// Gets `rotateAxis`.
    static Engine::Event<void(Engine::Vector3 angles)> SetGameCameraRotate;
    /// The camera is this one, else `tarCamera`, else the main camera.
    static Ref<Engine::Camera> GameCamera;

    STORED Engine::Vector3 rotateAxis;
    STORED float fieldOfView = 35;
    /// The share of the gap that is closed per second.
    STORED float fieldSpeed = 3;
    STORED Ref<Engine::Camera> tarCamera;

    void Execute(TriggerMode crossing, const Ref<Engine::Collider>& other) override;

private:
    void OnStart() override;
    void OnUpdate() override;
    Ref<Engine::Camera> ChooseCamera();

    bool m_IsZooming = false;
};

/// Turns its object to face whoever enters, and back once they have left.
class TriggerFaceTo : public Trigger {
public:
    /// The share of the angle that is turned per second.
    STORED float speed = 5;
    /// Gives only the direction of rest, at the start; by default it is the trigger's own transform.
    STORED Ref<Engine::Transform> rotateTarget;

    void Execute(TriggerMode crossing, const Ref<Engine::Collider>& other) override;

private:
    void OnStart() override;
    Engine::Routine TUpdate();
    /// Gives the degrees that are left.
    float TurnTowards(const Engine::Vector3& direction);

    Engine::Vector3 m_DefDir;
    Ref<Engine::Transform> m_Target;
};
