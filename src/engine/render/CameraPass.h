#pragma once

#include "engine/render/Camera.h"
#include "engine/render/CameraHook.h"
#include "engine/render/DrawList.h"

#include <deque>

namespace Engine {

/// One rendering of one camera, from its pre-render hooks to its last image effect.
class HOST_ONLY CameraPass {
public:
    static void Render(Camera& camera);
    /// Null outside any rendering.
    static Camera* currentCamera();

private:
    /// Memory that is kept from frame to frame, once for each depth of nesting.
    struct Workspace;

    CameraPass(Camera& camera, Workspace& workspace);
    ~CameraPass();

    static std::deque<Workspace>& Workspaces();

    void Run();
    void RunPreRenderHooks();
    void RunPostRenderHooks();
    /// The target itself, unless the picture needs more work before it goes there.
    Ref<RenderTexture> ChooseCanvas(const Ref<RenderTexture>& target) const;
    RenderView MakeView() const;
    void Draw(const Ref<RenderTexture>& canvas, const Ref<RenderTexture>& target);
    /// Lines that components draw over the scene, before the image effects.
    void RunAfterCameraHooks(const RenderView& view, RenderTexture& canvas);
    void Finish(const Ref<RenderTexture>& canvas, const Ref<RenderTexture>& target);
    void RunImageEffects(const Ref<RenderTexture>& canvas, const Ref<RenderTexture>& target);

    Ref<Camera> m_Camera;
    Workspace& m_Workspace;
    CameraPass* m_Outer;
};

} // namespace Engine
