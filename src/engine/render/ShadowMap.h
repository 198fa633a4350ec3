#pragma once

#include "engine/base/Ref.h"
#include "engine/render/DrawList.h"

namespace Engine {

class Light;
class RenderTexture;

/// The depth of the shadow casters as the directional light sees them, over what one camera sees within
/// QualitySettings::shadowDistance.
class HOST_ONLY ShadowMap {
public:
    /// Draws the map for a camera's view, gathering into `list`. False, with nothing drawn, when no light asks for
    /// shadows or the quality settings allow none.
    bool Draw(const RenderView& cameraView, DrawList& list);
    /// Gives the texture back to the pool, once the camera has drawn. Harmless without one.
    void Release();

    /// These two are for a map that has been drawn. Publish writes the values that "shadow.glsl" reads.
    const Light* light() const { return m_Light; }
    void Publish(PropertyTable& values) const;

    /// What becomes of a pass's own state when it draws into the map.
    static RenderState CasterState(const RenderState& own);

private:
    void Borrow(int side);
    void DrawCasters(const RenderView& cameraView, const RenderView& lightView, DrawList& list);

    /// Only ever compared once Draw has returned.
    const Light* m_Light = nullptr;
    Ref<RenderTexture> m_Target;
    Ref<Texture> m_Depth;
    bool m_IsBorrowed = false;
    Matrix4x4 m_WorldToMap;
    Vector4 m_Parameters;
};

} // namespace Engine
