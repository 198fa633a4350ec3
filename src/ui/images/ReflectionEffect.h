#pragma once

#include "engine/ui/graphics/MeshEffect.h"

/// Adds a reflection of its graphic below a horizontal line, fading with the distance from it. It works while inactive
/// too, and ignores the graphic's own alpha. The line is `axisTransform`'s height in the graphic's space, which holds
/// when the axis's parent is an ancestor of the graphic and nothing between is rotated or scaled.
class ReflectionEffect : public Engine::MeshEffect {
public:
    /// Without one, nothing is reflected.
    STORED Ref<Engine::Transform> axisTransform;
    /// Over which the reflection fades out, in local units.
    STORED float fadeDistance = 200;

    void ModifyMesh(Engine::MeshBuilder& mesh) override;
    Engine::Vertex GetReflectVert(Engine::Vertex vert) const;
    Engine::Vector3 GetAxisPos() const;

    /// Makes an object "Axis" at `axis` beside `transform`, and reflects the subtree about it.
    static void SetChildrenReflected(const Ref<Engine::Transform>& transform, Engine::Vector3 axis, float fadeDistance);
    /// Gives every object of the subtree that has a graphic a reflection about `axisTrans`.
    static void AddReflection(const Ref<Engine::Transform>& trans, const Ref<Engine::Transform>& axisTrans,
                              float fadeDistance);
    /// Whether the object has a graphic.
    static bool IsUi(const Ref<Engine::Transform>& trans);
};
