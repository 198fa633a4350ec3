/*
 * Lays two streaks of light, at right angles to each other, over a camera's picture. A hidden mask
 * camera, made in OnStart, draws the layers of m_layerMask on black into m_renderTex.
 * OnRenderImage cuts the light out of that mask into a small texture, has Streak smear it once
 * along BlurDir and once across, and blends both smears with the source. OnEnable and OnDisable
 * switch the mask camera together with the flare.
 */
#include "render/quality/DiamondCrossFlare.h"

#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/render/Graphics.h"
#include "engine/scene/SceneObject.h"

#include <cmath>
#include <limits>

using namespace Engine;

namespace {

// At this smallest value the division in LightSize cancels kLightShare, so the light texture grows
// no larger than the picture.
constexpr float kSmallestBlurSize = 0.0625f;
constexpr float kDefaultBlurSize = 1;
constexpr float kLargestBlurSize = std::numeric_limits<float>::max();
constexpr float kLightShare = 0.0625f;
constexpr int kTaps = 4;

const int _LumCutoff_ID = Shader::PropertyToID("_LumCutoff");
const int _Lum_ID = Shader::PropertyToID("_Lum");
const int _Intensity_ID = Shader::PropertyToID("_Intensity");
const int _BlurOffset_ID = Shader::PropertyToID("_BlurOffset");
const int _Weight1_ID = Shader::PropertyToID("_Weight1");
const int _Weight2_ID = Shader::PropertyToID("_Weight2");
const int _BlurTexH_ID = Shader::PropertyToID("_BlurTexH");
const int _BlurTexV_ID = Shader::PropertyToID("_BlurTexV");
const int kOffsetIds[kTaps] = {Shader::PropertyToID("_Off1"), Shader::PropertyToID("_Off2"),
                               Shader::PropertyToID("_Off3"), Shader::PropertyToID("_Off4")};

// Makes the material on first use and keeps it in the caller's member. Without a shader it stays
// empty, and OnRenderImage then only copies the picture.
Ref<Material> MaterialOf(const Ref<Shader>& shader, Ref<Material>& material) {
    if (!material && shader) material = New<Material>(shader);
    return material;
}

// A script's tiny or missing divisor must not ask the device for an endless texture.
constexpr float kLargestSide = 8192;

int Floor(float size) {
    // The negated comparison catches NaN and infinity as well as large sizes.
    if (!(size < kLargestSide)) return int(kLargestSide);
    return std::max(int(std::floor(size)), 1);
}

} // namespace

Ref<Material> DiamondCrossFlare::BlendMat() {
    return MaterialOf(m_blendShader, m_blendMat);
}
Ref<Material> DiamondCrossFlare::BlurMat() {
    return MaterialOf(m_blurShader, m_blurMat);
}
Ref<Material> DiamondCrossFlare::CutoffMat() {
    return MaterialOf(m_cutoffShader, m_cutoffMat);
}

// A 1920 by 1080 picture with a blur size of 1 gives 120 by 67, since 67.5 is rounded down; a blur
// size of 2 gives 60 by 33.
std::pair<int, int> DiamondCrossFlare::LightSize(int width, int height, float blurSize) {
    return {Floor(float(width) * kLightShare / blurSize), Floor(float(height) * kLightShare / blurSize)};
}

std::pair<int, int> DiamondCrossFlare::StreakSize(int width, int height) {
    return {Floor(float(width) * 0.5f), Floor(float(height) * 0.5f)};
}

void DiamondCrossFlare::OnStart() {
    const Ref<Camera> main = Camera::main();
    // Without a main camera the mask camera would copy nothing and draw every frame for nobody.
    if (!Graphics::supportsImageEffects() || !main) return set_enabled(false);
    // An unsupported shader switches the flare off, yet the set-up goes on, so that enabling it
    // later finds a complete mask camera. A missing material does not switch it off here.
    for (const Ref<Material>& material : {BlendMat(), BlurMat(), CutoffMat()})
        if (material && !material->shader()->isSupported()) set_enabled(false);

    const Ref<SceneObject> helper = SceneObject::Create("BlurMaskCamera");
    helper->set_hidden(true);
    m_maskCamera = helper->AddComponent<Camera>();
    m_maskCamera->CopyFrom(main);
    helper->transform()->SetPositionAndRotation(main->transform()->position(), main->transform()->rotation());
    // Drawn before the cameras whose picture takes the mask.
    m_maskCamera->depth = main->depth - 1;
    // What the mask layers leave uncovered must read as black, or the cutoff would take leftovers
    // of an earlier frame for light.
    m_maskCamera->clearFlags = CameraClearFlags::SolidColor;
    m_maskCamera->backgroundColor = Color::black();
    m_maskCamera->cullingMask = m_layerMask;
    m_renderTex =
        New<RenderTexture>(m_maskCamera->pixelWidth(), m_maskCamera->pixelHeight(), 24, RenderTextureFormat::RGB565);
    m_renderTex->set_filterMode(FilterMode::Point);
    m_renderTex->set_name("DiamondCrossFlare.m_renderTex");
    m_maskCamera->targetTexture = m_renderTex;
    // Called for its correction alone, so that a bad m_blurSize is reported at the start.
    BlurSize();
    // A flare turned off in the meantime draws no mask.
    m_maskCamera->set_enabled(enabled());
}

// The mask camera draws only while the flare is on, so that a disabled flare costs nothing.
void DiamondCrossFlare::OnEnable() {
    // There is no mask camera until OnStart has run, and none after it gave up early.
    if (m_maskCamera) m_maskCamera->set_enabled(true);
}

void DiamondCrossFlare::OnDisable() {
    if (m_maskCamera) m_maskCamera->set_enabled(false);
}

void DiamondCrossFlare::OnDestroy() {
    // The helper goes first, so that no camera still targets m_renderTex when it is destroyed.
    if (m_maskCamera) m_maskCamera->sceneObject()->DestroyImmediate();
    if (m_renderTex) m_renderTex->DestroyImmediate();
}

void DiamondCrossFlare::OnRenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) {
    const Ref<Material> cutoff = CutoffMat(), blur = BlurMat(), blend = BlendMat();
    // The picture must reach the destination even when a part is missing, so it passes through
    // unchanged.
    if (!m_renderTex || !cutoff || !blur || !blend) return Graphics::Blit(source, destination);
    const auto [lightWidth, lightHeight] = LightSize(source->width(), source->height(), BlurSize());
    const auto [streakWidth, streakHeight] = StreakSize(source->width(), source->height());
    const Ref<RenderTexture> light = RenderTexture::GetTemporary(lightWidth, lightHeight, 0, source->format());
    const Ref<RenderTexture> across = RenderTexture::GetTemporary(streakWidth, streakHeight, 0, source->format());
    const Ref<RenderTexture> along = RenderTexture::GetTemporary(streakWidth, streakHeight, 0, source->format());
    light->set_name("DiamondCrossFlare.lightTex");
    along->set_name("DiamondCrossFlare.blurTexH");
    across->set_name("DiamondCrossFlare.blurTexV");

    cutoff->SetFloat(_LumCutoff_ID, m_lumCutoff);
    cutoff->SetFloat(_Lum_ID, m_lum);
    cutoff->SetFloat(_Intensity_ID, m_intensity);
    // Reads the mask and not the source, so only objects on the mask layers give light.
    Graphics::Blit(m_renderTex, light, cutoff);
    Streak(light, along, false);
    Streak(light, across, true);
    blend->SetTexture(_BlurTexH_ID, along);
    blend->SetTexture(_BlurTexV_ID, across);
    Graphics::Blit(source, destination, blend);
    // The material outlives this call, so it must not keep textures that the pool may hand out
    // again.
    blend->SetTexture(_BlurTexH_ID, nullptr);
    blend->SetTexture(_BlurTexV_ID, nullptr);
    for (const Ref<RenderTexture>& texture : {light, along, across}) RenderTexture::ReleaseTemporary(texture);
}

float DiamondCrossFlare::BlurSize() {
    // A value from 0 up to 0.0625 is raised without a word. Negative values are raised too, and
    // values that are not finite become 1, both with a warning.
    const float size = Math::ClampFinite(m_blurSize, kSmallestBlurSize, kLargestBlurSize, kDefaultBlurSize);
    // Stored back, so that one bad value is reported once rather than every frame.
    if (!(std::isfinite(m_blurSize) && m_blurSize >= 0))
        Log::Warning("DiamondCrossFlare on \"{0}\": m_blurSize {1} is out of range; {2} is used", sceneObject()->name(),
                     m_blurSize, size);
    return m_blurSize = size;
}

// Sets the offsets anew each time, because both calls share one material and the second would
// otherwise smear in the first one's direction.
void DiamondCrossFlare::Streak(const Ref<RenderTexture>& light, const Ref<RenderTexture>& into, bool isAcross) {
    const Vector2 direction = BlurDir.normalized();
    // Across means a quarter turn: a direction of (1, 0) becomes (0, 1).
    const Vector2 step = isAcross ? Vector2(-direction.y, direction.x) : direction;
    const Ref<Material> blur = BlurMat();
    for (int i = 1; i <= kTaps; ++i) {
        // Each vector packs two neighbouring distances: k runs 1, 3, 5, 7, so the four vectors
        // cover 1 to 8 steps.
        const float k = float(2 * i - 1);
        blur->SetVector(kOffsetIds[i - 1], {step.x * k, step.y * k, step.x * (k + 1), step.y * (k + 1)});
    }
    blur->SetVector(_BlurOffset_ID, {BlurOffset.x, BlurOffset.y, 0, 0});
    // The eight weights fall by 0.05 at a time across both vectors, from 0.4 to 0.05, and add up
    // to 1.8 rather than 1.
    blur->SetVector(_Weight1_ID, {0.4f, 0.35f, 0.3f, 0.25f});
    blur->SetVector(_Weight2_ID, {0.2f, 0.15f, 0.1f, 0.05f});
    Graphics::Blit(light, into, blur);
}
