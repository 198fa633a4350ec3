#pragma once

#include "engine/base/Curve.h"
#include "engine/base/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Routine.h"

/// Blends the linear and the height fog into the story's values, or back to those of the scene, on request.
class XSSceneFog : public Engine::Behaviour {
public:
    /// Start and end distances: the story's, the scene's at start, and the latest blended.
    STORED Engine::Vector2 sysFog;
    Engine::Vector2 oldSysFog, curSysFog;
    STORED Engine::Vector2 heightFog;
    Engine::Vector2 oldHeightFog, curheightFog;
    bool isEnter = false;
    STORED Engine::Curve curve = Engine::Curve::Linear(0, 0, 1, 1);
    STORED float totalTime = 2;

    /// Blends towards the story's fog, or back out of it, from now on.
    void StartUpdate(bool enter, Engine::Vector2 sys, Engine::Vector2 height);

private:
    void OnStart() override;
    void OnDisable() override;
    Engine::Routine Blend();

    Engine::RoutineHandle m_Blend;
};
