/*
 * Gives the voices of each enabled source their gain and side once a frame. OnEnable puts a source
 * into a registry and OnDisable takes it out; a frame task that runs just before the mix calls
 * Advance on those registered. A source has one main voice, which a new play replaces, and a list
 * of one-shots that sound over it. Play calls create voices, and Advance updates them later, so a
 * source must be registered to be heard.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/Voice.h"
#include "engine/base/Math.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Time.h"

namespace Engine {
namespace {

constexpr float kNearest = 0.001f;

EngineStatic<Registry<AudioSource>> s_Sources;
const FrameTask s_Update(Phase::Present, &AudioSource::UpdateAll, AudioOutput::kMixOrder - 1);

struct Placement {
    float distance = 0;
    /// -1 is straight to the listener's left, 1 to its right.
    float side = 0;
};

// The side is the cosine between the offset and the listener's right. An offset of (3, 0, 4) with
// right at (1, 0, 0) has distance 5 and side 0.6. Without a listener, the world's origin and axes
// serve. A distance that is tiny or not finite gives zeros, which avoids the division and sounds
// centred at full gain.
Placement PlacementOf(Vector3 position) {
    const Ref<AudioListener> listener = AudioListener::current();
    const Vector3 offset = listener ? position - listener->transform()->position() : position;
    const float distance = offset.magnitude();
    if (!std::isfinite(distance) || distance < kNearest) return {};
    return {distance, Vector3::Dot(offset, listener ? listener->transform()->right() : Vector3::right()) / distance};
}

} // namespace

AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

void AudioSource::set_clip(const Ref<AudioClip>& clip) {
    // One-shots have voices of their own and play on.
    if (std::exchange(m_Clip, clip) != clip) m_Voice.reset();
}

void AudioSource::set_volume(float volume) {
    // NaN would reach the voice's gain; the last good volume stays.
    m_Volume = Math::ClampFinite(volume, 0, 1, m_Volume);
}

void AudioSource::set_loop(bool loop) {
    // The voice has read ahead under the old rule.
    if (std::exchange(m_Loop, loop) != loop) set_time(time());
}

float AudioSource::time() const {
    if (!m_Voice || m_Voice->hasEnded() || m_Clip->samples() == 0) return 0;
    // A looping voice's position can pass the clip's end: 7.5 s into a clip of 3 s gives 1.5. The
    // check for an empty clip above keeps fmod from dividing by zero.
    return float(std::fmod(m_Voice->position(), m_Clip->length()));
}

void AudioSource::set_time(float seconds) {
    // The new voice takes m_Loop as it is now, which is why set_loop stores its value before it
    // comes here.
    if (m_Voice && !m_Voice->hasEnded() && m_Clip)
        m_Voice = std::make_unique<Voice>(m_Clip->OpenReader(), m_Loop, seconds);
}

bool AudioSource::isPlaying() const {
    const auto sounds = [](const OneShot& shot) { return !shot.voice->hasEnded(); };
    // A voice waiting out its delay exists and has not ended, so it counts as playing.
    return !m_IsPaused && ((m_Voice && !m_Voice->hasEnded()) || std::ranges::any_of(m_OneShots, sounds));
}

void AudioSource::PlayDelayed(float seconds) {
    RequireAlive();
    if (!m_Clip || !isActiveAndEnabled()) return;
    m_Voice = std::make_unique<Voice>(m_Clip->OpenReader(), m_Loop);
    m_DelayLeft = seconds;
    // This also lets paused one-shots go on, since Advance updates them again.
    m_IsPaused = false;
}

void AudioSource::PlayOneShot(const Ref<AudioClip>& clip, float volumeScale) {
    RequireAlive();
    if (!clip || !isActiveAndEnabled()) return;
    m_OneShots.push_back({std::make_unique<Voice>(clip->OpenReader(), false), volumeScale});
    m_IsPaused = false;
}

void AudioSource::Pause() {
    m_IsPaused = true;
    // Advance skips a paused source, so the voices must be told here. UnPause just clears the
    // flag, and the next Advance reaches them through Update.
    if (m_Voice) m_Voice->Pause();
    for (const OneShot& shot : m_OneShots) shot.voice->Pause();
}

void AudioSource::Stop() {
    m_Voice.reset();
    m_OneShots.clear();
    m_IsPaused = false;
}

void AudioSource::OnEnable() {
    s_Sources->Add(this);
    if (playOnEnable) Play();
}

void AudioSource::OnDisable() {
    s_Sources->Remove(this);
    Stop();
}

void AudioSource::UpdateAll() {
    if (Registry<AudioSource>* sources = s_Sources.IfMade())
        sources->ForEach([](AudioSource& source) { source.Advance(); });
}

void AudioSource::Advance() {
    if (m_Voice && m_Voice->hasEnded()) m_Voice.reset();
    std::erase_if(m_OneShots, [](const OneShot& shot) { return shot.voice->hasEnded(); });
    // Returning here also stops the delay from running down during a pause.
    if (m_IsPaused || (!m_Voice && m_OneShots.empty())) return;

    // Written so that NaN fails the comparison and becomes 0.
    const float blend = spatialBlend > 0 ? std::min(spatialBlend, 1.0f) : 0;
    const Placement place = blend > 0 ? PlacementOf(transform()->position()) : Placement();
    // Muting sets the gain to 0 but still updates the voices, so the clip's time runs on.
    const float level = mute ? 0 : m_Volume * (outputGroup ? outputGroup->gain() : 1);
    // With volume 0.5, no group, a blend of 0.5 and a distance gain of 0.25, the factor is 0.625
    // and the result 0.3125.
    const float gain = level * Math::Lerp(1, GainAtDistance(place.distance), blend);

    for (const OneShot& shot : m_OneShots) shot.voice->Update(gain * shot.scale, place.side * blend, blend > 0);
    // A delay ends at the nearest boundary between frames.
    if (m_DelayLeft > Time::unscaledDeltaTime() / 2)
        m_DelayLeft -= Time::unscaledDeltaTime();
    else if (m_Voice) {
        // The remainder is dropped. A delay of 0.1 s at 0.03 s a frame falls to 0.07, 0.04 and
        // 0.01, and the fourth Advance starts the voice.
        m_DelayLeft = 0;
        m_Voice->Update(gain, place.side * blend, blend > 0);
    }
}

// With a minimum of 1, the logarithmic gain is 0.5 at 2 and 0.25 at 4. Linear from 1 to 5 gives
// 0.75 at 2. A minimum of 0 is raised to kNearest, so that 0 is not divided by 0.
float AudioSource::GainAtDistance(float distance) const {
    const float nearest = std::max(minDistance, kNearest);
    const float farthest = std::max(maxDistance, nearest + kNearest);
    if (rolloff == AudioRolloff::Linear) return 1 - Math::InverseLerp(nearest, farthest, distance);
    return nearest / Math::Clamp(distance, nearest, farthest);
}

} // namespace Engine
