#pragma once

#include "engine/postprocess/PostProcessVolume.h"
#include "engine/tween/TweenSequence.h"

/// Shows and hides the stack's bloom and the client's radial blur and greyscale on a volume. The tweens that these
/// start end silently with their volume; on settings that have left the profile they change nothing that shows.
class PostProcessVolumeUtility {
public:
    /// The volume's profile, given a new empty one when it has none.
    static Ref<Engine::PostProcessProfile> TryGetPofile(const Ref<Engine::PostProcessVolume>& volume);
    /// The profile's settings of that class, added when absent.
    static Ref<Engine::PostProcessEffectSettings> TryGetSetting(const Ref<Engine::PostProcessVolume>& volume,
                                                                const Engine::Type& type);
    template <class T> static Ref<T> TryGetSetting(const Ref<Engine::PostProcessVolume>& volume) {
        return TryGetSetting(volume, Engine::Reflect::ClassOf<T>()).template As<T>();
    }

    /// Enables the blur at `lerp`. With a time above 0 it eases in over `time` and out again over `time`, then is
    /// hidden but stays in the profile; that sequence is returned.
    static Ref<Engine::TweenSequence> DisplayRadialBlur(const Ref<Engine::PostProcessVolume>& volume, float lerp,
                                                        float time);
    static void HideRadialBlur(const Ref<Engine::PostProcessVolume>& volume, bool remove);
    /// With `isGary` false only disables the greyscale; otherwise fades it in from nothing over `time`.
    static Ref<Engine::Tween> DisplayGrayscale(const Ref<Engine::PostProcessVolume>& volume, bool isGary, float time);
    static void HideGrayscale(const Ref<Engine::PostProcessVolume>& volume, bool remove);
    static void DisplayBloom(const Ref<Engine::PostProcessVolume>& volume, float intensity, float threshold);
    static void HideBloom(const Ref<Engine::PostProcessVolume>& volume, bool remove);

private:
    template <class T> static void Hide(const Ref<Engine::PostProcessVolume>& volume, bool remove);
};
