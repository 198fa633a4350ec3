#pragma once

#include "engine/scene/SceneObject.h"

namespace Engine {

class Behaviour;

/// Runs the components' hooks. Any hook may change anything, so each operation first changes flags and links, and then
/// brings each component that was affected in line with the state as it is at that moment.
class HOST_ONLY Lifecycle {
public:
    using Components = std::vector<Ref<Component>>;

    /// Runs whichever of the create, enable and disable hooks the component's state calls for.
    static void Reconcile(Component& component);
    /// After a change of an object's own flag, parent or scene.
    static void RefreshActivity(SceneObject& object);
    /// The same for several trees, whose flags all change before the first hook.
    static void RefreshActivity(const std::vector<Ref<SceneObject>>& objects);

    /// These do nothing for a transform that is missing or destroyed.
    static void NotifyParentChanged(const Ref<Transform>& transform);
    static void NotifyChildrenChanged(const Ref<Transform>& transform);
    static void NotifyRectResized(const Ref<Transform>& transform);

    static void DestroyLater(Object& object, float delay);
    static void DestroyComponent(Component& component);
    /// The hooks of all the trees run before any of them is released.
    static void DestroyTrees(const std::vector<Ref<SceneObject>>& roots);
    static void ReleaseDroppedTemplate(SceneObject& object);

    static void RunStartHooks();
    static void RunFixedHooks();
    static void RunUpdateHooks();
    static void RunLateHooks();
    /// Calls `around(behaviour, run)` for each component with an immediate-mode hook, where `run()` calls the hook,
    /// logs its failure and says whether it succeeded.
    static void RunImmediateGuiHooks(void (*around)(Behaviour& behaviour, bool (*run)(Behaviour&)));
    /// The same for each component with an after-camera hook whose object's layer is in the mask.
    static void RunAfterCameraHooks(int cullingMask, void (*around)(Behaviour& behaviour, bool (*run)(Behaviour&)));
    static void RunPauseHooks(bool paused);
    static void RunFocusHooks(bool focused);
    static void RunQuitHooks();
    static void DestroyWhatIsDue();

private:
    static void UpdateActiveFlags(SceneObject& object, Components& affected);
    static void ReconcileAll(const Components& affected);
    static void Create(Component& component);
    static void SwitchOnOrOff(Behaviour& behaviour);
    static void JoinFrames(Behaviour& behaviour);
    static void Notify(const Ref<Transform>& transform, void (Component::*hook)(), const char* hookName);
    template <class Hook> static void RunApplicationHooks(const char* hookName, const Hook& hook);

    static bool RunDestroyHooks(SceneObject& root);
    static bool RunDestroyHook(Component& component);
    static void ReleaseTree(SceneObject& root);
    static void ReleaseComponents(SceneObject& object);
    static void DetachComponents(SceneObject& object, std::vector<Ref<Object>>& released);
    static void Detach(Component& component);
    static void CollectTree(SceneObject& object, std::vector<Ref<SceneObject>>& objects);
};

} // namespace Engine
