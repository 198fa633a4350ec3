#pragma once

#include "engine/base/Bounds.h"
#include "engine/physics/CollisionShape.h"
#include "engine/scene/Behaviour.h"

#include <memory>

namespace Engine {

class RigidBody;

/// The shape by which casts, character controllers and triggers know an object. It takes part while it is enabled on
/// an active object, and follows every change of its size, pose and layer at once.
class Collider : public Behaviour {
public:
    /// Reads and assigns like a bool, and tells the world of a change, which keeps its triggers in a tree of their own.
    class HOST_ONLY TriggerSwitch {
    public:
        explicit TriggerSwitch(Collider& collider) : m_Collider(collider) {}
        TriggerSwitch(const TriggerSwitch&) = delete;
        TriggerSwitch& operator=(const TriggerSwitch& other) { return *this = bool(other); }
        TriggerSwitch& operator=(bool on);
        operator bool() const { return m_On; }

    private:
        Collider& m_Collider;
        bool m_On = false;
    };

    /// Raised on both colliders of a pair, with the other one, after the hooks of TriggerListener.
    Event<void(const Ref<Collider>& other)> onTriggerEnter;
    Event<void(const Ref<Collider>& other)> onTriggerExit;

    /// A trigger blocks no controller, and reports what enters and leaves it. Casts hit it unless told otherwise.
    /// Applying a change reads it beside the fields below.
    HOST_ONLY TriggerSwitch isTrigger{*this};
    /// The same, as scripts, templates and copies see it.
    STORED SCRIPT_NAME("isTrigger") bool storedIsTrigger() const { return isTrigger; }
    SCRIPT_NAME("set_isTrigger") void set_storedIsTrigger(bool on) { isTrigger = on; }

    /// In the world, enabled or not. Without a shape, the object's position.
    Bounds bounds() const;
    /// The rigid body on this object or the nearest above it.
    Ref<RigidBody> attachedRigidBody() const;

    /// The geometry as it stands now, also in a template; null when there is none. Valid until the next change.
    HOST_ONLY const CollisionShape* shape() const;
    HOST_ONLY int layer() const { return owner().layer(); }

protected:
    Collider();
    ~Collider() override;

    /// The geometry, in world space, of a collider that is one solid; none for the others, which override Place. It
    /// reads the pose through `ownTransform()`.
    virtual std::optional<RoundedBox> Solid() const { return std::nullopt; }
    /// Puts the geometry, in world space, into `slot`: by default the solid.
    virtual void Place(std::unique_ptr<CollisionShape>& slot) const;
    /// The object's transform. A collider in the world keeps it beside the fields that a move reads, so that placing
    /// the shape reads no line of the component's base.
    const Transform& ownTransform() const { return m_InWorld ? *m_Pose : *transform(); }
    /// To be called when anything that Solid or Place reads has changed, the pose apart.
    void Reshape() noexcept;
    /// Sets a measure of the shape. Throws when it is not finite.
    void SetMeasure(float& measure, float value);
    void SetMeasure(Vector3& measure, const Vector3& value);

    void OnEnable() override;
    void OnDisable() override;
    void ReleaseResources() override;

private:
    friend class CollisionWorld;
    friend class TriggerTracker;

    void OnPoseStale() noexcept override { Reshape(); }

    /// Whether there is a shape, with its bounds in `m_ShapeBounds`. A solid's bounds come without placing its shape,
    /// which only a question that meets the collider reads: the tree needs the bounds of every collider that has moved.
    bool HasShape() const;

    /// The object's layer as of `m_LayerChanges`, so that a search need not read the component's base or the object.
    int searchedLayer() const {
        if (m_LayerChanges != SceneObject::layerChanges()) {
            m_Layer = int8_t(layer());
            m_LayerChanges = SceneObject::layerChanges();
        }
        return m_Layer;
    }

    /// Those of the shape, set with it or, for a solid, from the solid alone. Searches and the triggers ask for them,
    /// and here they lie in the cache lines of the collider that they read anyway, rather than in the shape's.
    mutable Bounds m_ShapeBounds;
    /// The box of the collider's leaves in the world's trees, which encloses its bounds.
    Bounds m_LeafBox;
    /// The places in the world's tree of all colliders, in its tree of triggers and in that of the layer it is filed
    /// on.
    void* m_Leaf = nullptr;
    void* m_TriggerLeaf = nullptr;
    void* m_LayerLeaf = nullptr;
    /// Counts the times that the collider has joined the world.
    uint32_t m_Stay = 0;
    // A move of the pose notes the change with these, and placing the shape again reads them beside the subclass's
    // measures: they come last, next to those. With its layer and transform here too, a frame reads of a moving
    // collider only its first line, for its vtable, and the lines of these fields, and nothing of its object.
    /// The place in the world's list of colliders that have changed, or -1.
    int m_ChangeIndex = -1;
    mutable std::unique_ptr<CollisionShape> m_Shape;
    mutable bool m_ShapeIsCurrent = false;
    /// Whether `m_ShapeBounds` and `m_HasShape` are current, which they may be while the shape is not.
    mutable bool m_BoundsAreCurrent = false;
    mutable bool m_HasShape = false;
    bool m_InWorld = false;
    mutable int8_t m_Layer = 0;
    /// The layer whose tree holds the collider, or -1.
    int8_t m_FiledLayer = -1;
    mutable uint64_t m_LayerChanges = 0;
    /// Set as the collider joins the world.
    const Transform* m_Pose = nullptr;
};

/// For components that want to know when a collider of their object and another begin or cease to overlap, one of the
/// two being a trigger. The hooks run at the fixed step, also on a component that is switched off.
class HOST_ONLY TriggerListener {
public:
    virtual void OnTriggerEnter(const Ref<Collider>& /*other*/) {}
    virtual void OnTriggerExit(const Ref<Collider>& /*other*/) {}

protected:
    virtual ~TriggerListener() = default;
};

} // namespace Engine
