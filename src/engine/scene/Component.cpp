/*
 * Works out once per class which hooks a component overrides, and carries out the naming, copying
 * and destruction of components by way of their owner, TreeCopier and Lifecycle.
 */
#include "engine/scene/Component.h"

#include "engine/reflect/Type.h"
#include "engine/scene/ComponentClass.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TreeCopier.h"

#include <typeindex>
#include <unordered_map>

namespace Engine {

// The key is the dynamic type, so the component must be fully constructed. Entries of an
// unordered_map stay in place when it grows, so the returned reference can be kept; `create` is
// stored only by the first call for a class.
const ComponentClass& ComponentClass::Of(const Component& component, RefBase (*create)()) {
    static auto& s_Classes = *new std::unordered_map<std::type_index, ComponentClass>;
    const auto [entry, isNew] = s_Classes.try_emplace(typeid(component));
    if (isNew) {
        const Type* type = Reflect::ExactType(component);
        // Without type information every hook counts as overridden: an idle call is cheaper than a
        // missed one.
        const auto has = [&](std::string_view hook) { return !type || type->Overrides(hook); };
        entry->second = {.create = create,
                         .belongsToEngine = type && std::string_view(type->fullName).starts_with("Engine."),
                         .hasStart = has("OnStart"),
                         .hasFixedUpdate = has("OnFixedUpdate"),
                         .hasUpdate = has("OnUpdate"),
                         .hasLateUpdate = has("OnLateUpdate"),
                         .hasApplicationHooks = has("OnPause") || has("OnFocus") || has("OnQuit"),
                         .hasImmediateGui = has("OnImmediateGui"),
                         .hasAfterCamera = has("OnAfterCamera")};
    }
    return entry->second;
}

const std::string& Component::name() const {
    // Before the component is on an object there is no owner to ask.
    return m_Owner ? m_Owner->name() : m_Name;
}

void Component::set_name(std::string name) {
    owner().set_name(std::move(name));
}

Ref<Component> Component::Instantiate(const Ref<Transform>& parent, bool keepWorldPose) {
    TreeCopier copier(owner());
    const Ref<Component> counterpart = copier.CounterpartOf(*this);
    copier.BringToLife(parent, keepWorldPose);
    return counterpart;
}

Ref<Object> Component::Clone() {
    return Instantiate();
}

void Component::TearDown() {
    Lifecycle::DestroyComponent(*this);
}

void Component::WatchPose() {
    owner().m_Transform->AddPoseWatcher(*this);
}

} // namespace Engine
