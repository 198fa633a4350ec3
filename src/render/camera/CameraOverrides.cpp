/*
 * Swaps global render settings and shader values around one camera's render. The hooks before
 * rendering mostly keep the replaced value in a member for the hook after it, so the two must run
 * as a pair. CameraEnvColor also carries an animation from render to render, started by either
 * ToColor through Begin. CameraAspect stands apart: it has no hooks, and sets its camera's aspect
 * on creation and on request.
 */
#include "render/camera/CameraOverrides.h"

#include "core/XUtility.h"
#include "engine/render/Shader.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"
#include "motion/SportLibrary.h"
#include "render/environment/XEnvironmentSetting.h"

using namespace Engine;

namespace {

const int kRimColor = Shader::PropertyToID("_GlobalRimColor");
const int kEnvColor = Shader::PropertyToID("_XEnvColor");
const int kEnvColorDisabled = Shader::PropertyToID("_DisabledXEnvColor");

const ShutdownTask s_Reset(ShutdownStage::Game, [] { CameraRendererAmbient::s_useShadows = true; });

} // namespace

void CameraNotFog::OnPreRender() {
    m_RevertFogState = RenderSettings::fog();
    RenderSettings::set_fog(false);
}

void CameraNotFog::OnPostRender() {
    RenderSettings::set_fog(m_RevertFogState);
}

void CameraNotFlash::OnPreRender() {
    lastGlobalRimColor = Shader::globals()->GetColor(kRimColor);
    Shader::globals()->SetColor(kRimColor, GlobalRimColor);
}

void CameraNotFlash::OnPostRender() {
    Shader::globals()->SetColor(kRimColor, lastGlobalRimColor);
}

void CameraFakeEnvControll::OnPreRender() {
    Shader::globals()->SetFloat(kEnvColorDisabled, 1);
}

void CameraFakeEnvControll::OnPostRender() {
    // No earlier value is saved: 0 is taken as the normal state.
    Shader::globals()->SetFloat(kEnvColorDisabled, 0);
}

void CameraRendererAmbient::OnPreRender() {
    m_AntiAliasing = QualitySettings::antiAliasing;
    m_ShadowQuality = std::exchange(QualitySettings::shadows, ShadowQuality::Disable);
    // Saved even when the flash stays on, so that the hook after rendering can write it back
    // without asking.
    lastGlobalRimColor = Shader::globals()->GetColor(kRimColor);
    if (!flashColorEnabled) Shader::globals()->SetColor(kRimColor, GlobalRimColor);
}

void CameraRendererAmbient::OnPostRender() {
    QualitySettings::shadows = m_ShadowQuality;
    QualitySettings::antiAliasing = m_AntiAliasing;
    Shader::globals()->SetColor(kRimColor, lastGlobalRimColor);
}

void CameraGIParameter::OnPreRender() {
    Surroundings& surroundings = RenderSettings::Current();
    m_LastAmbientMode = std::exchange(surroundings.ambientMode, AmbientMode::Flat);
    m_LastAmbientLightColor = std::exchange(surroundings.ambientLight, ambientLightColor);
    QualitySettings::shadows = shadowsEnabled ? ShadowQuality::HardOnly : ShadowQuality::Disable;
    if (shadowsEnabled) QualitySettings::shadowResolution = ShadowResolution::High;
}

void CameraGIParameter::OnPostRender() {
    RenderSettings::set_ambientLight(m_LastAmbientLightColor);
    RenderSettings::set_ambientMode(m_LastAmbientMode);
}

void CameraEnvColor::ToColor(uint32_t color, int curveId) {
    // If the library or the entry is missing, `curve` keeps its last value and the animation still
    // runs.
    if (const Ref<SportLibrary> library = SportLibrary::GetCurvelibrary()) {
        if (const auto entry = library->GetCurve(curveId)) curve = entry->sportCurve->curveFoward;
    }
    Color decoded;
    XUtility::UintToColor(color, decoded);
    const Color present = Shader::globals()->GetColor(kEnvColor);
    // Shaders read a colour that nobody has published as white.
    Begin(present == Color::clear() ? Color::white() : present, decoded);
}

void CameraEnvColor::ToColor(const Color& color, float time, int valueStart, int valueEnd, int timeStart) {
    const Ref<XEnvironmentSetting> environment = XEnvironmentSetting::current();
    // With a time of 2 and the defaults, the curve gives 0.5 after one second, which is halfway
    // between the two colours.
    curve = Curve::Linear(float(timeStart), float(valueStart), time, float(valueEnd));
    Begin(environment ? environment->GetCurColor() : Color::white(), color);
}

void CameraEnvColor::Begin(const Color& from, const Color& to) {
    // This is both the start of the blend and the colour put back after each render while the
    // animation runs.
    envSystemColor = from;
    toColor = to.WithAlpha(1);
    stime = 0;
    m_IsAnimating = true;
    // A finished animation has disabled the component, so a new one must enable it again.
    set_enabled(true);
}

void CameraEnvColor::OnPreRender() {
    if (!m_IsAnimating) return;
    stime += Time::deltaTime();
    Shader::globals()->SetColor(kEnvColor, Color::Lerp(envSystemColor, toColor, curve.Evaluate(stime)));
    // With the default curve, which ends at 0.5, and steps of 0.2 seconds, the renders at 0.2 and
    // 0.4 go on and the one at 0.6 is the last.
    if (stime < curve.endTime()) return;
    // Cleared before this render's closing hook, which therefore leaves the final colour in place.
    m_IsAnimating = false;
    set_enabled(false);
}

void CameraEnvColor::OnPostRender() {
    if (m_IsAnimating) Shader::globals()->SetColor(kEnvColor, envSystemColor);
}

void CameraAspect::OnCreate() {
    if (!targetCamera) targetCamera = GetComponent<Camera>();
    SetAspect(width, height);
}

void CameraAspect::SetAspect(float w, float h) {
    width = w;
    height = h;
    // A height of 0 would divide by zero, so the camera then keeps its aspect, though both numbers
    // are stored. 1280 by 720 gives about 1.78.
    if (targetCamera && h != 0) targetCamera->set_aspect(w / h);
}
