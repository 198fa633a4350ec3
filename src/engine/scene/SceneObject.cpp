/*
 * Creates scene objects, answers the global searches and guards changes to an object's name, layer
 * and scene. An object begins as a template that owns its transform; linking it into a scene and
 * raising its active flag makes it live. The searches gather the active roots of the loaded scenes
 * and of the survivors, then walk down from each. Copying goes to TreeCopier, destruction and
 * activity changes to Lifecycle.
 */
#include "engine/scene/SceneObject.h"

#include "engine/base/Log.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TreeCopier.h"

namespace Engine {
namespace {

/// Walks the active objects of a tree, parents first, until `visit` says true.
template <class Visit> bool AnyActive(const Ref<SceneObject>& object, const Visit& visit) {
    // Ends the walk for the whole branch, since nothing below an inactive object is active in the
    // hierarchy.
    if (!object->activeInHierarchy()) return false;
    if (visit(object)) return true;
    for (const Ref<Transform>& child : object->transform()->children())
        if (AnyActive(child->sceneObject(), visit)) return true;
    return false;
}

} // namespace

// The object is its own owner, so code in SceneMember treats it and its components alike. The raw
// transform pointers rely on m_Components, which holds the counted reference.
SceneObject::SceneObject(std::string name) : SceneMember(std::move(name)) {
    const Ref<Transform> transform = New<Transform>();
    m_Owner = transform->m_Owner = this;
    m_Transform = transform->m_Transform = transform.get();
    m_Components.push_back(transform);
}

// An object gets here undestroyed when its last reference goes, as a template does once nobody
// holds its root.
SceneObject::~SceneObject() {
    if (!IsDestroyed()) Lifecycle::ReleaseDroppedTemplate(*this);
}

Ref<SceneObject> SceneObject::Create(std::string name) {
    const Ref<SceneObject> object = CreateTemplate(std::move(name));
    // Asking for the active scene may create one. The active flag is set directly, as the object
    // has nothing but its transform yet.
    object->m_Transform->Link(nullptr, Scenes::active().get());
    object->m_ActiveInHierarchy = true;
    return object;
}

Ref<SceneObject> SceneObject::CreateTemplate(std::string name) {
    return New<SceneObject>(std::move(name));
}

std::vector<Ref<SceneObject>> SceneObject::ActiveRoots() {
    std::vector<Ref<Scene>> scenes = Scenes::GetLoaded();
    // Added to a copy of the loaded list. Coming last, survivors lose to an equally named object
    // in a loaded scene.
    scenes.push_back(Scenes::survivors());
    std::vector<Ref<SceneObject>> roots;
    for (const Ref<Scene>& scene : scenes)
        for (const Ref<SceneObject>& root : scene->m_Roots)
            if (root->m_ActiveInHierarchy) roots.push_back(root);
    return roots;
}

Ref<SceneObject> SceneObject::Find(const std::string& name) {
    // "/Root/Child/Leaf" splits into first = "Root" and rest = "Child/Leaf". Without the leading
    // slash the split is the same, but the path may begin at any active object.
    const bool rootsOnly = name.starts_with('/');
    const std::string_view path = std::string_view(name).substr(rootsOnly ? 1 : 0);
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest = slash == path.npos ? "" : path.substr(slash + 1);

    Transform* found = nullptr;
    const auto beginsPath = [&](const Ref<SceneObject>& object) {
        // If the name fits but the rest of the path is not below it, `found` stays null and the
        // search goes on to the next object of that name.
        if (object->m_Name == first) found = object->m_Transform->FindBelow(rest, true);
        return found != nullptr;
    };
    for (const Ref<SceneObject>& root : ActiveRoots())
        if (rootsOnly ? beginsPath(root) : AnyActive(root, beginsPath)) return found->sceneObject();
    return nullptr;
}

Ref<SceneObject> SceneObject::FindWithTag(const std::string& tag) {
    const std::vector<Ref<SceneObject>> found = FindAllWithTag(tag);
    return found.empty() ? nullptr : found.front();
}

std::vector<Ref<SceneObject>> SceneObject::FindAllWithTag(const std::string& tag) {
    std::vector<Ref<SceneObject>> found;
    for (const Ref<SceneObject>& root : ActiveRoots()) {
        AnyActive(root, [&](const Ref<SceneObject>& object) {
            if (object->m_Tag == tag) found.push_back(object);
            // Never true, so that the walk goes on past a match.
            return false;
        });
    }
    return found;
}

std::vector<Ref<Component>> SceneObject::FindComponents(const Type& type) {
    std::vector<Ref<Component>> results;
    for (const Ref<SceneObject>& root : ActiveRoots()) {
        const std::vector<Ref<Component>> found = root->GetComponentsInChildren(type);
        results.insert(results.end(), found.begin(), found.end());
    }
    return results;
}

bool SceneObject::SendMessageTo(const std::string& objectName, const std::string& method, const std::string& text) {
    const Ref<SceneObject> receiver = Find(objectName);
    return receiver && receiver->SendMessage(method, text);
}

Ref<SceneObject> SceneObject::Instantiate(const Ref<Transform>& parent, bool keepWorldPose) {
    return TreeCopier(*this).BringToLife(parent, keepWorldPose);
}

Ref<SceneObject> SceneObject::CopyAsTemplate() {
    return TreeCopier(*this).TakeTemplate();
}

Ref<Object> SceneObject::Clone() {
    return Instantiate();
}

void SceneObject::TearDown() {
    Lifecycle::DestroyTrees({this});
}

void SceneObject::SetActive(bool active) {
    RequireAlive();
    // Stored first, because RefreshActivity is given only the object and has to find the new flag
    // on it.
    m_ActiveSelf = active;
    Lifecycle::RefreshActivity(*this);
}

void SceneObject::set_name(std::string name) {
    Object::set_name(std::move(name));
    // The transform pointer is cleared together with the owner, so a destroyed object has none to
    // mark.
    if (m_Transform) m_Transform->MarkTreeChanged();
}

void SceneObject::set_layer(int layer) {
    RequireAlive();
    if (layer >= 0 && layer < Layers::kCount) {
        // Setting the layer that the object already has leaves the counter alone.
        if (std::exchange(m_Layer, layer) != layer) ++s_LayerChanges;
    } else {
        Log::Warning("'{0}' stays on its layer: there is no layer {1}", name(), layer);
    }
}

Ref<Scene> SceneObject::scene() const {
    return owner().m_Scene;
}

void SceneObject::KeepAcrossScenes() {
    // Calling owner() first makes a destroyed object throw before its transform is read. A
    // template has no scene and is left as it is.
    if (!owner().m_Transform->m_Parent && m_Scene) Scenes::survivors()->Adopt(this);
}

bool SceneObject::survivesSceneLoads() const {
    // survivors() makes its scene if there is none, so a template's null scene never compares
    // equal.
    return Scenes::survivors() == m_Scene;
}

void SceneObject::SetSceneOfTree(Scene* scene) {
    // Stopping here relies on a tree lying in one scene as a whole: if this node is already there,
    // so is all below it.
    if (m_Scene == scene) return;
    m_Scene = scene;
    for (const Ref<Transform>& child : m_Transform->m_Children) child->owner().SetSceneOfTree(scene);
}

} // namespace Engine
