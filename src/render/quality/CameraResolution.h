#pragma once

#include "engine/render/Camera.h"
#include "engine/render/CameraHook.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Routine.h"
#include "engine/ui/graphics/RawImage.h"

/// For the world camera: renders it at a scale into its own texture, which `rawImage` shows over the whole screen,
/// and makes blurred captures of the world to show behind full-screen windows, in place of the live view. The one made
/// last is `current`, which the static operations use. Destroyed while it captures, it switches the camera back on.
class CameraResolution : public Engine::CameraHook {
public:
    CameraResolution();

    static Ref<CameraResolution> current();

    /// Capture mode: the camera is off and the capture shows.
    STORED bool isCapture = false;
    /// Keeps the raw image's texture while the camera renders nothing.
    STORED bool isManualCapture = false;
    /// Captures again every frame in capture mode.
    STORED bool captureUpdate = false;
    /// False copies the capture without blurring it.
    STORED bool isBlur = true;
    /// The blur works at 1/2^downsample of the capture's size (kept within 0..30).
    STORED int downsample = 2;
    /// At most 16.
    STORED int blurIterations = 1;
    STORED float blurSize = 3;
    /// False turns the camera's depth texture off.
    STORED bool isSupportDepth = false;
    STORED Engine::RenderTextureFormat renderTextureFormat = Engine::RenderTextureFormat::RGB565;
    /// A second image that shows the capture.
    STORED Ref<Engine::RawImage> blurImage;
    /// Starts a screenshot in the next late step.
    STORED bool captureScreenMark = false;
    /// Called once the screenshot exists, and then cleared.
    Engine::Callback<void()> onCaptureScreenReady;
    /// The last screenshot.
    Ref<Engine::Texture2D> CaptureScreen;

    /// Kept within 0.1..1; a value that is not finite gives 1.
    float scaleFactor() const { return m_ScaleFactor; }
    void set_scaleFactor(float scale);
    /// The capture's size as a share of the screen's, kept within 0..1; a value that is not finite gives 0.2.
    float blurScaleFactor() const { return m_BlurScaleFactor; }
    void set_blurScaleFactor(float scale);
    Ref<Engine::RenderTexture> renderTexture() const { return m_RenderTexture; }
    void set_renderTexture(const Ref<Engine::RenderTexture>& texture) { m_RenderTexture = texture; }
    Ref<Engine::RenderTexture> blurRenderTexture() const { return m_BlurRenderTexture; }
    void set_blurRenderTexture(const Ref<Engine::RenderTexture>& texture) { m_BlurRenderTexture = texture; }
    Ref<Engine::RawImage> rawImage() const { return m_RawImage; }
    void set_rawImage(const Ref<Engine::RawImage>& image) { m_RawImage = image; }

    /// Renders `customCam` (none: the own camera) once into the capture, blurred, and switches the own camera off.
    void RenderBlur(const Ref<Engine::Camera>& customCam);
    /// Blurs a texture into the capture.
    void RenderBlurByTexture(const Ref<Engine::Texture>& texture);
    /// The raw image shows nothing.
    void ClearBlur();
    /// Gives the capture texture back.
    void ClearBlurRenderTexture();
    /// Brings `blurImage` up to date with the capture.
    void RefreshCapture();
    /// Takes a screenshot at the end of the next late step's frame, then calls `callback`.
    void PrepareCaptureScreen(Engine::Callback<void()> callback);
    Engine::Routine RecordFrame();

    static void DoRenderBlur(const Ref<Engine::Camera>& camera);
    /// Blurs `current`'s screenshot into its capture, and lets the screenshot go.
    static void DoRenderBlurByCaptureScreenhot();

    /// The size of a share of the screen: the single-precision product, rounded up, from one pixel to 8192.
    HOST_ONLY static int ScaledSize(float scale, int screenSize);

private:
    void OnCreate() override;
    void OnLateUpdate() override;
    void OnPreRender() override;
    void OnDestroy() override;

    void Resize(int width, int height);
    void UpdateCaptureMode();
    void Blur(const Ref<Engine::Texture>& source, const Ref<Engine::RenderTexture>& destination);
    void TakeCaptureTexture();
    void Show(const Ref<Engine::Texture>& texture);

    Ref<Engine::Camera> m_Camera;
    Ref<Engine::RenderTexture> m_RenderTexture;
    Ref<Engine::RenderTexture> m_BlurRenderTexture;
    /// Renders the captures.
    Ref<Engine::Camera> m_BlurCamera;
    float m_OldScaleFactor = 1;
    int m_MadeForWidth = 0;
    int m_MadeForHeight = 0;
    /// Whether a capture switched the camera off, which destruction undoes.
    bool m_SwitchedCameraOff = false;
    Ref<Engine::Material> m_BlurMaterial;
    STORED float m_ScaleFactor = 1;
    STORED float m_BlurScaleFactor = 0.2f;
    STORED Ref<Engine::RawImage> m_RawImage;
};

/// Lets its camera draw at a share of the screen's width and height through the engine's dynamic resolution.
class CameraDynamicResolution : public Engine::Behaviour {
public:
    /// Kept within 0..1; a value that is not finite gives 1.
    void SetResolution(float scaleFactor);

private:
    void OnCreate() override;
    void OnLateUpdate() override;

    Ref<Engine::Camera> m_Camera;
    float m_ScaleFactor = 1;
    float m_OldScaleFactor = 1;
};
