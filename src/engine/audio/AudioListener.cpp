/*
 * Keeps the enabled listeners in the order they were enabled, so disabling the current one hands
 * over to the next in line.
 */
#include "engine/audio/AudioListener.h"

#include "engine/scene/Frame.h"

namespace Engine {
namespace {

EngineStatic<std::vector<AudioListener*>> s_Listeners;

} // namespace

Ref<AudioListener> AudioListener::current() {
    return s_Listeners->empty() ? nullptr : s_Listeners->front();
}

void AudioListener::OnEnable() {
    s_Listeners->push_back(this);
}

void AudioListener::OnDisable() {
    std::erase(*s_Listeners, this);
}

} // namespace Engine
