/*
 * Adds effects and quality components to objects through Dressed, which reuses a component that is
 * already there, and then fills in their shaders or settings. Shaders come from the XShader
 * registry: CreateBloom and CreateCameraUnreal go through AssignWhenReady, which can wait for it,
 * while the other effects take what it returns at that moment. The text helpers at the end keep no
 * state; those that cut or insert work on UTF-16 units and step around surrogate pairs.
 */
#include "render/quality/XOptimizeUtility.h"

#include "core/EngineExtension.h"
#include "core/XLogger.h"
#include "engine/animation/SecondaryMotion.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Format.h"
#include "engine/base/Strings.h"
#include "engine/base/Utf16.h"
#include "engine/base/Utf8.h"
#include "render/RenderHooks.h"
#include "render/XShader.h"
#include "render/quality/BloomQuality.h"
#include "render/quality/PostProcessUtility.h"

using namespace Engine;

namespace {

// Takes no arguments, so that it can be called directly or be added as a listener of the shader
// registry.
void InitPostProcessResources() {
    PostProcessUtility::Init(XShader::GetOther("PostProcessResources").As<PostProcessResources>());
}

/// Sets the shader of `effect` to the registry's `name`, now or when the registry is ready.
template <class Effect> void AssignWhenReady(const Ref<Effect>& effect, Ref<Shader> Effect::*slot, const char* name) {
    if (XShader::isInitSuccessful) {
        (*effect).*slot = XShader::GetShader(name);
        return;
    }
    // The callback holds the effect weakly and does nothing once it is gone. It keeps `name` as a
    // bare pointer, so callers must pass a string that lives until the registry is ready, as the
    // literals below do.
    const WeakRef<Effect> later = effect;
    XShader::onShaderInitFinish.Add([later, slot, name] {
        if (const Ref<Effect> alive = later.Lock()) (*alive).*slot = XShader::GetShader(name);
    });
}

template <class T> Ref<T> Dressed(const Ref<SceneObject>& go) {
    return EngineExtension::TryGetComponent<T>(go);
}

// The list is complete before a caller touches the first entry, so whatever UpdateQuality does to
// the objects cannot disturb the search for cameras.
std::vector<Ref<BloomQuality>> BloomQualities(const Ref<SceneObject>& go) {
    std::vector<Ref<BloomQuality>> qualities;
    for (const Ref<Camera>& camera : go->GetComponentsInChildren<Camera>(true))
        qualities.push_back(Dressed<BloomQuality>(camera->sceneObject()));
    return qualities;
}

} // namespace

Ref<PostProcessLayer> XOptimizeUtility::CreatePostLayer(const Ref<SceneObject>& go, Ref<PostProcessHandle>& handle) {
    handle = PostProcessUtility::ApplyPPVToCamera(go);
    // The resources go to PostProcessUtility and not to the handle, so they are set up even when
    // the object yielded no handle.
    if (XShader::isInitSuccessful)
        InitPostProcessResources();
    else
        XShader::onShaderInitFinish.Add(&InitPostProcessResources);
    return handle ? handle->layer : nullptr;
}

Ref<XImageEffects::Bloom> XOptimizeUtility::CreateBloom(const Ref<SceneObject>& go) {
    const auto bloom = Dressed<XImageEffects::Bloom>(go);
    AssignWhenReady(bloom, &XImageEffects::Bloom::fastBloomShader, "X_Shader/P_PosEffect/FastBloom");
    return bloom;
}

Ref<XImageEffects::BloomPlus> XOptimizeUtility::CreateBloomPlus(const Ref<SceneObject>& go) {
    const auto bloom = Dressed<XImageEffects::BloomPlus>(go);
    bloom->lensFlareShader = XShader::GetShader("X_Shader/P_PosEffect/Flare");
    bloom->screenBlendShader = XShader::GetShader("X_Shader/P_PosEffect/BloomBlend");
    bloom->blurAndFlaresShader = XShader::GetShader("X_Shader/P_PosEffect/FlareBlur");
    bloom->brightPassFilterShader = XShader::GetShader("X_Shader/P_PosEffect/BrightPass");
    return bloom;
}

Ref<XImageEffects::ColorCorrectionRamp> XOptimizeUtility::CreateCorrectionRamp(const Ref<SceneObject>& go) {
    const auto ramp = Dressed<XImageEffects::ColorCorrectionRamp>(go);
    ramp->shader = XShader::GetShader("X_Shader/P_PosEffect/ColorCorrectionEffect");
    return ramp;
}

Ref<XImageEffects::DepthOfField> XOptimizeUtility::CreateDepthOfField(const Ref<SceneObject>& go) {
    const auto depth = Dressed<XImageEffects::DepthOfField>(go);
    depth->dofHdrShader = XShader::GetShader("X_Shader/P_PosEffect/DepthOfFieldHdr");
    return depth;
}

Ref<XImageEffects::CameraUnreal> XOptimizeUtility::CreateCameraUnreal(const Ref<SceneObject>& go) {
    const auto grey = Dressed<XImageEffects::CameraUnreal>(go);
    AssignWhenReady(grey, &XImageEffects::CameraUnreal::shader, "X_Shader/P_PosEffect/PosEffectCameraUnreal");
    return grey;
}

void XOptimizeUtility::BloomQualityInit(const Ref<SceneObject>& go, bool isUI, int qualityType, bool checkPostState) {
    for (const Ref<BloomQuality>& quality : BloomQualities(go)) {
        quality->isUI = isUI;
        quality->checkPostState = checkPostState;
        // Type 3 becomes BloomType(2); with 0 or 4 the component keeps the type it had.
        if (qualityType >= 1 && qualityType <= 3) quality->bloomType = BloomQuality::BloomType(qualityType - 1);
        // Comes last, so that the refresh sees the values set above.
        quality->UpdateQuality();
    }
}

void XOptimizeUtility::BloomQualitySetPostState(const Ref<SceneObject>& go, bool checkPostState) {
    for (const Ref<BloomQuality>& quality : BloomQualities(go)) {
        quality->checkPostState = checkPostState;
        quality->UpdateQuality();
    }
}

Ref<ParticleQualityComponent> XOptimizeUtility::InitSceneParticleQuality(const Ref<SceneObject>& go, bool async) {
    const auto quality = Dressed<ParticleQualityComponent>(go);
    quality->async = async;
    return quality;
}

void XOptimizeUtility::AudioMixerGroupInit(const Ref<SceneObject>& go, const std::string& groupName) {
    for (const Ref<AudioSource>& source : go->GetComponentsInChildren<AudioSource>()) {
        // A group chosen earlier is kept, so a second call affects only sources that are still
        // without one.
        if (source->outputGroup) continue;
        const std::string name = groupName.empty() ? source->sceneObject()->name() : groupName;
        // A hook that is not set counts as a missing group, and the source stays as it was.
        const Ref<AudioMixerGroup> group = RenderHooks::getMixerGroup ? RenderHooks::getMixerGroup(name) : nullptr;
        if (group) source->outputGroup = group;
    }
}

void XOptimizeUtility::SecondaryBoneEnabled(const Ref<SceneObject>& go, bool value) {
    for (const Ref<BoneChain>& chain : go->GetComponentsInChildren<BoneChain>()) chain->set_enabled(value);
}

void XOptimizeUtility::InitDebug() {
    if (RenderHooks::startDebugConsole)
        RenderHooks::startDebugConsole();
    else
        XLogger::WARNING("XOptimizeUtility.InitDebug: this build has no debug console");
}

int XOptimizeUtility::GetSubStringLen(const std::string& str) {
    // Counting decoded characters instead of bytes makes "aé" 2 long, although it takes three
    // bytes in UTF-8.
    return int(Utf8::Decode(str).size());
}

std::string XOptimizeUtility::GetGsubString(const std::string& str) {
    return Strings::Replace(str, "[u]", "&");
}

std::string XOptimizeUtility::StrCutter(const std::string& pstr, int Num) {
    const std::u16string units = Utf16::FromUtf8(pstr);
    // The limit is compared with UTF-16 units, not with the bytes of `pstr`.
    if (int(units.size()) <= Num) return pstr;
    // A negative `Num` counts as 0 and gives an empty text.
    size_t keep = size_t(std::max(Num, 0));
    // If the last unit kept is the first half of a pair, it is dropped too: "a" followed by one
    // pair, cut to 2 units, gives just "a".
    if (keep > 0 && Utf16::IsHighSurrogate(units[keep - 1])) --keep;
    return Utf16::ToUtf8(std::u16string_view(units).substr(0, keep));
}

std::string XOptimizeUtility::FormatFightModulus(const std::string& pStr) {
    // The later place goes first, because a comma put in at 5 would shift the place at 8.
    // "123456789" becomes "12345678,9" and then "12345,678,9".
    constexpr size_t kCommaAfter[] = {8, 5};
    std::u16string units = Utf16::FromUtf8(pStr);
    for (const size_t place : kCommaAfter) {
        size_t at = place;
        // A pair is never cut: the comma goes after it.
        if (at < units.size() && Utf16::IsLowSurrogate(units[at]) && Utf16::IsHighSurrogate(units[at - 1])) ++at;
        // Strictly more, so no comma ends the text: "12345678" gets none at 8 and becomes
        // "12345,678".
        if (units.size() > at) units.insert(at, u",");
    }
    return Utf16::ToUtf8(units);
}

std::string XOptimizeUtility::FloatToString(float value) {
    const std::string text = ToText(value);
    if (text.find_first_of("Ee") == std::string::npos) return text;
    // The rounded text is parsed rather than the float widened: widening 123456789 would bring out
    // 123456792, with digits beyond the 7 that are meant to show.
    return ToText(Strings::TryParseDouble(text).value());
}
