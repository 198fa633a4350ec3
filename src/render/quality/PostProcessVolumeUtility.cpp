/*
 * Turns single effects on a volume on and off, fading some of them with tweens. Each method
 * fetches the effect's settings from the volume's profile, making the profile when there is none,
 * then writes the parameters. Tweens work on the parameter objects directly and are tied to the
 * volume as their target. Methods that return a tween give none when there is nothing to animate.
 */
#include "render/quality/PostProcessVolumeUtility.h"

#include "engine/postprocess/Bloom.h"
#include "engine/tween/Tweens.h"
#include "render/quality/GrayScale.h"
#include "render/quality/RadialBlur.h"

using namespace Engine;

Ref<PostProcessProfile> PostProcessVolumeUtility::TryGetPofile(const Ref<PostProcessVolume>& volume) {
    if (!volume->profile) volume->profile = New<PostProcessProfile>();
    return volume->profile;
}

Ref<PostProcessEffectSettings> PostProcessVolumeUtility::TryGetSetting(const Ref<PostProcessVolume>& volume,
                                                                       const Type& type) {
    return TryGetPofile(volume)->AddSettings(type);
}

// Eases the left factor up to `lerp` and back to 0, each over `time`, then switches the blur off:
// a `time` of 0.5 takes one second in all. With a `time` of 0 or less the blur is set at full
// strength and stays until it is hidden.
Ref<TweenSequence> PostProcessVolumeUtility::DisplayRadialBlur(const Ref<PostProcessVolume>& volume, float lerp,
                                                               float time) {
    const Ref<RadialBlur> blur = TryGetSetting<RadialBlur>(volume);
    if (!blur) return nullptr;
    blur->enabled()->set_value(true);
    blur->lerpFactor()->set_value(lerp);
    // The first tween starts from the value its getter reads, so a remainder of an earlier blur
    // has to be cleared.
    blur->leftLerpFactor()->set_value(0);
    if (time <= 0) {
        blur->leftLerpFactor()->set_value(lerp);
        return nullptr;
    }
    const Ref<FloatParameter> left = blur->leftLerpFactor();
    const auto get = [left] { return left->value(); };
    const auto set = [left](float value) { left->set_value(value); };
    const Ref<Tween> easeIn = Tweens::FloatValue(get, set, lerp, time);
    const Ref<Tween> easeOut = Tweens::FloatValue(get, set, 0, time);
    // A weak reference, so the callback doesn't keep the volume alive; if it has gone by then,
    // there is nothing to hide.
    const WeakRef<PostProcessVolume> target = volume;
    const Ref<TweenSequence> sequence = Tweens::Sequence();
    sequence->Append(*easeIn)->Append(*easeOut)->AppendCallback([target] {
        // The settings stay in the profile, merely disabled.
        if (const Ref<PostProcessVolume> alive = target.Lock()) HideRadialBlur(alive, false);
    });
    sequence->SetTarget(volume);
    return sequence;
}

Ref<Tween> PostProcessVolumeUtility::DisplayGrayscale(const Ref<PostProcessVolume>& volume, bool isGary, float time) {
    const Ref<GrayScale> grey = TryGetSetting<GrayScale>(volume);
    if (!grey) return nullptr;
    grey->enabled()->set_value(isGary);
    if (!isGary) return nullptr;
    const Ref<FloatParameter> blend = grey->blend();
    // Starts again from full colour, even when the picture is already grey. Switching off has no
    // fade and leaves `blend` as it was.
    blend->set_value(0);
    return Tweens::FloatValue([blend] { return blend->value(); }, [blend](float value) { blend->set_value(value); }, 1,
                              time)
        ->SetTarget(volume);
}

void PostProcessVolumeUtility::DisplayBloom(const Ref<PostProcessVolume>& volume, float intensity, float threshold) {
    const Ref<Bloom> bloom = TryGetSetting<Bloom>(volume);
    if (!bloom) return;
    bloom->enabled()->set_value(true);
    bloom->intensity()->set_value(intensity);
    bloom->threshold()->set_value(threshold);
}

// Disables the settings even when they are about to be removed, so code still holding them sees
// them off. `volume->profile` can't be null by then, since `TryGetSetting` has made one if needed.
template <class T> void PostProcessVolumeUtility::Hide(const Ref<PostProcessVolume>& volume, bool remove) {
    const Ref<T> settings = TryGetSetting<T>(volume);
    if (!settings) return;
    settings->enabled()->set_value(false);
    if (remove) volume->profile->RemoveSettings(Reflect::ClassOf<T>());
}

void PostProcessVolumeUtility::HideRadialBlur(const Ref<PostProcessVolume>& volume, bool remove) {
    Hide<RadialBlur>(volume, remove);
}

void PostProcessVolumeUtility::HideGrayscale(const Ref<PostProcessVolume>& volume, bool remove) {
    Hide<GrayScale>(volume, remove);
}

void PostProcessVolumeUtility::HideBloom(const Ref<PostProcessVolume>& volume, bool remove) {
    Hide<Bloom>(volume, remove);
}
