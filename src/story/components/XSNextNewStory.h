#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Routine.h"

/// Brings in a follow-up story object `nextTime` seconds after it starts, which lives across scene changes for
/// `nextDestoryTime` seconds.
class XSNextNewStory : public Engine::Behaviour {
public:
    STORED float nextTime = 2;
    STORED SCRIPT_NAME("template") Ref<Engine::SceneObject> m_Template;
    STORED float nextDestoryTime = 3;

private:
    void OnStart() override;
    Engine::Routine Next();
};
