/*
 * Looks up, adds and removes a profile's settings by exact class, so settings of a derived class
 * do not count as their base. Null entries are skipped by every search.
 */
#include "engine/postprocess/PostProcessProfile.h"

#include "engine/base/Error.h"

#include <algorithm>

namespace Engine {

namespace {

bool IsOfClass(const Ref<PostProcessEffectSettings>& settings, const Type& type) {
    return settings && Reflect::ExactType(*settings) == &type;
}

} // namespace

Ref<PostProcessEffectSettings> PostProcessProfile::GetSetting(const Type& type) const {
    for (const Ref<PostProcessEffectSettings>& settings : m_Settings)
        if (IsOfClass(settings, type)) return settings;
    return nullptr;
}

Ref<PostProcessEffectSettings> PostProcessProfile::AddSettings(const Type& type) {
    RequireAlive();
    // Returning the existing settings keeps the class unique and its edited values intact.
    if (Ref<PostProcessEffectSettings> existing = GetSetting(type)) return existing;
    // Checked before anything is made, so a failure leaves the list unchanged. A class without a
    // `create` function is refused too.
    if (!type.IsA(Reflect::ClassOf<PostProcessEffectSettings>()) || !type.create)
        Fail("{} is not a class of effect settings", type.DisplayName());
    const RefBase made = type.create();
    const Ref<PostProcessEffectSettings> settings(dynamic_cast<PostProcessEffectSettings*>(made.counted()));
    m_Settings.push_back(settings);
    return settings;
}

void PostProcessProfile::RemoveSettings(const Type& type) {
    RequireAlive();
    std::erase_if(m_Settings,
                  [&](const Ref<PostProcessEffectSettings>& settings) { return IsOfClass(settings, type); });
}

} // namespace Engine
