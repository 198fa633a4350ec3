#pragma once

#include "engine/scene/Behaviour.h"

#include <vector>

namespace XGUI {

/// Shows a short animated spark wherever the player touches the screen (or clicks, on a desktop), inside the rectangle
/// of its object. Sparks are pooled, and two starts are at least `intervalTime` apart. The template is loaded only
/// before the first frame, so after a disable no spark starts until the component is made again.
class XScreenTouchEffect : public Engine::Behaviour {
public:
    /// Seconds of game time that one spark stays.
    float effectLifeTime = 0.8f;
    /// Least game time between two spark starts, in seconds.
    float intervalTime = 0.15f;
    std::string templateName = "GUI_SEQ_UI_PINGMUDIANJI.prefab";

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    Engine::Routine Begin();
    Engine::Routine LoadEffect(std::string assetName);
    void StartSpark(Engine::Vector2 screenPosition);
    Engine::Routine Retire(Ref<Engine::Transform> spark);

    Ref<Engine::SceneObject> m_Template;
    std::vector<Ref<Engine::Transform>> m_Pool;
    Ref<Engine::Transform> m_Transform;
    float m_LastTime = 0;
};

} // namespace XGUI
