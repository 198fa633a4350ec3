#pragma once

#include "engine/audio/AudioClip.h"

namespace Engine {

/// Records one channel from one device at a time. Where the machine's devices are not allowed (see AudioOutput), the
/// only microphone is "microphone.wav" in the data folder, if that exists: it is heard from its beginning in each
/// recording, on the engine's unscaled clock, and is followed by silence.
class Microphone {
public:
    /// The default one first.
    static std::vector<std::string> devices();

    /// Ends any recording and begins another, into a new clip that fills as the frames go by. An empty name is the
    /// default device. Gives none, with a warning, when the device cannot be opened.
    static Ref<AudioClip> Start(const std::string& device, int seconds, int frequency);
    static void End();

    /// False once the clip is full.
    static bool isRecording();
    /// The samples recorded so far: the clip's whole length once it is full, and 0 after End.
    static int position();
};

} // namespace Engine
