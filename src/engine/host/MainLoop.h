#pragma once

#include "engine/base/Markers.h"

namespace Engine {

struct HOST_ONLY LoopOptions {
    /// When above 0, each frame advances every clock by this many seconds, and the loop does not wait for the wall
    /// clock ...
    double fixedStep = 0;
    /// ... unless this is above 0 too: then the clocks run at most this many times as fast as it.
    double speed = 0;
    /// When above 0, the loop ends after this many frames.
    int frames = 0;
    /// The pace while Time::targetFrameRate sets none.
    int displayFrameRate = 60;
};

/// Runs frames at their pace until the application quits.
class HOST_ONLY MainLoop {
public:
    /// Applies the clock options, and makes SIGINT and SIGTERM quit, interrupting a script that is running; a second
    /// signal kills. Create it before the first
    /// object, so that everything sees the same clocks.
    explicit MainLoop(const LoopOptions& options);
    MainLoop(const MainLoop&) = delete;
    MainLoop& operator=(const MainLoop&) = delete;
    ~MainLoop();

    /// Returns the exit code after the quit hooks have run. The engine is still whole then: the caller shuts it down.
    int Run();

private:
    double SecondsPerFrame() const;

    LoopOptions m_Options;
};

} // namespace Engine
