/*
 * Carries out one rendering of one camera, from the pre-render hooks to the finished picture in
 * its target. Render checks the camera and picks a workspace by nesting level; the constructor
 * makes the pass current and the destructor restores the outer one, so a hook may render another
 * camera in the middle. Run calls the pre-render hooks, draws into the target or a temporary
 * canvas, calls the post-render hooks, and lastly brings a temporary canvas to the target through
 * the image effects. Hooks can destroy the camera or its texture, so both are tested again between
 * steps.
 */
#include "engine/render/CameraPass.h"

#include "engine/base/Error.h"
#include "engine/render/DepthTexture.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/LineBatch.h"
#include "engine/render/Painter.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/render/ShadowMap.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Guarded.h"
#include "engine/scene/Lifecycle.h"

namespace Engine {
namespace {

constexpr size_t kDeepestNesting = 8;
constexpr uint8_t kAllStencilBits = 0xFF;
const int kCameraDepthTexture = PropertyNames::IdOf("_CameraDepthTexture");

// The innermost pass; each pass remembers the one around it in `m_Outer`.
CameraPass* s_Current = nullptr;
// Counts the passes under way, and so is also the index of the workspace that the next one takes.
size_t s_Nesting = 0;

int Scaled(int size, float scale) {
    // Rounds up and stays within 1 and the full size: 5 at scale 0.5 gives 3, and a scale above 1
    // enlarges nothing. The size must be at least 1, or the bounds would cross.
    return std::clamp(Math::CeilToInt(float(size) * scale), 1, size);
}

} // namespace

// One per nesting level, so that a camera rendered from a hook does not overwrite the lists its
// outer pass is still walking. It outlives the pass to be used again.
struct CameraPass::Workspace {
    DrawList list;
    ShadowMap shadows;
    std::vector<Ref<CameraHook>> hooks;
    std::vector<Ref<ImageEffect>> effects;
};

void CameraPass::Render(Camera& camera) {
    camera.RequireAlive();
    if (camera.m_IsRendering) Fail("camera \"{}\" is already rendering", camera.name());
    // The checks precede the constructor, so a refusal changes no state. Eight passes may be open
    // at once; a ninth fails here.
    if (s_Nesting == kDeepestNesting) Fail("cameras are nested more than {} deep", kDeepestNesting);
    if (Workspaces().size() == s_Nesting) Workspaces().emplace_back();
    CameraPass(camera, Workspaces()[s_Nesting]).Run();
}

Camera* CameraPass::currentCamera() {
    return s_Current ? s_Current->m_Camera.get() : nullptr;
}

CameraPass::CameraPass(Camera& camera, Workspace& workspace)
    : m_Camera(&camera), m_Workspace(workspace), m_Outer(std::exchange(s_Current, this)) {
    camera.m_IsRendering = true;
    ++s_Nesting;
}

// Also runs when Run throws, so a failure cannot leave the camera marked as rendering or the
// nesting count too high.
CameraPass::~CameraPass() {
    m_Workspace.shadows.Release();
    m_Workspace.hooks.clear();
    m_Workspace.effects.clear();
    m_Camera->m_IsRendering = false;
    s_Current = m_Outer;
    --s_Nesting;
}

std::deque<CameraPass::Workspace>& CameraPass::Workspaces() {
    // A deque, because adding a level at the end must not move the workspaces that outer passes
    // hold by reference.
    static EngineStatic<std::deque<Workspace>> workspaces;
    return *workspaces;
}

void CameraPass::Run() {
    RunPreRenderHooks();
    // A camera whose texture was destroyed under it must not draw over the screen instead.
    if (!m_Camera || (!m_Camera->targetTexture && !m_Camera->targetTexture.IsEmpty())) return RunPostRenderHooks();

    // Effects and target are read after the pre-render hooks, so what those hooks change counts
    // for this rendering.
    m_Camera->GetComponents(m_Workspace.effects);
    std::erase_if(m_Workspace.effects, [](const Ref<ImageEffect>& effect) { return !effect->isActiveAndEnabled(); });
    const Ref<RenderTexture> target = m_Camera->targetTexture ? m_Camera->targetTexture : Screen::backBuffer();
    const Ref<RenderTexture> canvas = ChooseCanvas(target);
    // Guarded, so that the post-render hooks still run and a temporary canvas is still released
    // after a failure.
    Guarded(m_Camera.get(), "Render", [&] { Draw(canvas, target); });
    RunPostRenderHooks();
    if (canvas == target) return;
    // The post-render hooks may have destroyed either one; the canvas is released all the same.
    if (m_Camera && target) Finish(canvas, target);
    RenderTexture::ReleaseTemporary(canvas);
}

void CameraPass::RunPreRenderHooks() {
    Guarded(m_Camera.get(), "onPreRender", [&] { Camera::onPreRender(m_Camera); });
    if (!m_Camera) return;
    m_Camera->GetComponents(m_Workspace.hooks);
    for (Ref<CameraHook>& hook : m_Workspace.hooks) {
        if (hook->isActiveAndEnabled())
            Guarded(hook.get(), "OnPreRender", [&] { hook->OnPreRender(); });
        else
            hook.Reset();
    }
}

void CameraPass::RunPostRenderHooks() {
    // Backwards, so that two hooks that save and restore the same value leave it as it was.
    for (size_t i = m_Workspace.hooks.size(); i-- > 0;) {
        const Ref<CameraHook>& hook = m_Workspace.hooks[i];
        // Activity is not tested again: a hook disabled since its OnPreRender still gets the
        // matching call.
        if (hook) Guarded(hook.get(), "OnPostRender", [&] { hook->OnPostRender(); });
    }
}

Ref<RenderTexture> CameraPass::ChooseCanvas(const Ref<RenderTexture>& target) const {
    const Camera& camera = *m_Camera;
    const bool hasEffects = !m_Workspace.effects.empty();
    RenderTextureDescriptor wanted = target->descriptor();
    if (!camera.targetTexture && camera.allowMSAA && QualitySettings::antiAliasing > 1)
        wanted.msaaSamples = QualitySettings::antiAliasing;
    if (camera.allowDynamicResolution) {
        wanted.width = Scaled(wanted.width, QualitySettings::dynamicResolutionScale);
        wanted.height = Scaled(wanted.height, QualitySettings::dynamicResolutionScale);
    }
    if (hasEffects && camera.allowHDR) wanted.colorFormat = RenderTextureFormat::ARGBHalf;
    // Effects need a picture to read apart from the one they write, so they force a temporary
    // canvas. Without them one is taken only if samples or size differ, such as 960 by 540 for a
    // 1920 by 1080 target at scale 0.5.
    return hasEffects || wanted != target->descriptor() ? RenderTexture::GetTemporary(wanted) : target;
}

RenderView CameraPass::MakeView() const {
    RenderView view;
    view.camera = m_Camera.get();
    view.worldToView = m_Camera->worldToCameraMatrix();
    view.projection = m_Camera->projectionMatrix();
    view.frustum = Frustum(view.projection * view.worldToView);
    // The pose comes from the inverse of the view matrix and not from the transform, so a custom
    // view is respected. Forward is the image of `back`, since view space looks along -z.
    const Matrix4x4 viewToWorld = view.worldToView.inverse();
    view.position = viewToWorld.position();
    view.right = viewToWorld.MultiplyVector(Vector3::right());
    view.up = viewToWorld.MultiplyVector(Vector3::up());
    view.forward = viewToWorld.MultiplyVector(Vector3::back());
    view.orthographic = m_Camera->orthographic;
    view.nearPlane = m_Camera->nearClipPlane;
    view.farPlane = m_Camera->farClipPlane;
    view.cullingMask = m_Camera->cullingMask;
    return view;
}

void CameraPass::Draw(const Ref<RenderTexture>& canvas, const Ref<RenderTexture>& target) {
    const Camera& camera = *m_Camera;
    const bool clearsColor =
        camera.clearFlags == CameraClearFlags::Skybox || camera.clearFlags == CameraClearFlags::SolidColor;
    const bool clearsDepth = camera.clearFlags != CameraClearFlags::Nothing || canvas != target;
    // A camera that keeps the colours starts from a copy of them, or Finish would replace the
    // target's picture with one that lacks them.
    if (!clearsColor && canvas != target) Graphics::Blit(target, canvas);

    Shader* replacement = camera.m_ReplacementShader ? camera.m_ReplacementShader.get() : nullptr;
    const RenderView view = MakeView();
    DrawList& list = m_Workspace.list;
    // Shadows borrow the same list, so the camera's own Gather comes after them.
    const bool hasShadows = !replacement && m_Workspace.shadows.Draw(view, list);
    list.Gather(view, !replacement);

    Painter& painter = Painter::Shared();
    painter.Begin(view, *canvas, {replacement, &camera.m_ReplacementTag, hasShadows ? &m_Workspace.shadows : nullptr});
    if (GraphicsDevice::isAttached())
        GraphicsDevice::Clear(clearsColor ? std::optional(camera.backgroundColor) : std::nullopt, clearsDepth,
                              clearsDepth ? kAllStencilBits : 0);
    // Opaque entries lead the list. The sky follows them, and the remaining entries come last so
    // that they draw over it.
    painter.Draw(list, 0, list.opaqueCount());
    const Ref<Material> sky = RenderSettings::skybox();
    if (sky && !replacement && camera.clearFlags == CameraClearFlags::Skybox) painter.DrawQuad(*sky, nullptr);
    painter.Draw(list, list.opaqueCount(), list.size());
    painter.End();
    // Waits for End, as a hook may render another camera, which uses the same shared painter.
    RunAfterCameraHooks(view, *canvas);
}

void CameraPass::RunAfterCameraHooks(const RenderView& view, RenderTexture& canvas) {
    // Leaves through a destructor, so LineBatch is reset even if a hook throws.
    struct Entered {
        Entered(const RenderView& view, RenderTexture& canvas) { LineBatch::EnterCamera(view, canvas); }
        ~Entered() { LineBatch::LeaveCamera(); }
    } entered(view, canvas);
    Lifecycle::RunAfterCameraHooks(view.cullingMask, &LineBatch::RunHook);
}

void CameraPass::Finish(const Ref<RenderTexture>& canvas, const Ref<RenderTexture>& target) {
    // The copy is made only when some enabled camera will build on the depth left behind.
    if (GraphicsDevice::isAttached() && Camera::IsDepthInherited()) canvas->CopyDepthTo(*target);
    if (m_Workspace.effects.empty()) return Graphics::Blit(canvas, target);

    // Read once, so the global is taken back below even if an effect changes the mode or destroys
    // the camera. It must not outlast the canvas, which Run releases next.
    const bool sharesDepth = m_Camera->depthTextureMode == DepthTextureMode::Depth;
    if (sharesDepth) Shader::globals()->SetTexture(kCameraDepthTexture, New<DepthTexture>(canvas));
    RunImageEffects(canvas, target);
    if (sharesDepth) Shader::globals()->SetTexture(kCameraDepthTexture, nullptr);
}

void CameraPass::RunImageEffects(const Ref<RenderTexture>& canvas, const Ref<RenderTexture>& target) {
    Ref<RenderTexture> source = canvas;
    for (const Ref<ImageEffect>& effect : m_Workspace.effects) {
        // With two effects the picture goes from canvas to a temporary texture to target; a single
        // effect writes straight to target.
        const Ref<RenderTexture> destination =
            effect == m_Workspace.effects.back()
                ? target
                : RenderTexture::GetTemporary(canvas->width(), canvas->height(), 0, canvas->format());
        // An earlier effect may have disabled this one; the picture is then copied on so that the
        // chain stays whole.
        const bool drew = effect->isActiveAndEnabled() &&
                          Guarded(effect.get(), "OnRenderImage", [&] { effect->OnRenderImage(source, destination); });
        if (!drew && source && destination) Graphics::Blit(source, destination);
        // Already read, so it can go back; the canvas is left for Run to release.
        if (source != canvas) RenderTexture::ReleaseTemporary(source);
        source = destination;
    }
}

} // namespace Engine
