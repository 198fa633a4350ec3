/*
 * Moves root objects into a scene and destroys all that a scene holds. Everything is checked
 * before the first root moves, so a refused call changes nothing.
 */
#include "engine/scene/Scene.h"

#include "engine/base/Error.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Transform.h"

namespace Engine {

void Scene::Adopt(const Ref<SceneObject>& root) {
    AdoptAll({root});
}

void Scene::RequireRoots(const std::vector<Ref<SceneObject>>& roots) {
    for (const Ref<SceneObject>& root : roots)
        if (root->transform()->parent()) Fail("'{}' has a parent; only a root can be moved to a scene", root->name());
}

void Scene::AdoptAll(const std::vector<Ref<SceneObject>>& roots) {
    if (!m_Loaded) Fail("the scene '{}' has been unloaded", m_Name);
    RequireRoots(roots);
    for (const Ref<SceneObject>& root : roots) {
        // A root that is here already keeps its place in the order.
        if (root->m_Scene == this) continue;
        root->m_Transform->Unlink();
        root->m_Transform->Link(nullptr, this);
    }
    // Runs after the loop, so that activity is worked out with every root in its new scene.
    Lifecycle::RefreshActivity(roots);
}

void Scene::DestroyObjects() {
    // A hook that detaches a child makes it a new root here.
    while (!m_Roots.empty()) Lifecycle::DestroyTrees(GetRootObjects());
}

} // namespace Engine
