/*
 * Advances one clip state with the frame time and poses the object from it. Play picks a state by
 * name and makes it m_Playing. Animate then moves its time, samples the pose through the mixer,
 * collects the events passed and delivers them as its last act. States are made when first asked
 * for, and Stop rewinds the playing one.
 */
#include "engine/animation/ClipPlayer.h"

#include "engine/animation/AnimationPhase.h"
#include "engine/base/Error.h"
#include "engine/base/Math.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace Engine {

void ClipPlayer::AddClip(const Ref<AnimationClip>& added, const std::string& name) {
    if (!added) Fail("ClipPlayer.AddClip: there is no clip for \"{}\"", name);
    // Stopped first, or the player would go on with a state that is no longer in the list.
    if (IsPlaying(name)) Stop();
    std::erase_if(m_States, [&](const Ref<ClipState>& state) { return state->name() == name; });
    m_States.push_back(New<ClipState>(name, added));
}

std::vector<Ref<ClipState>> ClipPlayer::states() const {
    AddMissingStates();
    return m_States;
}

Ref<ClipState> ClipPlayer::GetState(const std::string& name) const {
    AddMissingStates();
    const auto found = std::ranges::find(m_States, name, &ClipState::name);
    return found == m_States.end() ? nullptr : *found;
}

bool ClipPlayer::Play() {
    return clip && Play(clip->name());
}

bool ClipPlayer::Play(const std::string& name) {
    RequireAlive();
    const Ref<ClipState> state = GetState(name);
    if (!state) return false;
    if (state.get() == m_Playing.get()) return true;
    Stop();
    m_Playing = state;
    // From 0, the first step backwards would already count as the end of a clip that does not
    // loop.
    if (state->speed < 0 && state->time == 0) state->time = state->length();
    return true;
}

void ClipPlayer::Stop() {
    if (m_Playing) m_Playing->time = 0;
    m_Playing = nullptr;
}

void ClipPlayer::Sample() {
    if (!m_Playing || !m_Playing->clip()) return;
    const Ref<AnimationClip> playing = m_Playing->clip();
    const bool wraps = playing->isLooping() && playing->length() > 0;
    m_Mixer.Begin(*transform());
    // Wrapped for the sampling alone; the state's own time keeps its count. The weight of 1 leaves
    // no share to the rest values.
    m_Mixer.Add(*playing, wraps ? Math::Repeat(m_Playing->time, playing->length()) : m_Playing->time, 1);
    m_Mixer.Apply();
}

void ClipPlayer::OnEnable() {
    AnimationPhase::Get().players.Add(this);
    if (playAutomatically && !m_Playing) Play();
}

void ClipPlayer::OnDisable() {
    AnimationPhase::Get().players.Remove(this);
    Stop();
}

void ClipPlayer::ReleaseResources() {
    m_Playing = nullptr;
    m_Mixer.Forget();
}

void ClipPlayer::Animate() {
    if (!m_Playing) return;
    // A reference of its own, since m_Playing may be cleared or replaced before this step is over.
    const Ref<ClipState> state = m_Playing;
    const Ref<AnimationClip> playing = state->clip();
    const float from = state->time;
    const float to = from + Time::deltaTime() * state->speed;
    if (!playing || !std::isfinite(to)) return Stop();

    state->time = to;
    Sample();
    const float length = playing->length();
    const bool hasEnded = !playing->isLooping() && (state->speed < 0 ? to <= 0 : to >= length);
    const double unit = length > 0 ? length : 1;
    m_Events.Collect(*playing, from / unit, to / unit, playing->isLooping());
    // Stops before the events go out, so that a clip started by a receiver is not cut off. The
    // comparison spares a state that took over during sampling.
    if (hasEnded && m_Playing.get() == state.get()) Stop();
    m_Events.Deliver(*sceneObject());
}

void ClipPlayer::AddMissingStates() const {
    const auto add = [this](const Ref<AnimationClip>& stored) {
        // A name that has a state is skipped, so a clip given to AddClip wins over a stored one of
        // that name, and the default clip wins over the list.
        if (stored && std::ranges::find(m_States, stored->name(), &ClipState::name) == m_States.end()) {
            m_States.push_back(New<ClipState>(stored->name(), stored));
        }
    };
    add(clip);
    std::ranges::for_each(m_Clips, add);
}

} // namespace Engine
