#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace Engine {

/// Draws a sprite in the object's x-y plane, with the default sprite material while it has none.
class SpriteRenderer : public Renderer {
public:
    STORED Ref<Sprite> sprite;
    STORED Color color = Color::white();
    STORED bool flipX = false;
    STORED bool flipY = false;

    Bounds bounds() const override;

protected:
    void AddDraws(const RenderView& view, DrawItem& draw, DrawList& list) override;

private:
    Matrix4x4 SpriteToWorld() const;
};

} // namespace Engine
