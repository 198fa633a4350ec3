#pragma once

#include "engine/render/Geometry.h"
#include "engine/render/Renderer.h"

namespace Engine {

/// Draws the particles of the ParticleSystem on its object as squares that face the camera, oldest first, in one draw.
/// Sizes follow the object's world scale along x. Without a material they are soft dots.
class ParticleRenderer : public Renderer {
public:
    Bounds bounds() const override;

private:
    void AddDraws(const RenderView& view, DrawItem& draw, DrawList& list) override;

    Geometry m_Billboards;
};

} // namespace Engine
