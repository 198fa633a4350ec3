#pragma once

#include "engine/scene/Object.h"

#include <span>
#include <vector>

namespace Engine {

class Component;
class SceneObject;
class Transform;
struct Type;

/// What a scene object and its components have in common: the transform, the tag, and adding and finding components.
///
/// Searches match by run-time type, bases and interfaces included, and look at the object itself first. Downwards they
/// go depth first, and without `includeInactive` skip each descendant whose own active flag is off, with all below it.
/// The state of the object itself and of its ancestors never counts.
class SceneMember : public Object {
public:
    /// The object that this component is on; for a scene object, itself.
    Ref<SceneObject> sceneObject() const;
    Ref<Transform> transform() const;

    const std::string& tag() const;
    void set_tag(std::string tag);
    bool CompareTag(const std::string& tag) const { return this->tag() == tag; }

    /// On an active object the new component's create and enable hooks run inside this call.
    Ref<Component> AddComponent(const Type& type);
    Ref<Component> AddComponent(const std::string& typeName);
    /// Never gives a component that awaits its own destruction.
    Ref<Component> GetOrAddComponent(const Type& type);
    Ref<Component> GetOrAddComponent(const std::string& typeName);

    Ref<Component> GetComponent(const Type& type) const;
    Ref<Component> GetComponent(const std::string& typeName) const;
    Ref<Component> GetComponentInChildren(const Type& type, bool includeInactive = false) const;
    Ref<Component> GetComponentInChildren(const std::string& typeName, bool includeInactive = false) const;
    Ref<Component> GetComponentInParent(const Type& type) const;
    Ref<Component> GetComponentInParent(const std::string& typeName) const;

    std::vector<Ref<Component>> GetComponents(const Type& type) const;
    std::vector<Ref<Component>> GetComponents(const std::string& typeName) const;
    std::vector<Ref<Component>> GetComponentsInChildren(const Type& type, bool includeInactive = false) const;
    std::vector<Ref<Component>> GetComponentsInChildren(const std::string& typeName,
                                                        bool includeInactive = false) const;
    std::vector<Ref<Component>> GetComponentsInParent(const Type& type) const;
    std::vector<Ref<Component>> GetComponentsInParent(const std::string& typeName) const;

    /// Calls the method of that name on every component of the object that has one, and says whether any had.
    /// A failure in one receiver is logged and the others are still called.
    bool SendMessage(const std::string& method, const std::string& text = "");

    template <class T> Ref<T> AddComponent() {
        Ref<T> component = New<T>();
        Attach(*component, []() -> RefBase { return New<T>(); });
        return component;
    }
    template <class T> Ref<T> GetOrAddComponent() {
        if (Component* found = FindLasting(Matching<T>())) return static_cast<T*>(found);
        return AddComponent<T>();
    }

    template <class T> Ref<T> GetComponent() const { return First<T>(Scope::Self); }
    template <class T> Ref<T> GetComponentInChildren(bool includeInactive = false) const {
        return First<T>(Downwards(includeInactive));
    }
    template <class T> Ref<T> GetComponentInParent() const { return First<T>(Scope::Ancestors); }

    template <class T> std::vector<Ref<T>> GetComponents() const { return All<T>(Scope::Self); }
    template <class T> std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
        return All<T>(Downwards(includeInactive));
    }
    template <class T> std::vector<Ref<T>> GetComponentsInParent() const { return All<T>(Scope::Ancestors); }

    /// These replace the contents of `results`, and allocate nothing once it has the capacity.
    template <class T> void GetComponents(std::vector<Ref<T>>& results) const { Fill<T>(Scope::Self, results); }
    template <class T> void GetComponentsInChildren(bool includeInactive, std::vector<Ref<T>>& results) const {
        Fill<T>(Downwards(includeInactive), results);
    }
    template <class T> void GetComponentsInParent(std::vector<Ref<T>>& results) const {
        Fill<T>(Scope::Ancestors, results);
    }

protected:
    explicit SceneMember(std::string name = {}) : Object(std::move(name)) {}

    /// The scene object without the cost of a reference, for hot paths. Throws once destroyed.
    SceneObject& owner() const {
        if (!m_Owner) [[unlikely]]
            ThrowUnowned();
        return *m_Owner;
    }
    /// The transform without the cost of a reference, which writes the count in the transform's first cache line.
    /// Throws once destroyed.
    Transform& ownTransform() const {
        owner();
        return *m_Transform;
    }

private:
    friend class Behaviour;
    friend class Component;
    friend class Lifecycle;
    friend class Scene;
    friend class SceneObject;
    friend class Scheduler;
    friend class Transform;
    friend class TreeCopier;

    enum class Scope { Self, Ancestors, ActiveDescendants, AllDescendants };

    /// A test on a component with its context; the first component for which it is true ends a search.
    struct Probe {
        bool (*test)(Component& component, void* context);
        void* context;
    };

    static Scope Downwards(bool includeInactive) {
        return includeInactive ? Scope::AllDescendants : Scope::ActiveDescendants;
    }
    static Probe Matching(const Type& type);
    static Probe Matching(const std::string& typeName);
    template <class T> static Probe Matching() {
        return {[](auto& component, void*) { return dynamic_cast<T*>(&component) != nullptr; }, nullptr};
    }

    template <class T> Ref<T> First(Scope scope) const {
        return Ref<T>(dynamic_cast<T*>(Search(scope, Matching<T>())));
    }
    template <class T> std::vector<Ref<T>> All(Scope scope) const {
        std::vector<Ref<T>> results;
        Fill<T>(scope, results);
        return results;
    }
    template <class T> void Fill(Scope scope, std::vector<Ref<T>>& results) const {
        results.clear();
        const auto collect = [](auto& component, void* context) {
            if (T* match = dynamic_cast<T*>(&component))
                static_cast<std::vector<Ref<T>>*>(context)->emplace_back(match);
            return false;
        };
        Search(scope, {collect, &results});
    }

    static Component* SearchDown(const SceneObject& object, bool includeInactive, Probe probe);
    Component* Search(Scope scope, Probe probe) const;
    std::vector<Ref<Component>> SearchAll(Scope scope, Probe probe) const;
    Component* FindLasting(Probe probe) const;
    void Attach(Component& component, RefBase (*create)());
    [[noreturn]] void ThrowUnowned() const;

    SceneObject* m_Owner = nullptr;
    /// The owner's transform (an object's own), set and cleared with the owner: beside it, so that reaching a
    /// component's transform reads no line of its object.
    Transform* m_Transform = nullptr;
};

} // namespace Engine
