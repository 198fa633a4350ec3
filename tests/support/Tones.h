#pragma once

// Test sounds, and measures of what comes out. The test's folder needs engine/audio among those it uses.

#include "engine/audio/AudioOutput.h"
#include "engine/audio/Wave.h"
#include "tests/support/EngineFixture.h"

#include <cmath>
#include <numbers>

namespace Testing {

/// A WAV file of one channel that holds a sine wave.
inline std::string ToneFile(double hertz, double seconds, int frequency = 22050, double amplitude = 0.5) {
    std::vector<int16_t> samples(size_t(std::lround(seconds * frequency)));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = int16_t(32767 * amplitude * std::sin(2 * std::numbers::pi * hertz * double(i) / frequency));
    return std::string(Engine::AsText(Engine::Wave::Encode(samples, 1, frequency)));
}

/// The root of the mean square.
inline double Loudness(std::span<const float> samples) {
    double sum = 0;
    for (const float sample : samples) sum += double(sample) * sample;
    return samples.empty() ? 0 : std::sqrt(sum / double(samples.size()));
}

/// Of a plain tone, in hertz.
inline double Pitch(std::span<const float> samples, int frequency) {
    int rises = 0;
    for (size_t i = 1; i < samples.size(); ++i) rises += samples[i - 1] < 0 && samples[i] >= 0;
    return rises * double(frequency) / double(samples.size());
}

struct Heard {
    std::vector<float> left, right;

    double loudness() const { return std::hypot(Loudness(left), Loudness(right)); }
    double pitch() const { return Pitch(left, Engine::AudioOutput::kFrequency); }
};

/// What is mixed in that many frames, after one in which changes of volume settle.
inline Heard Listen(EngineFixture& fixture, int frames = 5) {
    Heard heard;
    fixture.Step();
    for (int frame = 0; frame < frames; ++frame) {
        fixture.Step();
        const std::vector<float> mixed = Engine::AudioOutput::mixedSamples();
        for (size_t i = 0; i < mixed.size(); ++i) (i % 2 ? heard.right : heard.left).push_back(mixed[i]);
    }
    return heard;
}

} // namespace Testing
