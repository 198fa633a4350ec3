// Answers what the folders below this one ask of the sound.

#include "media/audio/AudioManager.h"
#include "render/RenderHooks.h"

namespace {

[[maybe_unused]] const bool s_AreHooksSet = [] {
    RenderHooks::getMixerGroup = &AudioManager::GetMixerGroup;
    return true;
}();

} // namespace
