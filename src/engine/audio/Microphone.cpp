/*
 * Records sound into a clip a frame at a time, from an OpenAL capture device or from a WAV file in
 * the data folder. Start ends the old recording, makes the clip and opens a capture; a task in
 * Phase::Input then takes what has arrived, writes it at the current position and moves that on.
 * When the clip is full the capture is released, but the clip and position stay until End or
 * another Start.
 */
#include "engine/audio/Microphone.h"

#include "engine/audio/AudioOutput.h"
#include "engine/audio/SoundDecoder.h"
#include "engine/base/Files.h"
#include "engine/base/Folders.h"
#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"

#include <AL/al.h>
#include <AL/alc.h>

namespace Engine {
namespace {

constexpr const char* kStandInFile = "microphone.wav";

std::string StandInPath() {
    return Paths::Join(Folders::data(), kStandInFile);
}

class Capture {
public:
    virtual ~Capture() = default;
    /// What has arrived since the last frame, but no more than `room` samples.
    virtual std::vector<float> Take(int room) = 0;
};

class DeviceCapture final : public Capture {
public:
    explicit DeviceCapture(ALCdevice* device) : m_Device(device) { alcCaptureStart(m_Device); }
    ~DeviceCapture() override {
        alcCaptureStop(m_Device);
        alcCaptureCloseDevice(m_Device);
    }

    std::vector<float> Take(int room) override {
        ALCint waiting = 0;
        alcGetIntegerv(m_Device, ALC_CAPTURE_SAMPLES, 1, &waiting);
        // OpenAL refuses a request for more samples than are waiting. Those beyond the room stay
        // in the device.
        std::vector<int16_t> whole(size_t(std::clamp(waiting, 0, room)));
        if (!whole.empty()) alcCaptureSamples(m_Device, whole.data(), ALCsizei(whole.size()));
        std::vector<float> samples;
        // Maps 16 bits to the range from -1 up to just under 1: -32768 gives -1 and 16384 gives
        // 0.5.
        for (const int16_t sample : whole) samples.push_back(float(sample) / 32768);
        return samples;
    }

private:
    ALCdevice* m_Device;
};

class FileCapture final : public Capture {
public:
    // Decoded to one channel at the clip's own frequency, so the samples go into it unchanged.
    explicit FileCapture(int frequency) : m_Sound({.name = StandInPath()}, 1, frequency) {}

    std::vector<float> Take(int room) override {
        // The rounding error is carried to the next frame. At 8000 Hz and 1/128 s, 62.5 samples
        // are due: 63 are taken and -0.5 is kept, so the next frame takes 62.
        m_SamplesDue += double(Time::unscaledDeltaTime()) * m_Sound.frequency();
        const int count = std::clamp(Math::ToInt(std::round(m_SamplesDue)), 0, room);
        m_SamplesDue -= count;
        // Filled with zeros first, because Read leaves the rest untouched once the file has ended;
        // that is the silence after it.
        std::vector<float> samples(size_t(count), 0.0f);
        m_Sound.Read(samples);
        return samples;
    }

private:
    SoundDecoder m_Sound;
    double m_SamplesDue = 0;
};

std::unique_ptr<Capture> OpenCapture(const std::string& name, const AudioClip& clip) {
    if (!AudioOutput::allowsDevices())
        return Files::Exists(StandInPath()) ? std::make_unique<FileCapture>(clip.frequency()) : nullptr;
    // The device's buffer is as long as the whole clip, so a slow frame does not lose samples the
    // clip still has room for.
    ALCdevice* device = alcCaptureOpenDevice(name.empty() ? nullptr : name.c_str(), ALCuint(clip.frequency()),
                                             AL_FORMAT_MONO16, clip.samples());
    return device ? std::make_unique<DeviceCapture>(device) : nullptr;
}

struct Recording {
    std::unique_ptr<Capture> capture;
    Ref<AudioClip> clip;
    int position = 0;
};
EngineStatic<Recording> s_Recording;

void Collect() {
    Recording* recording = s_Recording.IfMade();
    if (!recording || !recording->capture) return;
    // Without its clip the recording ends altogether, which releases the device.
    if (!recording->clip) return Microphone::End();
    const std::vector<float> samples = recording->capture->Take(recording->clip->samples() - recording->position);
    recording->clip->SetData(samples, recording->position);
    recording->position += int(samples.size());
    // Only the capture goes, so isRecording() turns false while position() still gives the full
    // length.
    if (recording->position == recording->clip->samples()) recording->capture.reset();
}
const FrameTask s_Collect(Phase::Input, &Collect);

} // namespace

std::vector<std::string> Microphone::devices() {
    std::vector<std::string> names;
    if (!AudioOutput::allowsDevices()) {
        if (Files::Exists(StandInPath())) names.push_back(kStandInFile);
        return names;
    }
    // The names lie one after another, each ended by a zero, with an empty name after the last. A
    // name of 5 characters is stepped over by 6.
    for (const char* name = alcGetString(nullptr, ALC_CAPTURE_DEVICE_SPECIFIER); name && *name;
         name += names.back().size() + 1)
        names.push_back(name);
    return names;
}

Ref<AudioClip> Microphone::Start(const std::string& device, int seconds, int frequency) {
    // Closes the old device before one is opened, as it may be the same one. If opening fails,
    // nothing is recording.
    End();
    // Multiplied as double, since a product such as 60000 s at 48000 Hz is too large for an int.
    const Ref<AudioClip> clip = New<AudioClip>("Microphone", Math::ToInt(double(seconds) * frequency), 1, frequency);
    std::unique_ptr<Capture> capture = OpenCapture(device, *clip);
    if (!capture) {
        Log::Warning("The microphone \"{0}\" cannot be opened", device);
        return nullptr;
    }
    *s_Recording = {std::move(capture), clip};
    return clip;
}

// Replacing the state destroys the capture, which stops and closes a device, and sets the position
// back to 0.
void Microphone::End() {
    *s_Recording = {};
}

bool Microphone::isRecording() {
    return s_Recording->capture != nullptr;
}

int Microphone::position() {
    return s_Recording->position;
}

} // namespace Engine
