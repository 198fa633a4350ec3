/*
 * Mixes the engine's sound through OpenAL, on the machine's speaker or, failing that, on a
 * loopback device that renders into memory. AllowDevices sets a flag that counts when the first
 * Acquire makes the device; after that the device is shared through the engine-wide state. A task
 * in Phase::Present then renders one frame's worth of loopback sound into that state, and
 * mixedSamples gives a copy of it. With a speaker the task leaves the buffer empty.
 */
#include "engine/audio/AudioOutput.h"

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alext.h>

namespace Engine {
namespace {

constexpr int kMaxVoices = 512;
/// Less than a voice holds ready, so that a stalled frame runs none of them dry.
constexpr double kLongestMixSeconds = 1;

class Device {
public:
    explicit Device(bool trySpeaker) {
        if (trySpeaker && Open(alcOpenDevice(nullptr), {ALC_MONO_SOURCES, kMaxVoices, 0})) return;
        if (trySpeaker) Log::Info("There is no sound device, so nothing will be heard");
        m_IsInMemory = true;
        if (!Open(alcLoopbackOpenDeviceSOFT(nullptr),
                  {ALC_MONO_SOURCES, kMaxVoices, ALC_FREQUENCY, AudioOutput::kFrequency, ALC_FORMAT_CHANNELS_SOFT,
                   ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_HRTF_SOFT, ALC_FALSE,
                   ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE, 0}))
            Fail("cannot start the sound mixer");
    }
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    ~Device() {
        // The order matters: a context must not be current when it is destroyed, and a device
        // closes only once its contexts are gone.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(m_Context);
        alcCloseDevice(m_Device);
    }

    void MixIntoMemory(double seconds, std::vector<float>& samples) {
        if (!m_IsInMemory) return;
        // The fraction is carried over, so rounding does not add up to drift. At 1/128 s,
        // 344.53125 frames are due: 345 are rendered and -0.46875 is kept, so the next call has
        // 344.0625 due and renders 344.
        m_FramesDue += seconds * AudioOutput::kFrequency;
        const auto frames = int(std::lround(m_FramesDue));
        m_FramesDue -= frames;
        // Two floats for each frame, left and right. With no frame due this empties the buffer, so
        // the last mix is not taken for new sound.
        samples.resize(size_t(std::max(frames, 0)) * 2);
        if (frames > 0) alcRenderSamplesSOFT(m_Device, samples.data(), frames);
    }

private:
    bool Open(ALCdevice* device, std::initializer_list<ALCint> attributes) {
        if (!device) return false;
        // OpenAL reads the attributes as a plain array, so each list passed in must end with 0.
        m_Context = alcCreateContext(device, attributes.begin());
        if (!m_Context) {
            // Closed here because m_Device is not yet set, which leaves the constructor free to
            // try another device.
            alcCloseDevice(device);
            return false;
        }
        m_Device = device;
        alcMakeContextCurrent(m_Context);
        // Sources work out their own roll-off, since they blend it with plain sound.
        alDistanceModel(AL_NONE);
        return true;
    }

    ALCdevice* m_Device = nullptr;
    ALCcontext* m_Context = nullptr;
    bool m_IsInMemory = false;
    double m_FramesDue = 0;
};

struct State {
    bool allowsDevices = false;
    std::shared_ptr<Device> device;
    std::vector<float> mixed;
};
EngineStatic<State> s_State;

void Mix() {
    State* state = s_State.IfMade();
    if (state && state->device)
        state->device->MixIntoMemory(std::min<double>(Time::unscaledDeltaTime(), kLongestMixSeconds), state->mixed);
}
const FrameTask s_Mix(Phase::Present, &Mix, AudioOutput::kMixOrder);

} // namespace

void AudioOutput::AllowDevices() {
    s_State->allowsDevices = true;
}

bool AudioOutput::allowsDevices() {
    return s_State->allowsDevices;
}

std::vector<float> AudioOutput::mixedSamples() {
    return s_State->mixed;
}

std::shared_ptr<void> AudioOutput::Acquire() {
    if (!s_State->device) s_State->device = std::make_shared<Device>(s_State->allowsDevices);
    return s_State->device;
}

} // namespace Engine
