#include "engine/particles/ParticleRenderer.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "engine/scene/Frame.h"

#include <numbers>

namespace Engine {
namespace {

struct SoftDots {
    SoftDots() { material->EnableKeyword("_SOFT_DOT"); }

    Ref<Material> material = New<Material>(Shader::Find("Engine/Particle"));
};

EngineStatic<SoftDots> s_SoftDots;

/// Places a system's particles in the world.
class Placement {
public:
    explicit Placement(const ParticleSystem& system)
        : m_System(system), m_Emitter(system.transform()), m_Scale(std::abs(m_Emitter->lossyScale().x)) {}

    Vector3 Centre(const Particle& particle) const {
        return m_System.worldSpace ? particle.position : m_Emitter->TransformPoint(particle.position);
    }

    float Size(const Particle& particle) const {
        const Curve& curve = m_System.sizeOverLife;
        const float factor = curve.keys.empty() ? 1 : curve.Evaluate(particle.age / particle.lifetime);
        return std::max(particle.startSize * factor * m_Scale, 0.0f);
    }

private:
    const ParticleSystem& m_System;
    Ref<Transform> m_Emitter;
    float m_Scale;
};

void AddSquare(Geometry& geometry, const Vector3& centre, const Vector3& right, const Vector3& up, Color32 color) {
    const auto first = static_cast<uint32_t>(geometry.vertices.size());
    for (const Vector2 corner : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)}) {
        Vertex& vertex = geometry.vertices.emplace_back();
        vertex.position = centre + right * (corner.x - 0.5f) + up * (corner.y - 0.5f);
        vertex.color = color;
        vertex.uv0 = corner;
    }
    for (const uint32_t corner : {0, 1, 2, 0, 2, 3}) geometry.indices.push_back(first + corner);
}

} // namespace

Bounds ParticleRenderer::bounds() const {
    const Ref<ParticleSystem> system = GetComponent<ParticleSystem>();
    if (!system || system->particles().empty()) return Bounds(transform()->position(), Vector3::zero());

    const Placement placement(*system);
    Bounds all(placement.Centre(system->particles().front()), Vector3::zero());
    for (const Particle& particle : system->particles()) {
        const float diagonal = placement.Size(particle) * std::numbers::sqrt2_v<float>;
        all.Encapsulate(Bounds(placement.Centre(particle), Vector3::one() * diagonal));
    }
    return all;
}

void ParticleRenderer::AddDraws(const RenderView& view, DrawItem& draw, DrawList& list) {
    const Ref<ParticleSystem> system = GetComponent<ParticleSystem>();
    if (!system || system->particles().empty()) return;

    const Placement placement(*system);
    m_Billboards.Clear();
    for (const Particle& particle : system->particles()) {
        const float size = placement.Size(particle);
        const float turn = particle.rotation * std::numbers::pi_v<float> / 180;
        const float cosine = std::cos(turn) * size;
        const float sine = std::sin(turn) * size;
        const Color color = system->startColor * system->colorOverLife.Evaluate(particle.age / particle.lifetime);
        AddSquare(m_Billboards, placement.Centre(particle), view.right * cosine - view.up * sine,
                  view.right * sine + view.up * cosine, Color32(color));
    }
    draw.geometry = &m_Billboards;
    draw.receivesShadows = false;
    if (!draw.material) draw.material = s_SoftDots->material.get();
    list.Add(draw);
}

} // namespace Engine
