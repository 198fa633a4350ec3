#pragma once

#include "engine/ui/graphics/Graphic.h"

namespace Engine {

/// Shows a texture, or a part of one, that need not be a sprite: a camera's picture or a video.
class RawImage : public Graphic {
public:
    Ref<Texture> texture() const { return m_Texture; }
    virtual void set_texture(const Ref<Texture>& texture);
    Rect uvRect() const { return m_UvRect; }
    void set_uvRect(Rect rect);

    Ref<Texture> mainTexture() const override { return m_Texture; }
    void SetNativeSize() override;

protected:
    void OnPopulateMesh(MeshBuilder& mesh) override;

private:
    STORED SCRIPT_NAME("texture") Ref<Texture> m_Texture;
    STORED SCRIPT_NAME("uvRect") Rect m_UvRect = {0, 0, 1, 1};
};

} // namespace Engine
