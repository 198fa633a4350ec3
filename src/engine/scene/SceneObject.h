#pragma once

#include "engine/scene/Component.h"

#include <list>

namespace Engine {

class Scene;

/// A node of a scene: a name, a transform and the components that give it looks and behaviour. Its parent or its scene
/// keeps it alive until it is destroyed.
///
/// A template is a tree of scene objects that belongs to no scene. It runs no hooks, is never active in the hierarchy
/// and is found by no global search; it lives while its root is held. Instantiate makes a live copy of it, and
/// Scene::Adopt turns the tree itself into a live one.
class SceneObject final : public SceneMember {
public:
    /// A new active root object in the active scene.
    CONSTRUCTOR static Ref<SceneObject> Create(std::string name = "SceneObject");
    /// A new template node. Join nodes with Transform::SetParent; template and live objects cannot be joined.
    static Ref<SceneObject> CreateTemplate(std::string name);

    /// The first active object of that name, or at that path ("Root/Child"; a leading "/" must begin at a root).
    static Ref<SceneObject> Find(const std::string& name);
    static Ref<SceneObject> FindWithTag(const std::string& tag);
    static std::vector<Ref<SceneObject>> FindAllWithTag(const std::string& tag);
    /// Components of the active objects of all scenes.
    static std::vector<Ref<Component>> FindComponents(const Type& type);
    template <class T> static std::vector<Ref<T>> FindComponents() {
        std::vector<Ref<T>> results;
        for (const Ref<SceneObject>& root : ActiveRoots()) {
            const std::vector<Ref<T>> found = root->GetComponentsInChildren<T>();
            results.insert(results.end(), found.begin(), found.end());
        }
        return results;
    }
    /// SendMessage on the active object of that name. False if there is no such object or no receiver on it.
    static bool SendMessageTo(const std::string& objectName, const std::string& method, const std::string& text);

    /// A live copy of this object and all below it, named after it plus "(Clone)". References into the tree lead into
    /// the copy, other references and assets are shared, listeners are not copied. The copy has the local pose of the
    /// source, or with `keepWorldPose` its world pose. Its hooks run inside this call.
    Ref<SceneObject> Instantiate(const Ref<Transform>& parent = nullptr, bool keepWorldPose = false);
    /// The same copy as a template, under the same name.
    Ref<SceneObject> CopyAsTemplate();

    const std::string& name() const override { return Object::name(); }
    void set_name(std::string name) override;

    bool activeSelf() const { return m_ActiveSelf; }
    bool activeInHierarchy() const { return m_ActiveInHierarchy; }
    /// Runs the hooks of the whole subtree inside this call.
    void SetActive(bool active);

    int layer() const { return m_Layer; }
    /// A number outside 0..31, such as the -1 of an unknown layer name, is ignored with a warning.
    void set_layer(int layer);
    /// Rises whenever a scene object's layer changes, so that what keeps a copy of one knows when to read it again.
    HOST_ONLY static uint64_t layerChanges() { return s_LayerChanges; }

    /// Left out of hierarchy listings; it changes nothing else.
    bool hidden() const { return m_Hidden; }
    void set_hidden(bool hidden) { m_Hidden = hidden; }

    /// None for a template.
    Ref<Scene> scene() const;
    bool isTemplate() const { return m_Scene == nullptr && !IsDestroyed(); }

    /// Lets this root object and whatever is below it survive scene loads. A child shares the fate of its root, so the
    /// call does nothing on one.
    void KeepAcrossScenes();
    bool survivesSceneLoads() const;

    /// In the order they were added, the transform first. Invalid after any call that can run a hook.
    HOST_ONLY std::span<const Ref<Component>> components() const { return m_Components; }

    HOST_ONLY ~SceneObject() override;

private:
    template <class T, class... Args> friend Ref<T> New(Args&&...);
    friend class Component;
    friend class Lifecycle;
    friend class Scene;
    friend class SceneMember;
    friend class Scheduler;
    friend class Transform;
    friend class TreeCopier;

    explicit SceneObject(std::string name);

    static std::vector<Ref<SceneObject>> ActiveRoots();

    Ref<Object> Clone() override;
    void TearDown() override;
    void SetSceneOfTree(Scene* scene);

    Scene* m_Scene = nullptr;
    std::vector<Ref<Component>> m_Components;
    std::list<Ref<SceneObject>>::iterator m_RootPosition;
    std::string m_Tag = "Untagged";
    int m_Layer = 0;
    static inline uint64_t s_LayerChanges = 1;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = false;
    bool m_Hidden = false;
};

} // namespace Engine
