#include "engine/scene/Lifecycle.h"

#include "engine/reflect/Type.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentClass.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Guarded.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Time.h"

#include <algorithm>
#include <deque>

namespace Engine {
namespace {

/// Hooks can make more work for their own step. After this many rounds the rest waits for the next frame.
constexpr int kMostRounds = 100;

struct HookLists {
    Registry<Behaviour> start, fixedUpdate, update, lateUpdate, application, immediateGui, afterCamera;
};

struct Doomed {
    Ref<Object> object;
    double due;
};

struct DestructionQueue {
    ~DestructionQueue() {
        for (const Doomed& doomed : entries) doomed.object->DestroyImmediate();
    }

    std::vector<Doomed> TakeDue() {
        const double now = Time::preciseTime();
        const auto isDue = [&](const Doomed& doomed) { return !doomed.object || HasCome(doomed.due, now); };
        std::vector<Doomed> due;
        std::ranges::copy_if(entries, std::back_inserter(due), isDue);
        std::erase_if(entries, isDue);
        return due;
    }

    std::vector<Doomed> entries;
};

/// The lists of components that an activity change reaches, kept between changes so that switching an object off and
/// on again allocates nothing once warm. Hooks may change activity themselves, so each nesting level has its own; a
/// deque, because a new level must not move the lists of the levels still walking theirs.
struct ActivityLists {
    std::deque<Lifecycle::Components> levels;
    size_t depth = 0;
};

/// Lends the list of the current nesting level and empties it again when the change is over.
class AffectedList {
public:
    explicit AffectedList(ActivityLists& lists) : m_Lists(lists) {
        if (m_Lists.levels.size() == m_Lists.depth) m_Lists.levels.emplace_back();
        ++m_Lists.depth;
    }
    ~AffectedList() {
        // Emptied before it is handed back, so the list never keeps a component alive.
        list().clear();
        --m_Lists.depth;
    }
    AffectedList(const AffectedList&) = delete;
    AffectedList& operator=(const AffectedList&) = delete;

    Lifecycle::Components& list() { return m_Lists.levels[m_Lists.depth - 1]; }

private:
    ActivityLists& m_Lists;
};

EngineStatic<HookLists, ShutdownStage::Host> s_Lists;
EngineStatic<DestructionQueue, ShutdownStage::Scenes> s_Doomed;
EngineStatic<ActivityLists> s_Activity;

void RunEach(Registry<Behaviour>& list, void (Behaviour::*hook)(), const char* hookName) {
    list.ForEach([&](Behaviour& behaviour) { Guarded(&behaviour, hookName, [&] { (behaviour.*hook)(); }); });
}

void LeaveFrames(Behaviour& behaviour, const ComponentClass& hooks) {
    if (hooks.hasStart) s_Lists->start.Remove(&behaviour);
    if (hooks.hasFixedUpdate) s_Lists->fixedUpdate.Remove(&behaviour);
    if (hooks.hasUpdate) s_Lists->update.Remove(&behaviour);
    if (hooks.hasLateUpdate) s_Lists->lateUpdate.Remove(&behaviour);
    if (hooks.hasImmediateGui) s_Lists->immediateGui.Remove(&behaviour);
    if (hooks.hasAfterCamera) s_Lists->afterCamera.Remove(&behaviour);
}

} // namespace

// Creating, enabling and disabling

void Lifecycle::Reconcile(Component& component) {
    // A transform has no class and no hooks.
    if (!component.m_Class || !component.m_Owner) return;
    const Ref<Component> held = &component;
    const bool isActive = component.m_Owner->m_ActiveInHierarchy && !component.m_TearingDown;
    if (component.m_Stage == Component::Stage::Dormant && isActive) Create(component);
    if (component.m_Stage == Component::Stage::Created && component.m_IsBehaviour)
        SwitchOnOrOff(static_cast<Behaviour&>(component));
}

void Lifecycle::Create(Component& component) {
    if (component.m_IsBehaviour && component.m_Class->hasApplicationHooks)
        s_Lists->application.Add(static_cast<Behaviour*>(&component));
    component.m_Stage = Component::Stage::Creating;
    Guarded(&component, "OnCreate", [&] { component.OnCreate(); });
    if (component.m_Stage == Component::Stage::Creating) component.m_Stage = Component::Stage::Created;
}

void Lifecycle::SwitchOnOrOff(Behaviour& behaviour) {
    const bool shouldRun = behaviour.m_Enabled && !behaviour.m_TearingDown && behaviour.owner().m_ActiveInHierarchy;
    if (shouldRun == behaviour.m_Running) return;
    behaviour.m_Running = shouldRun;
    if (shouldRun) {
        // Immediate-mode and after-camera hooks keep the order of enabling, whether or not the start hook has run.
        if (behaviour.m_Class->hasImmediateGui) s_Lists->immediateGui.Add(&behaviour);
        if (behaviour.m_Class->hasAfterCamera) s_Lists->afterCamera.Add(&behaviour);
        JoinFrames(behaviour);
        Guarded(&behaviour, "OnEnable", [&] { behaviour.OnEnable(); });
    } else {
        LeaveFrames(behaviour, *behaviour.m_Class);
        Guarded(&behaviour, "OnDisable", [&] { behaviour.OnDisable(); });
    }
}

void Lifecycle::JoinFrames(Behaviour& behaviour) {
    const ComponentClass& hooks = *behaviour.m_Class;
    if (hooks.hasStart && !behaviour.m_Started) return s_Lists->start.Add(&behaviour);
    if (hooks.hasFixedUpdate) s_Lists->fixedUpdate.Add(&behaviour);
    if (hooks.hasUpdate) s_Lists->update.Add(&behaviour);
    if (hooks.hasLateUpdate) s_Lists->lateUpdate.Add(&behaviour);
}

void Lifecycle::RefreshActivity(SceneObject& object) {
    AffectedList affected(*s_Activity);
    UpdateActiveFlags(object, affected.list());
    ReconcileAll(affected.list());
}

void Lifecycle::RefreshActivity(const std::vector<Ref<SceneObject>>& objects) {
    AffectedList affected(*s_Activity);
    for (const Ref<SceneObject>& object : objects) UpdateActiveFlags(*object, affected.list());
    ReconcileAll(affected.list());
}

void Lifecycle::UpdateActiveFlags(SceneObject& object, Components& affected) {
    if (object.IsDestroyed()) return;
    const Transform* parent = object.m_Transform->m_Parent;
    const bool placeIsActive = parent ? parent->m_Owner->m_ActiveInHierarchy : object.m_Scene != nullptr;
    const bool active = placeIsActive && object.m_ActiveSelf && !object.m_TearingDown;
    if (active == object.m_ActiveInHierarchy) return;

    object.m_ActiveInHierarchy = active;
    affected.insert(affected.end(), object.m_Components.begin() + 1, object.m_Components.end());
    for (const Ref<Transform>& child : object.m_Transform->m_Children) UpdateActiveFlags(*child->m_Owner, affected);
}

void Lifecycle::ReconcileAll(const Components& affected) {
    for (const Ref<Component>& component : affected)
        if (component && component->m_IsBehaviour && !component->m_Owner->m_ActiveInHierarchy)
            static_cast<Behaviour&>(*component).StopAllRoutines();

    // The game's hooks may count on working animators, canvases and so on, wherever in the tree those are.
    for (const Ref<Component>& component : affected)
        if (component && component->m_Class->belongsToEngine && component->m_Owner->m_ActiveInHierarchy)
            Reconcile(*component);
    for (const Ref<Component>& component : affected) Reconcile(*component);
}

// Changes of the hierarchy

void Lifecycle::Notify(const Ref<Transform>& transform, void (Component::*hook)(), const char* hookName) {
    if (!transform) return;
    const Ref<SceneObject> object = transform->m_Owner;
    const Components& components = object->m_Components;
    for (size_t index = 1; index < components.size();) {
        const Ref<Component> component = components[index];
        if (component->m_Stage == Component::Stage::Created && !object->m_TearingDown)
            Guarded(component.get(), hookName, [&] { (*component.*hook)(); });
        // If the hook removed a component up to here, the next one has moved into this place.
        if (index < components.size() && components[index] == component) ++index;
    }
}

void Lifecycle::NotifyParentChanged(const Ref<Transform>& transform) {
    if (!transform) return;
    std::vector<Ref<SceneObject>> objects;
    CollectTree(*transform->m_Owner, objects);
    for (const Ref<SceneObject>& object : objects)
        Notify(object->m_Transform, &Component::OnParentChanged, "OnParentChanged");
}

void Lifecycle::NotifyChildrenChanged(const Ref<Transform>& transform) {
    Notify(transform, &Component::OnChildrenChanged, "OnChildrenChanged");
}

void Lifecycle::NotifyRectResized(const Ref<Transform>& transform) {
    Notify(transform, &Component::OnRectResized, "OnRectResized");
}

void Lifecycle::CollectTree(SceneObject& object, std::vector<Ref<SceneObject>>& objects) {
    objects.emplace_back(&object);
    for (const Ref<Transform>& child : object.m_Transform->m_Children) CollectTree(*child->m_Owner, objects);
}

// The hooks of a frame

void Lifecycle::RunStartHooks() {
    Registry<Behaviour>& waiting = s_Lists->start;
    for (int round = 0; round < kMostRounds && !waiting.empty(); ++round) {
        waiting.ForEach([&](Behaviour& behaviour) {
            waiting.Remove(&behaviour);
            behaviour.m_Started = true;
            Guarded(&behaviour, "OnStart", [&] { behaviour.OnStart(); });
            if (behaviour.m_Running) JoinFrames(behaviour);
        });
    }
}

void Lifecycle::RunFixedHooks() {
    RunEach(s_Lists->fixedUpdate, &Behaviour::OnFixedUpdate, "OnFixedUpdate");
}

void Lifecycle::RunUpdateHooks() {
    RunEach(s_Lists->update, &Behaviour::OnUpdate, "OnUpdate");
}

void Lifecycle::RunLateHooks() {
    RunEach(s_Lists->lateUpdate, &Behaviour::OnLateUpdate, "OnLateUpdate");
}

void Lifecycle::RunImmediateGuiHooks(void (*around)(Behaviour& behaviour, bool (*run)(Behaviour&))) {
    constexpr auto run = [](Behaviour& behaviour) {
        return Guarded(&behaviour, "OnImmediateGui", [&] { behaviour.OnImmediateGui(); });
    };
    s_Lists->immediateGui.ForEach([&](Behaviour& behaviour) { around(behaviour, run); });
}

void Lifecycle::RunAfterCameraHooks(int cullingMask, void (*around)(Behaviour& behaviour, bool (*run)(Behaviour&))) {
    constexpr auto run = [](Behaviour& behaviour) {
        return Guarded(&behaviour, "OnAfterCamera", [&] { behaviour.OnAfterCamera(); });
    };
    s_Lists->afterCamera.ForEach([&](Behaviour& behaviour) {
        const int layer = behaviour.owner().layer();
        if (layer >= 0 && layer < 32 && (uint32_t(cullingMask) >> layer & 1)) around(behaviour, run);
    });
}

template <class Hook> void Lifecycle::RunApplicationHooks(const char* hookName, const Hook& hook) {
    s_Lists->application.ForEach([&](Behaviour& behaviour) {
        if (behaviour.owner().m_ActiveInHierarchy) Guarded(&behaviour, hookName, [&] { hook(behaviour); });
    });
}

void Lifecycle::RunPauseHooks(bool paused) {
    RunApplicationHooks("OnPause", [&](Behaviour& behaviour) { behaviour.OnPause(paused); });
}

void Lifecycle::RunFocusHooks(bool focused) {
    RunApplicationHooks("OnFocus", [&](Behaviour& behaviour) { behaviour.OnFocus(focused); });
}

void Lifecycle::RunQuitHooks() {
    RunApplicationHooks("OnQuit", [](Behaviour& behaviour) { behaviour.OnQuit(); });
}

// Destruction

void Lifecycle::DestroyLater(Object& object, float delay) {
    s_Doomed->entries.push_back({&object, Deadline(Time::preciseTime(), delay)});
}

void Lifecycle::DestroyWhatIsDue() {
    for (int round = 0; round < kMostRounds; ++round) {
        const std::vector<Doomed> due = s_Doomed->TakeDue();
        if (due.empty()) return;
        for (const Doomed& doomed : due) doomed.object->DestroyImmediate();
    }
}

void Lifecycle::DestroyComponent(Component& component) {
    if (component.m_IsBehaviour) static_cast<Behaviour&>(component).StopAllRoutines();
    RunDestroyHook(component);
    component.Release();
    if (SceneObject* object = component.m_Owner) {
        Detach(component);
        std::erase(object->m_Components, &component);
    }
    Reflect::LetGo(component);
}

void Lifecycle::DestroyTrees(const std::vector<Ref<SceneObject>>& roots) {
    for (const Ref<SceneObject>& root : roots) root->m_AwaitsDestruction = root->m_TearingDown = true;
    RefreshActivity(roots);

    // A hook can move a live object into a tree that has had its turn.
    for (bool ranAny = true; std::exchange(ranAny, false);)
        for (const Ref<SceneObject>& root : roots) ranAny |= RunDestroyHooks(*root);
    for (const Ref<SceneObject>& root : roots) ReleaseTree(*root);
}

bool Lifecycle::RunDestroyHooks(SceneObject& root) {
    if (root.IsDestroyed()) return false;
    std::vector<Ref<SceneObject>> objects;
    CollectTree(root, objects);

    bool ranAny = false;
    for (const Ref<SceneObject>& object : objects) {
        if (!object) continue;
        // Parents come first and cannot leave once marked, so an unmarked parent means that a hook has saved this one.
        const Transform* parent = object->m_Transform->m_Parent;
        if (object != &root && !(parent && parent->m_Owner->m_TearingDown)) continue;
        object->m_AwaitsDestruction = object->m_TearingDown = true;
        for (const Ref<Component>& component : Components(object->m_Components)) ranAny |= RunDestroyHook(*component);
    }
    return ranAny;
}

bool Lifecycle::RunDestroyHook(Component& component) {
    // The object may be on its way off, with this component's turn still to come further up the stack.
    Reconcile(component);
    const Component::Stage stage = std::exchange(component.m_Stage, Component::Stage::Finished);
    if (stage == Component::Stage::Dormant || stage == Component::Stage::Finished) return false;
    if (component.m_IsBehaviour) s_Lists->application.Remove(static_cast<Behaviour*>(&component));
    Guarded(&component, "OnDestroy", [&] { component.OnDestroy(); });
    return true;
}

void Lifecycle::ReleaseTree(SceneObject& root) {
    // The parent of a tree released before this one has had a hook since.
    while (RunDestroyHooks(root)) {
    }
    if (root.IsDestroyed()) return;

    const Ref<Transform> parent = root.m_Transform->m_Parent;
    std::vector<Ref<SceneObject>> objects;
    CollectTree(root, objects);
    for (const Ref<SceneObject>& object : objects) ReleaseComponents(*object);
    if (root.IsDestroyed()) return;

    std::vector<Ref<Object>> released;
    root.m_Transform->Unlink();
    for (const Ref<SceneObject>& object : objects) {
        DetachComponents(*object, released);
        released.push_back(object);
    }
    // Only now are all marked as destroyed, which is how references between them are recognised.
    for (const Ref<Object>& object : released) Reflect::LetGo(*object);
    NotifyChildrenChanged(parent);
}

void Lifecycle::ReleaseDroppedTemplate(SceneObject& object) {
    const std::vector<Ref<Transform>> children = object.m_Transform->m_Children;
    for (const Ref<Transform>& child : children) child->m_Owner->DestroyImmediate();

    std::vector<Ref<Object>> released;
    ReleaseComponents(object);
    DetachComponents(object, released);
    for (const Ref<Object>& component : released) Reflect::LetGo(*component);
}

/// The transform is left for DetachComponents, so that the others can use theirs to the last.
void Lifecycle::ReleaseComponents(SceneObject& object) {
    for (size_t index = 1; index < object.m_Components.size(); ++index) object.m_Components[index]->Release();
}

void Lifecycle::DetachComponents(SceneObject& object, std::vector<Ref<Object>>& released) {
    Transform& transform = *object.m_Transform;
    transform.Release();
    // A destroyed transform refuses nothing more, and scripts may hold it for long.
    transform.ForgetRefusals();
    TransformArrays::Flags& flags = transform.flags();
    flags.stale = true;
    flags.destroyed = true;
    transform.pose().parent = -1;
    TransformArrays::All().MarkUnordered();
    ++Transform::s_PoseEpoch;
    transform.m_Parent = nullptr;
    transform.m_Children.clear();
    transform.m_HeldByParent.Reset();

    for (const Ref<Component>& component : std::exchange(object.m_Components, {})) {
        Detach(*component);
        released.push_back(component);
    }
    object.Release();
    object.m_Owner = nullptr;
    object.m_Transform = nullptr;
    object.m_Scene = nullptr;
}

void Lifecycle::Detach(Component& component) {
    component.m_Transform->RemovePoseWatcher(component);
    component.m_Name = component.m_Owner->m_Name;
    component.m_Owner = nullptr;
    component.m_Transform = nullptr;
    if (component.m_IsBehaviour) static_cast<Behaviour&>(component).CancelAllCalls();
}

} // namespace Engine
