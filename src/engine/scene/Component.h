#pragma once

#include "engine/scene/SceneMember.h"

namespace Engine {

struct ComponentClass;

/// A part of a scene object, made by AddComponent. Its constructor runs before it is on the object and before its
/// stored fields are filled, so set-up belongs in OnCreate. A failure in a hook is logged and goes no further.
/// Templates run no hooks. Components that can be switched off or that run every frame derive from Behaviour.
class FACTORY_MADE Component : public SceneMember {
public:
    /// The name of the scene object.
    const std::string& name() const final;
    void set_name(std::string name) final;

    /// Copies the whole scene object, as SceneObject::Instantiate does, and gives this component's counterpart.
    Ref<Component> Instantiate(const Ref<Transform>& parent = nullptr, bool keepWorldPose = false);

protected:
    Component() = default;

    /// Once, when the object is first active. Within one activation the engine's own components come first.
    virtual void OnCreate() {}
    /// Once, if OnCreate ran: after OnDisable, while everything that is destroyed with it is still usable.
    virtual void OnDestroy() {}

    /// The object or one of its ancestors has a new parent. Like the next two, only after OnCreate.
    virtual void OnParentChanged() {}
    /// A direct child came, went or changed its place.
    virtual void OnChildrenChanged() {}
    /// The transform's rectangle has another size or pivot.
    virtual void OnRectResized() {}

    /// Asks for OnPoseStale, for facilities that would otherwise poll many objects that hardly ever move.
    void WatchPose();
    /// The world pose has changed; not called again until somebody has read it. It runs in the middle of the change,
    /// so it may only take a note: no reading of poses, no change of the scene, no failure.
    virtual void OnPoseStale() noexcept {}

private:
    friend class Behaviour;
    friend class Lifecycle;
    friend class SceneMember;
    friend class Transform;
    friend class TreeCopier;

    enum class Stage : unsigned char { Dormant, Creating, Created, Finished };

    Ref<Object> Clone() final;
    void TearDown() final;

    const ComponentClass* m_Class = nullptr;
    Stage m_Stage = Stage::Dormant;
    bool m_IsBehaviour = false;
};

} // namespace Engine
