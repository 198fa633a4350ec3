#pragma once

#include "engine/scene/Behaviour.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

/// Named counts and timings of each frame, for the profiling recorder. While nothing records, each call costs one test.
class Profiler {
public:
    /// Counts one event of that name in this frame.
    static void Marker(const std::string& name);
    /// Adds the time until the matching EndSample to that name for this frame. Samples nest.
    static void BeginSample(const std::string& name);
    /// Ends the latest sample that is open; one with none open is a mistake, which is logged.
    static void EndSample();
    static bool isRecording();

    /// A sample for as long as it lives.
    struct HOST_ONLY Scope {
        explicit Scope(const std::string& name) { BeginSample(name); }
        ~Scope() { EndSample(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

    /// Starts writing one JSON line per frame to the file; false, and nothing changes, while a recording runs.
    HOST_ONLY static bool StartRecording(const std::string& path);
    HOST_ONLY static void StopRecording();
    /// For the frame: the time of one of its phases.
    HOST_ONLY static void AddPhaseTime(int phase, std::chrono::steady_clock::duration time);
    /// For the frame: writes what the frame that has just ended counted.
    HOST_ONLY static void FinishFrame();
};

/// Records the profiler's figures while it is enabled, to "profiling/" + the local time + ".jsonl" under the storage
/// folder. While another recorder records, it leaves that recording alone.
class ProfilingRecorder : public Behaviour {
public:
    /// The file it writes; empty while it does not record.
    const std::string& path() const { return m_Path; }

private:
    void OnEnable() override;
    void OnDisable() override;

    std::string m_Path;
};

} // namespace Engine
