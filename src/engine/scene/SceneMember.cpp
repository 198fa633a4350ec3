/*
 * Adds, finds and messages the components of the scene object that owner() gives. The searches
 * share one path: Matching turns a type or a name into a Probe, a plain function with a context
 * pointer, and Search applies it to the object itself, its ancestors or its descendants. SearchAll
 * wraps that probe in one that collects. New components pass through Attach, which links them to
 * the object before Lifecycle takes over.
 */
#include "engine/scene/SceneMember.h"

#include "engine/base/Error.h"
#include "engine/reflect/Type.h"
#include "engine/scene/ComponentClass.h"
#include "engine/scene/Guarded.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace Engine {
namespace {

bool IsComponentType(const Type& type) {
    return type.IsA(Reflect::ClassOf<Component>());
}

// Compares plain names up the whole inheritance tree, so the name of a base or an interface
// matches as well.
bool HasName(const Type& type, const std::string& name) {
    return type.name == name ||
           std::ranges::any_of(type.bases, [&](const Reflect::Base& base) { return HasName(*base.type, name); });
}

/// A plain name that several types share is still enough when only one of them is a component.
const Type& ComponentTypeNamed(const std::string& name) {
    // If the lookup gives nothing, or a type that is no component, the scan below still finds a
    // single component of that plain name. Two of them are an error that gives both full names.
    if (const Type* type = Reflect::FindType(name); type && IsComponentType(*type)) return *type;
    const Type* found = nullptr;
    for (const Type* type : Reflect::AllTypes()) {
        if (type->name != name || !IsComponentType(*type)) continue;
        if (found) Fail("the component name '{}' can mean {} or {}", name, found->fullName, type->fullName);
        found = type;
    }
    if (!found) Fail("there is no component type named '{}'", name);
    return *found;
}

} // namespace

Ref<SceneObject> SceneMember::sceneObject() const {
    return &owner();
}

Ref<Transform> SceneMember::transform() const {
    owner();
    return m_Transform;
}

const std::string& SceneMember::tag() const {
    return owner().m_Tag;
}

void SceneMember::set_tag(std::string tag) {
    owner().m_Tag = std::move(tag);
}

void SceneMember::ThrowUnowned() const {
    // Comes first so that a destroyed member is reported as destroyed, not as one that was never
    // added.
    RequireAlive();
    Fail("{} is not on a scene object: components are made by AddComponent", ToString());
}

Ref<Component> SceneMember::AddComponent(const Type& type) {
    if (!IsComponentType(type) || !type.create) Fail("{} is not a component that can be added", type.DisplayName());
    // The reference keeps the component in memory even if it is destroyed while being attached.
    const Ref<Component> component = static_cast<Component*>(type.create().counted());
    Attach(*component, type.create);
    return component;
}

Ref<Component> SceneMember::AddComponent(const std::string& typeName) {
    return AddComponent(ComponentTypeNamed(typeName));
}

void SceneMember::Attach(Component& component, RefBase (*create)()) {
    SceneObject& object = owner();
    if (typeid(component) == typeid(Transform)) Fail("'{}' has its transform already", name());
    // The links and the list entry are complete before Reconcile, so that whatever it sets off can
    // already reach the object and find the component.
    component.m_Owner = &object;
    component.m_Transform = object.m_Transform;
    component.m_Class = &ComponentClass::Of(component, create);
    object.m_Components.emplace_back(&component);
    Lifecycle::Reconcile(component);
}

Ref<Component> SceneMember::GetOrAddComponent(const Type& type) {
    if (Component* found = FindLasting(Matching(type))) return found;
    return AddComponent(type);
}

Ref<Component> SceneMember::GetOrAddComponent(const std::string& typeName) {
    if (Component* found = FindLasting(Matching(typeName))) return found;
    return AddComponent(typeName);
}

// Passes over components that await destruction, which Search does not. After Destroy on the only
// match, GetOrAddComponent therefore adds a new one in the same frame, while GetComponent still
// returns the old one until it is gone.
Component* SceneMember::FindLasting(Probe probe) const {
    for (const Ref<Component>& component : owner().m_Components)
        if (!component->awaitsDestruction() && probe.test(*component, probe.context)) return component.get();
    return nullptr;
}

SceneMember::Probe SceneMember::Matching(const Type& type) {
    // A lambda without captures, so that it converts to a function pointer; the wanted type
    // travels through the context. A component without a reflected type matches nothing.
    const auto isA = [](Component& component, void* wanted) {
        const Type* own = Reflect::DynamicType(component);
        return own && own->IsA(*static_cast<const Type*>(wanted));
    };
    return {isA, const_cast<Type*>(&type)};
}

SceneMember::Probe SceneMember::Matching(const std::string& typeName) {
    // A name that means one component is taken as AddComponent takes it; the rest serves interfaces and shared names.
    const Type* type = Reflect::FindType(typeName);
    // A full name always means its one type. A plain name that leads to something other than a
    // component, say an interface, goes on to the comparison by name, which accepts each component
    // that has a base so named. A name that no type carries simply matches nothing, where
    // AddComponent throws.
    if (type && (IsComponentType(*type) || type->name != typeName)) return Matching(*type);
    const auto isNamed = [](Component& component, void* name) {
        const Type* own = Reflect::DynamicType(component);
        return own && HasName(*own, *static_cast<const std::string*>(name));
    };
    // Points at the caller's string, so the probe must be used before that string goes away.
    return {isNamed, const_cast<std::string*>(&typeName)};
}

// Returns the first match, or null. The component lists are walked in place, so a probe must not
// add or remove components.
Component* SceneMember::Search(Scope scope, Probe probe) const {
    const SceneObject* object = &owner();
    if (scope == Scope::ActiveDescendants || scope == Scope::AllDescendants)
        return SearchDown(*object, scope == Scope::AllDescendants, probe);
    for (;;) {
        for (const Ref<Component>& component : object->m_Components)
            if (probe.test(*component, probe.context)) return component.get();
        const Transform* parent = object->m_Transform->m_Parent;
        // Ancestors begins with the object itself and ends at the root, whether or not the objects
        // on the way are active.
        if (scope == Scope::Self || !parent) return nullptr;
        object = parent->m_Owner;
    }
}

// Goes depth first: for A with children B and C, and D under B, the order is A, B, D, C. The
// starting object is searched even when it is inactive.
Component* SceneMember::SearchDown(const SceneObject& object, bool includeInactive, Probe probe) {
    if (Component* found = object.Search(Scope::Self, probe)) return found;
    for (const Ref<Transform>& child : object.m_Transform->m_Children) {
        const SceneObject& below = child->owner();
        // Skips the whole branch, so an active object below an inactive one is left out too.
        // Testing the object's own flag is enough because the levels between it and the start have
        // passed the same test.
        if (!includeInactive && !below.m_ActiveSelf) continue;
        if (Component* found = SearchDown(below, includeInactive, probe)) return found;
    }
    return nullptr;
}

std::vector<Ref<Component>> SceneMember::SearchAll(Scope scope, Probe probe) const {
    struct Collection {
        Probe filter;
        std::vector<Ref<Component>> results;
    } collection{probe};
    // Answers false even for a match, which makes Search go on through the entire scope instead of
    // stopping at the first.
    const auto collect = [](Component& component, void* context) {
        auto& [filter, results] = *static_cast<Collection*>(context);
        if (filter.test(component, filter.context)) results.emplace_back(&component);
        return false;
    };
    Search(scope, {collect, &collection});
    // A member of a local is not moved on return by itself; without the move the vector would be
    // copied.
    return std::move(collection.results);
}

Ref<Component> SceneMember::GetComponent(const Type& type) const {
    return Search(Scope::Self, Matching(type));
}

Ref<Component> SceneMember::GetComponent(const std::string& typeName) const {
    return Search(Scope::Self, Matching(typeName));
}

Ref<Component> SceneMember::GetComponentInChildren(const Type& type, bool includeInactive) const {
    return Search(Downwards(includeInactive), Matching(type));
}

Ref<Component> SceneMember::GetComponentInChildren(const std::string& typeName, bool includeInactive) const {
    return Search(Downwards(includeInactive), Matching(typeName));
}

Ref<Component> SceneMember::GetComponentInParent(const Type& type) const {
    return Search(Scope::Ancestors, Matching(type));
}

Ref<Component> SceneMember::GetComponentInParent(const std::string& typeName) const {
    return Search(Scope::Ancestors, Matching(typeName));
}

std::vector<Ref<Component>> SceneMember::GetComponents(const Type& type) const {
    return SearchAll(Scope::Self, Matching(type));
}

std::vector<Ref<Component>> SceneMember::GetComponents(const std::string& typeName) const {
    return SearchAll(Scope::Self, Matching(typeName));
}

std::vector<Ref<Component>> SceneMember::GetComponentsInChildren(const Type& type, bool includeInactive) const {
    return SearchAll(Downwards(includeInactive), Matching(type));
}

std::vector<Ref<Component>> SceneMember::GetComponentsInChildren(const std::string& typeName,
                                                                 bool includeInactive) const {
    return SearchAll(Downwards(includeInactive), Matching(typeName));
}

std::vector<Ref<Component>> SceneMember::GetComponentsInParent(const Type& type) const {
    return SearchAll(Scope::Ancestors, Matching(type));
}

std::vector<Ref<Component>> SceneMember::GetComponentsInParent(const std::string& typeName) const {
    return SearchAll(Scope::Ancestors, Matching(typeName));
}

// True if at least one component has the method, even when the call failed there.
bool SceneMember::SendMessage(const std::string& method, const std::string& text) {
    bool received = false;
    // Walks a separate list, so the methods called may add or remove components; those added
    // meanwhile do not get this message.
    for (const Ref<Component>& component : GetComponents<Component>()) {
        // An earlier call in this loop may have destroyed it.
        if (!component) continue;
        // Only a method that exists can fail.
        bool hasMethod = true;
        // Each call is guarded on its own, so that a failure in one component does not keep the
        // message from the rest.
        Guarded(component.get(), method, [&] { hasMethod = Reflect::CallByName(*component, method, text); });
        received |= hasMethod;
    }
    return received;
}

} // namespace Engine
