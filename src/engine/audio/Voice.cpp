/*
 * Streams a reader's samples to one OpenAL source through a short queue of float buffers. The
 * constructor seeks the reader and creates the source; each Update sets gain and position, drops
 * the buffers that were played, refills the queue and starts the source when it is not playing.
 * m_Blocks mirrors the source's queue in order, so a block's frames move into m_FramesPlayed just
 * as its buffer leaves. Once m_IsDrained is set nothing more is read, and the sound ends when the
 * queue has played out.
 */
#include "engine/audio/Voice.h"

#include "engine/audio/AudioOutput.h"
#include "engine/base/Error.h"
#include "engine/base/Math.h"
#include "engine/scene/Guarded.h"

#include <AL/al.h>
#include <AL/alext.h>

namespace Engine {
namespace {

// Two seconds are kept ready, which bridges the frames that stall while a scene loads.
constexpr size_t kBlocksAhead = 8;
constexpr int kBlocksPerSecond = 4;
constexpr float kMaxGain = 16;

} // namespace

// m_FramesPlayed is computed from m_Reader, not from the moved parameter, and so must stay
// declared after it. Starting 1.5 seconds in at 48000 Hz gives frame 72000.
Voice::Voice(std::unique_ptr<SampleReader> reader, bool loops, double startSeconds)
    : m_Output(AudioOutput::Acquire()), m_Reader(std::move(reader)), m_Loops(loops),
      m_FramesPlayed(Math::ToUInt(std::round(startSeconds * m_Reader->frequency()))) {
    m_Reader->Seek(m_FramesPlayed);
    // Clears any older error, so that the check below sees only the one from alGenSources.
    alGetError();
    alGenSources(1, &m_Source);
    if (alGetError() != AL_NO_ERROR) Fail("too many sounds are playing at once");
    alSourcei(m_Source, AL_SOURCE_RELATIVE, AL_TRUE);
    // OpenAL's default maximum of 1 would hold back louder gains.
    alSourcef(m_Source, AL_MAX_GAIN, kMaxGain);
}

Voice::~Voice() {
    // The source goes first, because OpenAL refuses to delete a buffer that is still queued.
    alDeleteSources(1, &m_Source);
    for (const Block& block : m_Blocks) alDeleteBuffers(1, &block.buffer);
}

void Voice::Update(float gain, float pan, bool isPlaced) {
    alSourcef(m_Source, AL_GAIN, gain > 0 ? std::min(gain, kMaxGain) : 0);
    alSourcei(m_Source, AL_SOURCE_SPATIALIZE_SOFT, isPlaced ? AL_TRUE : AL_AUTO_SOFT);
    // The position lies on a unit circle in front of the listener: a pan of 0.6 gives z = -0.8.
    // The max keeps the root real when pan leaves its range.
    alSource3f(m_Source, AL_POSITION, pan, 0, -std::sqrt(std::max(0.0f, 1 - pan * pan)));

    // Read first: a device that ran dry after the blocks were dropped would be made to repeat them.
    const bool isRunning = Query(AL_SOURCE_STATE) == AL_PLAYING;
    DropPlayedBlocks();
    while (!m_IsDrained && m_Blocks.size() < kBlocksAhead)
        if (!Guarded(nullptr, "Playing a sound", [&] { QueueBlock(); })) m_IsDrained = true;
    // This starts a new voice, resumes a paused one and restarts one that ran dry.
    if (!isRunning && !m_Blocks.empty()) alSourcePlay(m_Source);
}

void Voice::Pause() {
    alSourcePause(m_Source);
}

bool Voice::hasEnded() const {
    // An empty queue counts by itself, since a source that never got a block was never played and
    // is not AL_STOPPED.
    return m_IsDrained && (m_Blocks.empty() || Query(AL_SOURCE_STATE) == AL_STOPPED);
}

double Voice::position() const {
    // The offset counts from the head of the queue, which is where m_FramesPlayed stops.
    return double(m_FramesPlayed + size_t(Query(AL_SAMPLE_OFFSET))) / m_Reader->frequency();
}

void Voice::DropPlayedBlocks() {
    for (int played = Query(AL_BUFFERS_PROCESSED); played > 0 && !m_Blocks.empty(); --played) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(m_Source, 1, &buffer);
        alDeleteBuffers(1, &buffer);
        m_FramesPlayed += m_Blocks.front().frames;
        m_Blocks.pop_front();
    }
}

void Voice::QueueBlock() {
    const auto channels = size_t(m_Reader->channels());
    // At 44100 Hz a block is 11025 + 1 frames; the extra one makes up for the rounded division.
    std::vector<float> samples(size_t(m_Reader->frequency() / kBlocksPerSecond + 1) * channels);
    const size_t count = ReadLooping(samples);
    // A short read marks the end. A sound that ends exactly with a block is found out by the next
    // call, which reads nothing and queues nothing.
    m_IsDrained = count < samples.size();
    if (count == 0) return;

    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, channels == 1 ? AL_FORMAT_MONO_FLOAT32 : AL_FORMAT_STEREO_FLOAT32, samples.data(),
                 ALsizei(count * sizeof(float)), m_Reader->frequency());
    alSourceQueueBuffers(m_Source, 1, &buffer);
    m_Blocks.push_back({buffer, count / channels});
}

size_t Voice::ReadLooping(std::span<float> samples) {
    size_t filled = m_Reader->Read(samples);
    // A sound shorter than the block is repeated within it as often as needed.
    while (m_Loops && filled < samples.size()) {
        m_Reader->Seek(0);
        const size_t count = m_Reader->Read(samples.subspan(filled));
        // Without this, a reader that has nothing even after the rewind would loop forever.
        if (count == 0) break;
        filled += count;
    }
    return filled;
}

int Voice::Query(int property) const {
    ALint value = 0;
    alGetSourcei(m_Source, property, &value);
    return value;
}

} // namespace Engine
