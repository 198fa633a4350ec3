#pragma once

#include "engine/postprocess/PostProcessLayer.h"
#include "render/imageeffects/Bloom.h"
#include "render/imageeffects/BloomPlus.h"
#include "render/imageeffects/CameraUnreal.h"
#include "render/imageeffects/ColorCorrectionRamp.h"
#include "render/imageeffects/DepthOfField.h"
#include "render/quality/ParticleQualityComponent.h"
#include "render/quality/PostProcessHandle.h"

#include <string>

/// The static front through which scripts dress cameras and objects for the current device, and a few text helpers
/// that the interface shares. The effects that it adds come back at once; where their shader waits for the shader
/// registry, it is set when the registry is ready, unless the effect is gone by then.
class XOptimizeUtility {
public:
    /// The object's post-processing handle, and its layer, with the resources "PostProcessResources" of the shader
    /// registry now or once the registry is ready. None for none.
    static Ref<Engine::PostProcessLayer> CreatePostLayer(const Ref<Engine::SceneObject>& go,
                                                         OUT Ref<PostProcessHandle>& handle);
    /// These add the effect when the object has none.
    static Ref<XImageEffects::Bloom> CreateBloom(const Ref<Engine::SceneObject>& go);
    /// The next three ask the registry at once: before it is ready they get no shaders.
    static Ref<XImageEffects::BloomPlus> CreateBloomPlus(const Ref<Engine::SceneObject>& go);
    static Ref<XImageEffects::ColorCorrectionRamp> CreateCorrectionRamp(const Ref<Engine::SceneObject>& go);
    static Ref<XImageEffects::DepthOfField> CreateDepthOfField(const Ref<Engine::SceneObject>& go);
    static Ref<XImageEffects::CameraUnreal> CreateCameraUnreal(const Ref<Engine::SceneObject>& go);

    /// Gives every camera under the object, inactive ones too, a BloomQuality with these values and refreshes it.
    /// A quality type of 1 to 3 sets its bloomType to one less; other types leave it.
    static void BloomQualityInit(const Ref<Engine::SceneObject>& go, bool isUI, int qualityType, bool checkPostState);
    static void BloomQualitySetPostState(const Ref<Engine::SceneObject>& go, bool checkPostState);
    static Ref<ParticleQualityComponent> InitSceneParticleQuality(const Ref<Engine::SceneObject>& go, bool async);
    /// Routes each active sound source under the object that has no output group to the mixer group of that name,
    /// or of its object's name when the name is empty, when the mixer has it.
    static void AudioMixerGroupInit(const Ref<Engine::SceneObject>& go, const std::string& groupName);
    /// Switches the active bone chains under the object.
    static void SecondaryBoneEnabled(const Ref<Engine::SceneObject>& go, bool value);
    /// Starts the in-game debug console, where the build has one.
    static void InitDebug();

    /// The number of characters (code points).
    static int GetSubStringLen(const std::string& str);
    /// Every "[u]" becomes "&".
    static std::string GetGsubString(const std::string& str);
    /// The first `Num` UTF-16 units of a longer text, never half a pair; a shorter text as it is.
    static std::string StrCutter(const std::string& pstr, int Num);
    /// A "," after the 5th and after the 8th UTF-16 unit, each only where more follow: "12345,678,9".
    static std::string FormatFightModulus(const std::string& pStr);
    /// The float's default text (7 significant digits). A value that this would show in exponent form, such as
    /// 123456789 ("1.234568E+08"), is shown through the double of that text instead: "123456800". Values that stay
    /// in exponent form as a double (1e20) keep it.
    static std::string FloatToString(float value);
};
