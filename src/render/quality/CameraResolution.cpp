/*
 * Draws the world camera into a texture at a reduced size and turns single renders into blurred
 * stills. OnLateUpdate drives it: first the texture's size, then capture mode, the raw image and
 * blurImage, and last a requested screenshot. RenderBlur and RenderBlurByTexture both go through
 * Blur, which fills m_BlurRenderTexture, and Show, which puts it on the raw image. m_RenderTexture
 * is destroyed here, while m_BlurRenderTexture comes from the temporary pool and goes back to it.
 * A second, small component passes a scale to the engine's dynamic resolution instead.
 */
#include "render/quality/CameraResolution.h"

#include "core/XLogger.h"
#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/render/Graphics.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/scene/Frame.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Waits.h"
#include "render/XShader.h"
#include "render/imageeffects/RadialBlurDrawing.h"

#include <array>
#include <cmath>

using namespace Engine;

namespace {

constexpr float kSmallestScale = 0.1f;
constexpr float kDefaultBlurScale = 0.2f;
// Beyond these a script's values would ask the device for more than it has, or blur for ever.
constexpr float kLargestSide = 8192;
constexpr int kMostBlurIterations = 16;
constexpr int kDepthBits = 24;
constexpr float kScreenshotSettle = 0.5f;
constexpr const char* kNoInstance = "No any cameraResolution instance!";

const int _Parameter_ID = Shader::PropertyToID("_Parameter");

struct Current {
    // The reference is weak, so being current keeps no component alive.
    WeakRef<CameraResolution> instance;
};

GameStatic<Current> s_Current;

// Tints the raw image: alpha 1 shows its texture unchanged, and alpha 0 hides an image that has
// none.
Color White(float alpha) {
    return {1, 1, 1, alpha};
}

Ref<RenderTexture> Temporary(int width, int height, int depth, RenderTextureFormat format, const char* name) {
    return RenderTexture::GetTemporary(RenderTextureDescriptor{width, height, format, depth}, name);
}

} // namespace

CameraResolution::CameraResolution() {
    s_Current->instance = WeakRef<CameraResolution>(this);
}

Ref<CameraResolution> CameraResolution::current() {
    return s_Current->instance.Lock();
}

int CameraResolution::ScaledSize(float scale, int screenSize) {
    const float product = scale * float(screenSize);
    // The negated comparison also catches NaN, which would otherwise reach the conversion to int.
    if (!(product < kLargestSide)) return int(kLargestSide);
    // Half of 1081 is 540.5 and gives 541; a scale of 0 still gives one pixel.
    return std::max(int(std::ceil(product)), 1);
}

void CameraResolution::set_scaleFactor(float scale) {
    m_ScaleFactor = Math::ClampFinite(scale, kSmallestScale, 1, 1);
}

void CameraResolution::set_blurScaleFactor(float scale) {
    m_BlurScaleFactor = Math::ClampFinite(scale, 0, 1, kDefaultBlurScale);
}

void CameraResolution::OnCreate() {
    m_Camera = GetComponent<Camera>();
}

void CameraResolution::OnLateUpdate() {
    if (!m_Camera) return;
    if (m_Camera->enabled() && m_Camera->depthTextureMode != DepthTextureMode::None && !isSupportDepth)
        m_Camera->depthTextureMode = DepthTextureMode::None;

    if (m_ScaleFactor != 1) {
        // Without an image to show it, a scaled picture would not reach the screen. The whole late
        // step ends here, so a screenshot mark stays set for a later one.
        if (!m_RawImage) return;
        // After a change of orientation or window the old texture would stretch the world.
        const bool isScreenNew = Screen::width() != m_MadeForWidth || Screen::height() != m_MadeForHeight;
        // While the camera is off or draws nothing, the stored scale and screen size stay behind,
        // so the resize is made up for later. The stored size starts at 0, which makes the first
        // scaled step resize as well.
        if ((m_ScaleFactor != m_OldScaleFactor || isScreenNew) && m_Camera->cullingMask != 0 && m_Camera->enabled())
            Resize(ScaledSize(m_ScaleFactor, Screen::width()), ScaledSize(m_ScaleFactor, Screen::height()));
    } else if (m_RenderTexture && m_Camera->enabled()) {
        // A size of 0 only drops the texture, and the camera loses its texture target.
        Resize(0, 0);
    }

    UpdateCaptureMode();
    if (m_RawImage) {
        // A camera that draws nothing would leave its last picture standing, so the image is
        // cleared unless isManualCapture keeps it.
        if (m_Camera->cullingMask == 0 && m_Camera->enabled() && !isManualCapture) {
            m_RawImage->set_texture(nullptr);
            m_RawImage->set_color(White(0));
        } else if (!m_RawImage->texture() && m_RenderTexture) {
            // Brings the live picture back to an image that lost its texture, for instance through
            // ClearBlur.
            Show(m_RenderTexture);
        }
    }
    RefreshCapture();
    if (captureScreenMark) {
        // Reset before the routine starts, so that one request makes one recording.
        captureScreenMark = false;
        StartRoutine(RecordFrame());
    }
}

void CameraResolution::OnPreRender() {
    // Read just before drawing, so that the background follows each change of the fog colour.
    if (m_Camera) m_Camera->backgroundColor = RenderSettings::fogColor();
}

void CameraResolution::OnDestroy() {
    // The hidden camera sits on an object of its own, which would outlive this component.
    if (m_BlurCamera) m_BlurCamera->sceneObject()->DestroyImmediate();
    m_BlurCamera = nullptr;
    // A capture switched the camera off; left so, the world would stay dark behind whatever comes next.
    if (m_Camera && std::exchange(m_SwitchedCameraOff, false)) m_Camera->set_enabled(true);
    // Detached before the texture is destroyed, so that the camera is not left with a dead target;
    // Resize keeps the same order.
    if (m_Camera) m_Camera->targetTexture = nullptr;
    if (m_RenderTexture) m_RenderTexture->DestroyImmediate();
    m_RenderTexture = nullptr;
    ClearBlurRenderTexture();
}

// Replaces the texture, or only drops it when a side is 0. The scale and screen size are recorded
// in both cases, since OnLateUpdate compares against them. On a 1920 by 1080 screen, a scale of
// 0.5 arrives here as 960 by 540.
void CameraResolution::Resize(int width, int height) {
    m_OldScaleFactor = m_ScaleFactor;
    m_MadeForWidth = Screen::width(), m_MadeForHeight = Screen::height();
    if (m_RenderTexture) {
        m_Camera->targetTexture = nullptr;
        m_RenderTexture->DestroyImmediate();
        m_RenderTexture = nullptr;
    }
    if (width > 0 && height > 0) {
        m_RenderTexture = New<RenderTexture>(width, height, kDepthBits, RenderTextureFormat::RGB565);
        m_RenderTexture->set_name("CameraResolution.m_RenderTexture");
        m_Camera->targetTexture = m_RenderTexture;
    }
    if (m_RawImage) {
        m_RawImage->set_texture(m_RenderTexture);
        m_RawImage->set_color(White(m_RenderTexture ? 1 : 0));
    }
    RefreshCapture();
}

void CameraResolution::RefreshCapture() {
    if (!blurImage) return;
    blurImage->set_texture(m_BlurRenderTexture);
    // Below an alpha of 0.9 the tint is reset to opaque white; from 0.9 up it stays as it was set.
    if (blurImage->color().a < 0.9f) blurImage->set_color(Color::white());
    // In capture mode the image is switched on only once there is a texture; until then it stays
    // off, and a later call tries again.
    if (blurImage->enabled() != isCapture) blurImage->set_enabled(isCapture && blurImage->texture());
}

// Reads the camera's enabled flag as the state of the mode. In capture mode, a camera still on
// means that no capture was taken yet; RenderBlur turns it off, so the capture happens once unless
// captureUpdate repeats it. Outside capture mode a camera found off is switched on again, so a
// RenderBlur call made without isCapture stops the live view only until this next runs. The caller
// has already checked m_Camera.
void CameraResolution::UpdateCaptureMode() {
    if (!isCapture && !m_Camera->enabled()) {
        m_Camera->set_enabled(true);
        m_SwitchedCameraOff = false;
        if (m_RenderTexture) m_Camera->targetTexture = m_RenderTexture;
        if (m_RawImage) {
            m_RawImage->set_texture(m_RenderTexture);
            m_RawImage->set_color(White(m_RenderTexture ? 1 : 0));
        }
    } else if (isCapture && (m_Camera->enabled() || captureUpdate) && m_Camera->cullingMask != 0) {
        RenderBlur(nullptr);
    }
}

// Keeps the texture it took once, so a new blurScaleFactor or screen size takes effect only after
// the old texture has been given up.
void CameraResolution::TakeCaptureTexture() {
    if (m_BlurRenderTexture) return;
    m_BlurRenderTexture =
        Temporary(ScaledSize(m_BlurScaleFactor, Screen::width()), ScaledSize(m_BlurScaleFactor, Screen::height()),
                  kDepthBits, renderTextureFormat, "CameraResolution5");
}

void CameraResolution::RenderBlur(const Ref<Camera>& customCam) {
    const Ref<Camera> chosen = customCam ? customCam : m_Camera;
    if (!chosen || chosen->cullingMask == 0) return;
    const int width = ScaledSize(m_BlurScaleFactor, Screen::width());
    const int height = ScaledSize(m_BlurScaleFactor, Screen::height());
    // A scaled world texture doubles as the render target, so the picture keeps the world's size
    // until Blur. Otherwise a temporary of the capture's size serves and is released below.
    const Ref<RenderTexture> source =
        m_RenderTexture ? m_RenderTexture
                        : Temporary(width, height, kDepthBits, renderTextureFormat, "CameraResolution4");
    TakeCaptureTexture();

    // One hidden camera, kept off and rendered by hand, serves every capture.
    if (!m_BlurCamera) {
        const Ref<SceneObject> helper = SceneObject::Create("BlurCamera");
        helper->set_hidden(true);
        m_BlurCamera = helper->AddComponent<Camera>();
        m_BlurCamera->set_enabled(false);
    }
    const Ref<Camera>& copy = m_BlurCamera;
    // Copied anew for each capture, since another camera may be chosen or the same one may have
    // moved. The copy stays disabled, so it draws only through the Render call below.
    copy->CopyFrom(chosen);
    copy->set_enabled(false);
    // A repeated capture finds the camera already off and leaves m_SwitchedCameraOff as it stands.
    if (m_Camera && m_Camera->enabled()) {
        m_Camera->set_enabled(false);
        m_SwitchedCameraOff = true;
    }
    copy->allowMSAA = false;
    copy->targetTexture = source;
    copy->Render();
    copy->targetTexture = nullptr;

    Blur(source, m_BlurRenderTexture);
    if (source != m_RenderTexture) RenderTexture::ReleaseTemporary(source);
    Show(m_BlurRenderTexture);
    RefreshCapture();
}

// Ends like RenderBlur but starts from a ready picture, so the camera's state is untouched.
// blurImage catches up at the next RefreshCapture.
void CameraResolution::RenderBlurByTexture(const Ref<Texture>& texture) {
    if (!texture) return;
    TakeCaptureTexture();
    Blur(texture, m_BlurRenderTexture);
    Show(m_BlurRenderTexture);
}

void CameraResolution::Show(const Ref<Texture>& texture) {
    if (!m_RawImage) return;
    m_RawImage->set_texture(texture);
    m_RawImage->set_color(White(texture ? 1 : 0));
}

void CameraResolution::Blur(const Ref<Texture>& source, const Ref<RenderTexture>& destination) {
    if (!m_BlurMaterial) {
        const Ref<Shader> shader = XShader::GetShader("X_Shader/P_PosEffect/FastBlur");
        // Without the shader the destination keeps what it held, and the next call looks the
        // shader up again.
        if (!shader) return;
        m_BlurMaterial = New<Material>(shader);
    }
    if (!isBlur) return Graphics::Blit(source, destination);

    // The shift stops at 30 because 1 << 31 does not fit a signed 32-bit int. A downsample of 2
    // gives a share of 0.25, which turns a blurSize of 3 into a spread of 0.75.
    const int shift = std::clamp(downsample, 0, 30);
    const float share = 1.0f / float(1 << shift);
    const float spread = blurSize * share;
    m_BlurMaterial->SetVector(_Parameter_ID, {spread, -spread, 0, 0});
    source->set_filterMode(FilterMode::Bilinear);
    const int width = RadialBlurDrawing::Shrink(source->width(), shift);
    const int height = RadialBlurDrawing::Shrink(source->height(), shift);
    const RenderTextureFormat format = destination->format();
    // Each stage keeps its own texture until the blur ends, so that the pool gives each back by its name next time,
    // and a capture every frame renames nothing.
    const std::array stages{Temporary(width, height, 0, format, "CameraResolution1"),
                            Temporary(width, height, 0, format, "CameraResolution2"),
                            Temporary(width, height, 0, format, "CameraResolution3")};
    Graphics::Blit(source, stages[0], m_BlurMaterial, 0);
    // Points at the stage with the newest picture: the first after the shrinking, the third after
    // each round. With zero or negative iterations the loop is skipped and the shrunken picture
    // goes straight to the destination.
    const Ref<RenderTexture>* blurred = &stages[0];
    for (int i = 0; i < std::min(blurIterations, kMostBlurIterations); ++i) {
        // Each round reaches one unit further: a spread of 0.75 becomes 0.75, 1.75 and 2.75 over
        // three rounds.
        m_BlurMaterial->SetVector(_Parameter_ID, {spread + float(i), -spread - float(i), 0, 0});
        // The two passes go through the second stage and end in the third, so no blit reads the
        // texture that it writes.
        Graphics::Blit(*blurred, stages[1], m_BlurMaterial, 1);
        Graphics::Blit(stages[1], stages[2], m_BlurMaterial, 2);
        blurred = &stages[2];
    }
    Graphics::Blit(*blurred, destination);
    for (const Ref<RenderTexture>& stage : stages) RenderTexture::ReleaseTemporary(stage);
}

// Empties the raw image only; the capture texture stays held until ClearBlurRenderTexture.
void CameraResolution::ClearBlur() {
    if (m_RawImage) {
        m_RawImage->set_texture(nullptr);
        m_RawImage->set_color(White(0));
    }
    RefreshCapture();
}

void CameraResolution::ClearBlurRenderTexture() {
    if (m_BlurRenderTexture) RenderTexture::ReleaseTemporary(m_BlurRenderTexture);
    m_BlurRenderTexture = nullptr;
    // Runs after the member is emptied, so that blurImage lets go of a texture which the pool may
    // hand out again.
    RefreshCapture();
}

// Only stores the request, which OnLateUpdate picks up. A second call before the callback has run
// replaces the first callback.
void CameraResolution::PrepareCaptureScreen(Callback<void()> callback) {
    onCaptureScreenReady = std::move(callback);
    captureScreenMark = true;
}

Routine CameraResolution::RecordFrame() {
    // ReadPixels takes what has been drawn so far, so the frame must be complete first.
    co_await EndOfFrame();
    CaptureScreen = New<Texture2D>(Screen::width(), Screen::height());
    CaptureScreen->ReadPixels({0, 0, float(Screen::width()), float(Screen::height())}, 0, 0);
    CaptureScreen->Apply();
    // CaptureScreen is already filled during this wait; only the callback comes half a second
    // later.
    co_await Seconds(kScreenshotSettle);
    // Taken first, so that a handler which asks for the next screenshot keeps the handler that it gives.
    const Callback<void()> ready = std::exchange(onCaptureScreenReady, nullptr);
    // A std::exception from the handler ends in the log and does not leave the routine.
    try {
        ready();
    } catch (const std::exception& failure) {
        XLogger::ERROR(failure.what());
    }
}

void CameraResolution::DoRenderBlur(const Ref<Camera>& camera) {
    if (const Ref<CameraResolution> instance = current()) return instance->RenderBlur(camera);
    Log::Info(kNoInstance);
}

void CameraResolution::DoRenderBlurByCaptureScreenhot() {
    const Ref<CameraResolution> instance = current();
    if (!instance) return Log::Info(kNoInstance);
    const Ref<Texture2D> screenshot = instance->CaptureScreen;
    if (!screenshot) return;
    const Ref<RenderTexture> copy =
        Temporary(Screen::width(), Screen::height(), kDepthBits, instance->renderTextureFormat, "CameraResolution4");
    Graphics::Blit(screenshot, copy);
    instance->RenderBlurByTexture(copy);
    RenderTexture::ReleaseTemporary(copy);
    // Emptied before the texture is destroyed, so that nobody finds a dead screenshot through the
    // member.
    instance->CaptureScreen = nullptr;
    screenshot->DestroyImmediate();
}

void CameraDynamicResolution::SetResolution(float scaleFactor) {
    m_ScaleFactor = Math::ClampFinite(scaleFactor, 0, 1, 1);
}

void CameraDynamicResolution::OnCreate() {
    m_Camera = GetComponent<Camera>();
    if (m_Camera) m_Camera->allowDynamicResolution = true;
}

void CameraDynamicResolution::OnLateUpdate() {
    // The scale is one setting for the whole program, so it is written only on a change, and among
    // several such components the last to change wins. Both factors start at 1, so nothing is
    // written until SetResolution brings another value.
    if (m_ScaleFactor == m_OldScaleFactor) return;
    QualitySettings::dynamicResolutionScale = m_ScaleFactor;
    m_OldScaleFactor = m_ScaleFactor;
}
