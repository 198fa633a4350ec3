/*
 * Registers a scene object with a culling group, feeds the group its position every frame, and
 * recolours its renderer when the distance band changes.
 */
#include "world/culling/XCullingBehaviour.h"

#include "engine/base/Color.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"

using namespace Engine;

void XCullingBehaviour::OnStart() {
    if (group) group->AddCullingObject(*this);
}

void XCullingBehaviour::OnUpdate() {
    if (group) group->UpdateBoundingSphere(*this, transform()->position(), radius);
}

void XCullingBehaviour::OnDestroy() {
    // The group that took the object in is asked, since `group` may have been set to another. The
    // index check avoids an error after Clear.
    if (m_CullingGroup && m_CullingGroup->GetCullingObjectIndex(*this) >= 0) m_CullingGroup->RemoveCullingObject(*this);
}

void XCullingBehaviour::OnXCullingDistance(int lod, int lodMax) {
    const Ref<Renderer> renderer = GetComponent<Renderer>();
    if (!renderer) return;
    const auto block = New<MaterialPropertyBlock>();
    // With a lodMax of 3, bands 0, 1 and 2 give 0, 0.5 and 1.
    const float farness = Math::InverseLerp(0, float(lodMax - 1), float(lod));
    block->SetColor("_Color", Color::Lerp(Color(0, 1, 0, 1), Color(1, 0, 0, 1), farness));
    renderer->SetPropertyBlock(block);
}
