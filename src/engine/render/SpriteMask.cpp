/*
 * Lists the enabled masks in the order they were enabled: OnEnable appends a mask and OnDisable
 * takes it out.
 */
#include "engine/render/SpriteMask.h"

#include "engine/scene/Frame.h"

namespace Engine {
namespace {

EngineStatic<std::vector<SpriteMask*>> s_Enabled;

} // namespace

const std::vector<SpriteMask*>& SpriteMask::enabledMasks() {
    return *s_Enabled;
}

void SpriteMask::OnEnable() {
    s_Enabled->push_back(this);
}

void SpriteMask::OnDisable() {
    std::erase(*s_Enabled, this);
}

} // namespace Engine
