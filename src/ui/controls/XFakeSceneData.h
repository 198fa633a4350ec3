#pragma once

#include "engine/scene/Behaviour.h"

#include <vector>

/// Sorts a backdrop's objects under the fixed groups "Load_Objects" and "Move_Objects" of `ParentSceneObject`, and
/// marks its length with the child "Length".
class XFakeSceneData : public Engine::Behaviour {
public:
    STORED Ref<Engine::SceneObject> ParentSceneObject;
    STORED std::vector<Ref<Engine::SceneObject>> Load_Objects;
    STORED std::vector<Ref<Engine::SceneObject>> Move_Objects;
    STORED float length = 0;

    /// Fails without a parent object.
    void CreateNode();
};
