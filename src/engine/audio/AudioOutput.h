#pragma once

#include "engine/base/Markers.h"

#include <memory>
#include <vector>

namespace Engine {

/// Where all sound goes. Unless a device is asked for and found, it is mixed into memory on the engine's unscaled
/// clock, so that sounds end on time and can be measured.
class AudioOutput {
public:
    /// Of the mix in memory, which has two channels.
    static constexpr int kFrequency = 44100;

    /// Lets the speaker and the microphone be the machine's own, until shut-down. Call it before the first sound.
    HOST_ONLY static void AllowDevices();
    static bool allowsDevices();

    /// What the latest frame has mixed into memory, left and right by turns. Empty before the first sound, and when
    /// a device plays.
    static std::vector<float> mixedSamples();

    /// Opens the output on first use; it stays open while the result is held.
    HOST_ONLY static std::shared_ptr<void> Acquire();
    /// The order, within Phase::Present, of the task that mixes. What feeds voices runs before it.
    HOST_ONLY static constexpr int kMixOrder = 10;
};

} // namespace Engine
