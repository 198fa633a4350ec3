#pragma once

#include "engine/render/RenderTexture.h"

namespace Engine {

/// The depth buffer of a render texture, as something that shaders can sample.
class HOST_ONLY DepthTexture : public Texture {
public:
    explicit DepthTexture(const Ref<RenderTexture>& source) : m_Source(source) {
        SetSize(source->width(), source->height());
        set_filterMode(FilterMode::Point);
        set_wrapMode(TextureWrapMode::Clamp);
    }

private:
    Storage Prepare() override { return {m_Source ? m_Source->ResolveDepth() : 0, false, true}; }

    Ref<RenderTexture> m_Source;
};

} // namespace Engine
