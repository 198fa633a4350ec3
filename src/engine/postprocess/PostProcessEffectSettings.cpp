/*
 * Keeps the process-wide list of effects, one entry per settings class, and puts `enabled` first
 * among every class's parameters because the base constructor runs before the derived ones.
 */
#include "engine/postprocess/PostProcessEffectSettings.h"

#include "engine/base/Error.h"
#include "engine/render/Graphics.h"

#include <algorithm>

namespace Engine {

namespace {

// Built on first use, so registering during static initialisation works in whatever order source
// files are initialised.
std::vector<PostProcessEffects::Entry>& Entries() {
    static std::vector<PostProcessEffects::Entry> entries;
    return entries;
}

} // namespace

PostProcessEffectSettings::PostProcessEffectSettings() {
    Declare(m_Enabled);
}

void PostProcessContext::CopyThrough() const {
    Graphics::Blit(source, destination);
}

bool PostProcessEffects::Register(const Type& settings, Render render, IsActive isActive) {
    std::vector<Entry>& entries = Entries();
    const auto same = std::ranges::find(entries, &settings, &Entry::settings);
    // A replaced entry keeps its place in the order.
    if (same != entries.end())
        *same = {&settings, render, isActive};
    else
        entries.push_back({&settings, render, isActive});
    return true;
}

std::span<const PostProcessEffects::Entry> PostProcessEffects::all() {
    return Entries();
}

} // namespace Engine
