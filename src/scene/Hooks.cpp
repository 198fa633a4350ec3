// What the world asks of the scenes.

#include "scene/XScene.h"
#include "scene/jump/AutoJumpPoint.h"

namespace {

Ref<BigWorld::JumpGate> FindJumpGate(int configCode) {
    // Find gives null for an unknown code.
    const Ref<AutoJumpPoint>* gate = AutoJumpPoint::JumpPoints()->Find(configCode);
    return gate ? *gate : nullptr;
}

bool IsSceneReady() {
    // Having no active scene counts as not ready.
    const Ref<XScene> active = XScene::activeXScene();
    return active && !active->isLoading();
}

// The constant exists for its initialiser, which fills the hooks during static initialisation.
const bool kHooksSet = [] {
    BigWorld::SceneHooks::findJumpGate = FindJumpGate;
    BigWorld::SceneHooks::isSceneReady = IsSceneReady;
    return true;
}();

} // namespace
