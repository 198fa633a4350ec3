#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>

namespace Engine {
namespace {

/// Limbs leave the box of the rest pose; this share of its longest side is added all round.
constexpr float kRoomToMove = 0.25f;

} // namespace

Bounds SkinnedMeshRenderer::bounds() const {
    if (localBounds.extents != Vector3::zero() || !sharedMesh)
        return localBounds.Transformed((rootBone ? rootBone : transform())->localToWorldMatrix());

    Bounds box = sharedMesh->bounds();
    if (sharedMesh->usedBoneCount() == 0) return box.Transformed(transform()->localToWorldMatrix());
    box.Expand(std::max({box.size().x, box.size().y, box.size().z}) * 2 * kRoomToMove);
    const auto root = std::ranges::find(bones, rootBone);
    const size_t bone = root == bones.end() || !rootBone ? 0 : size_t(root - bones.begin());
    if (bone >= size_t(sharedMesh->usedBoneCount())) return box.Transformed(SkinMatrix(bone));
    // The rows that drawing needs hold the root bone's matrix too.
    PoseBones();
    const std::array<Vector4, 3>& rows = m_Skin[bone].rows;
    return box.Transformed({{rows[0].x, rows[1].x, rows[2].x, 0},
                            {rows[0].y, rows[1].y, rows[2].y, 0},
                            {rows[0].z, rows[1].z, rows[2].z, 0},
                            {rows[0].w, rows[1].w, rows[2].w, 1}});
}

void SkinnedMeshRenderer::AddDraws(const RenderView&, DrawItem& draw, DrawList& list) {
    if (!sharedMesh) return;
    PoseBones();
    draw.bones = std::span(m_Skin).first(size_t(sharedMesh->usedBoneCount()));
    draw.localToWorld = &OwnMatrix();
    AddMeshDraws(sharedMesh->geometry(), sharedMesh->subMeshes(), draw, list);
}

Matrix4x4 SkinnedMeshRenderer::SkinMatrix(size_t bone) const {
    const std::vector<Matrix4x4>& bindPoses = sharedMesh->bindposes();
    if (bone >= bones.size() || bone >= bindPoses.size() || !bones[bone]) return transform()->localToWorldMatrix();
    return bones[bone]->localToWorldMatrix() * bindPoses[bone];
}

void SkinnedMeshRenderer::PoseBones() const {
    TransformArrays& arrays = TransformArrays::All();
    // The bones are compared last: theirs is the one test that costs more than a load.
    const auto sameBones = [&] {
        return m_SlotGeneration == arrays.generation() && m_PosedBoneCount == bones.size() &&
               std::ranges::equal(bones, std::span(m_Skin).first(m_PosedBoneCount), {}, &Ref<Transform>::get,
                                  &SkinnedBone::bone);
    };
    if (m_PosedEpoch == Transform::poseEpoch() && m_PosedMesh == sharedMesh.get() &&
        m_PosedMeshVersion == sharedMesh->version() && sameBones())
        return;
    if (!sameBones()) FindBoneSlots();

    // Straight from the transforms' arrays, without visiting each bone's object.
    const std::vector<Matrix4x4>& bindPoses = sharedMesh->bindposes();
    const size_t count = size_t(sharedMesh->usedBoneCount());
    // Bones past those given are missing, and stay at rest on the renderer.
    if (m_Skin.size() < count) m_Skin.resize(count);
    for (size_t bone = 0; bone < count; ++bone) {
        SkinnedBone& skinned = m_Skin[bone];
        const int32_t slot = bone < bindPoses.size() ? skinned.slot : -1;
        const Matrix4x4 m =
            slot < 0 || arrays.flags(slot).destroyed ? OwnMatrix() : arrays.WorldMatrix(slot) * bindPoses[bone];
        skinned.rows = {{{m.m00, m.m01, m.m02, m.m03}, {m.m10, m.m11, m.m12, m.m13}, {m.m20, m.m21, m.m22, m.m23}}};
    }
    m_PosedEpoch = Transform::poseEpoch();
    m_PosedMesh = sharedMesh.get();
    m_PosedMeshVersion = sharedMesh->version();
}

void SkinnedMeshRenderer::FindBoneSlots() const {
    m_OwnSlot = transform()->slot();
    m_Skin.resize(std::max(m_Skin.size(), bones.size()));
    for (size_t i = 0; i < m_Skin.size(); ++i) {
        const bool isGiven = i < bones.size();
        m_Skin[i].bone = isGiven ? bones[i].get() : nullptr;
        m_Skin[i].slot = isGiven && bones[i] ? bones[i]->slot() : -1;
    }
    m_PosedBoneCount = uint32_t(bones.size());
    m_SlotGeneration = TransformArrays::All().generation();
}

const Matrix4x4& SkinnedMeshRenderer::OwnMatrix() const {
    TransformArrays& arrays = TransformArrays::All();
    if (m_SlotGeneration == arrays.generation() && m_OwnSlot >= 0 && !arrays.flags(m_OwnSlot).destroyed)
        return arrays.WorldMatrix(m_OwnSlot);
    return transform()->localToWorldMatrix();
}

} // namespace Engine
