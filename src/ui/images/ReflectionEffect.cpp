/*
 * Doubles a graphic's triangles as its mesh is built: each vertex gets a copy mirrored about a
 * horizontal line, with an alpha that falls with the distance. The static methods prepare a whole
 * subtree by giving its graphics one shared line transform, whose height each effect later works
 * out in its own space.
 */
#include "ui/images/ReflectionEffect.h"

#include "engine/base/Math.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

using namespace Engine;

void ReflectionEffect::ModifyMesh(MeshBuilder& mesh) {
    if (!axisTransform) return;
    std::vector<Vertex> list = mesh.GetTriangleList();
    const size_t count = list.size();
    list.reserve(count * 2);
    // The count was taken before the list grows, so the copies are not mirrored again.
    for (size_t i = 0; i < count; ++i) list.push_back(GetReflectVert(list[i]));
    mesh.Clear();
    mesh.AddTriangleList(list);
}

Vertex ReflectionEffect::GetReflectVert(Vertex vert) const {
    const float axis = GetAxisPos().y;
    const float distance = vert.position.y - axis;
    // At the line the reflection is opaque; without a fade distance it ends there.
    const float fade = fadeDistance != 0 ? 1 - distance / fadeDistance : (distance > 0 ? 0.0f : 1.0f);
    Vertex reflected;
    reflected.position = {vert.position.x, axis - distance, vert.position.z};
    reflected.uv0 = vert.uv0;
    reflected.color = vert.color;
    // With the axis at -50 and a fade distance of 200, a vertex at y 50 is 100 away: its copy lies
    // at -150 with alpha 127. A vertex below the line gives a fade above 1, which the clamp holds
    // at opaque.
    reflected.color.a = uint8_t(Math::Clamp01(fade) * 255);
    return reflected;
}

Vector3 ReflectionEffect::GetAxisPos() const {
    Vector3 axis = axisTransform->localPosition() - transform()->localPosition();
    const Ref<Transform> stop = axisTransform->parent();
    // Each parent's offset is taken off until the axis's own parent is reached. An axis at 0, with
    // the graphic at 10 in a parent at 20, gives -30.
    for (Ref<Transform> above = transform()->parent(); above && above != stop; above = above->parent())
        axis -= above->localPosition();
    return axis;
}

void ReflectionEffect::SetChildrenReflected(const Ref<Transform>& transform, Vector3 axis, float fadeDistance) {
    const Ref<Transform> line = SceneObject::Create("Axis")->transform();
    // As a sibling, the line is outside the subtree that is walked next, and its parent is an
    // ancestor of everything in it.
    line->SetParent(transform->parent(), false);
    line->set_localPosition(axis);
    AddReflection(transform, line, fadeDistance);
}

void ReflectionEffect::AddReflection(const Ref<Transform>& trans, const Ref<Transform>& axisTrans, float fadeDistance) {
    Ref<ReflectionEffect> effect = trans->GetComponent<ReflectionEffect>();
    if (!effect && IsUi(trans)) effect = trans->AddComponent<ReflectionEffect>();
    if (effect) {
        effect->axisTransform = axisTrans;
        effect->fadeDistance = fadeDistance;
        effect->Redraw();
    }
    for (int i = 0; i < trans->childCount(); ++i) AddReflection(trans->GetChild(i), axisTrans, fadeDistance);
}

bool ReflectionEffect::IsUi(const Ref<Transform>& trans) {
    return bool(trans->GetComponent<Graphic>());
}
