/*
 * Keeps a list of the projectors between their OnEnable and OnDisable, and works out from a
 * projector's lens and transform the matrix that its material reads.
 */
#include "engine/render/Projector.h"

#include "engine/render/Frustum.h"
#include "engine/scene/Frame.h"

namespace Engine {
namespace {

EngineStatic<std::vector<Projector*>> s_Enabled;

} // namespace

const std::vector<Projector*>& Projector::enabledProjectors() {
    return *s_Enabled;
}

Matrix4x4 Projector::WorldToClip() const {
    const Lens lens{orthographic, orthographicSize, fieldOfView, aspectRatio, nearClipPlane, farClipPlane};
    // The negative z scale turns the forward axis around: a point 5 ahead gets z = -5 in view
    // space.
    return lens.Projection() *
           Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3(1, 1, -1)).inverse();
}

const PropertyTable& Projector::UpdateProperties() {
    static const int matrixId = PropertyNames::IdOf("_Projector");
    const Vector3 half = Vector3::one() / 2;
    // Halving and then adding a half takes -1..1 to texture coordinates 0..1.
    m_Properties.matrices.Set(matrixId, Matrix4x4::TRS(half, Quaternion::identity(), half) * WorldToClip());
    return m_Properties;
}

void Projector::OnEnable() {
    s_Enabled->push_back(this);
}

void Projector::OnDisable() {
    std::erase(*s_Enabled, this);
}

} // namespace Engine
