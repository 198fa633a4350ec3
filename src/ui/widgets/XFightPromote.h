#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/tween/Tween.h"

namespace Engine {
class CanvasGroup;
}

namespace XGUI {

class XMeshText;

/// Shows a number rising: the panel fades in with a flash and a border, the number counts up from 0, the panel fades
/// out, and a small marker flies to a target point.
class XFightPromote : public Engine::Behaviour {
public:
    /// The panel root; the animation does not use it.
    STORED Ref<Engine::Transform> rootTrans;
    STORED Ref<Engine::CanvasGroup> rootGroup;
    STORED Ref<XMeshText> tweenText;
    /// Where the marker flies to.
    STORED Ref<Engine::Transform> point;
    /// The marker.
    STORED Ref<Engine::Transform> startTans;
    STORED Ref<Engine::SceneObject> baoGuang;
    STORED Ref<Engine::SceneObject> border;
    STORED float m_FadeInTime = 0.05f;
    STORED float m_FadeInDelayTime = 0.2f;
    STORED float m_TextTime = 0.75f;
    STORED float m_FadeOutTime = 0.2f;
    STORED float m_FadeOutDelayTime = 0.6f;
    STORED float m_moveTime = 0.45f;

    /// Counts "+0" up to "+to"; `action` runs once the marker has landed. A second play cuts the first short, and the
    /// first action is then never called.
    void PromoteAnim(int to, Engine::Callback<void()> action = nullptr);

protected:
    void OnDestroy() override;

private:
    void KillAll();
    void Count(int to, Engine::Callback<void()> action);
    void FadeOut(Engine::Callback<void()> action);
    void Fly(Engine::Callback<void()> action);

    Ref<Engine::Tween> floatTween;
};

} // namespace XGUI
