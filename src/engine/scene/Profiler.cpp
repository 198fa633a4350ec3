/*
 * Gathers phase times, nested sample times and marker counts for the current frame and appends
 * them as one JSON line per frame to a file. One heap-allocated Recording holds all of this
 * between StartRecording and StopRecording, and its mere presence is what switches the other calls
 * on. They add to running totals, which FinishFrame writes and clears. ProfilingRecorder ties a
 * recording to the time a component is enabled. The shared pointer has no lock, so the calls
 * belong on one thread.
 */
#include "engine/scene/Profiler.h"

#include "engine/base/DateTime.h"
#include "engine/base/Files.h"
#include "engine/base/Folders.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"

#include <array>
#include <fstream>
#include <map>

namespace Engine {
namespace {

/// Lines are written out in batches of this many frames.
constexpr int kFramesPerFlush = 60;

// AddPhaseTime uses the number of a Phase as the index here, so a new phase needs its name at the
// same position. The assert below notices a differing count, but not two names in the wrong order.
constexpr std::array kPhaseNames{"Input",       "Messages",   "FixedUpdate",     "Triggers",     "Start",
                                 "Update",      "Routines",   "Tweens",          "Timeline",     "Animation",
                                 "Constraints", "LateUpdate", "LateConstraints", "Particles",    "CullingGroups",
                                 "Interface",   "Cameras",    "OverlayCanvases", "ImmediateGui", "EndOfFrame",
                                 "Present",     "Destruction"};
static_assert(kPhaseNames.size() == size_t(Phase::Destruction) + 1);

using Clock = std::chrono::steady_clock;

struct Recording {
    std::ofstream file;
    int unflushed = 0;
    std::array<Clock::duration, kPhaseNames.size()> phases{};
    std::map<std::string, Clock::duration, std::less<>> samples;
    std::map<std::string, int, std::less<>> markers;
    // A stack: EndSample closes the last entry, and FinishFrame drops whatever is left.
    std::vector<std::pair<std::string, Clock::time_point>> open;
};

/// Null while nothing records, which is the one test of each call.
Recording* s_Recording = nullptr;

double Milliseconds(Clock::duration time) {
    return std::chrono::duration<double, std::milli>(time).count();
}

// Every phase is written, at 0 if it took no time, but only the samples and markers that occurred
// in the frame. The totals are cleared at the end, while the stream and its flush count carry on.
void WriteFrame(Recording& recording) {
    Json phases = Json(Json::Object());
    for (size_t phase = 0; phase < kPhaseNames.size(); ++phase)
        phases.Set(kPhaseNames[phase], Milliseconds(recording.phases[phase]));
    Json samples = Json(Json::Object());
    for (const auto& [name, time] : recording.samples) samples.Set(name, Milliseconds(time));
    Json markers = Json(Json::Object());
    for (const auto& [name, count] : recording.markers) markers.Set(name, count);
    Json line = Json(Json::Object());
    line.Set("frame", Time::frameCount());
    line.Set("deltaTime", Time::unscaledDeltaTime());
    line.Set("phases", std::move(phases));
    line.Set("samples", std::move(samples));
    line.Set("markers", std::move(markers));
    recording.file << line.Dump() << '\n';
    if (++recording.unflushed >= kFramesPerFlush) {
        recording.file.flush();
        recording.unflushed = 0;
    }
    recording.phases = {};
    recording.samples.clear();
    recording.markers.clear();
}

// The recording is held by a raw pointer that no destructor frees, so this task flushes and closes
// one that still runs at shutdown.
const ShutdownTask s_StopAtShutdown(ShutdownStage::Host, &Profiler::StopRecording);

} // namespace

void Profiler::Marker(const std::string& name) {
    if (!s_Recording) return;
    // Looking first means that the name is copied only for its first event in the frame.
    const auto found = s_Recording->markers.find(name);
    if (found != s_Recording->markers.end()) {
        ++found->second;
    } else {
        s_Recording->markers.emplace(name, 1);
    }
}

void Profiler::BeginSample(const std::string& name) {
    if (!s_Recording) return;
    s_Recording->open.emplace_back(name, Clock::now());
}

void Profiler::EndSample() {
    if (!s_Recording) return;
    if (s_Recording->open.empty()) return Log::Error("Profiler.EndSample: no sample has begun");
    const auto [name, start] = std::move(s_Recording->open.back());
    s_Recording->open.pop_back();
    // Time is inclusive: an outer sample of 5 ms around an inner one of 2 ms adds 5 and 2 to their
    // names. A new name starts from zero, and repeated samples of one name add up.
    s_Recording->samples[name] += Clock::now() - start;
}

bool Profiler::isRecording() {
    return s_Recording != nullptr;
}

bool Profiler::StartRecording(const std::string& path) {
    if (s_Recording) return false;
    Files::CreateFolder(Paths::Folder(path));
    // Stays local until the file is open, so a failure leaves nothing recording.
    auto recording = std::make_unique<Recording>();
    recording->file.open(path, std::ios::app);
    if (!recording->file) {
        Log::Error("Profiler: cannot write \"{0}\"", path);
        return false;
    }
    s_Recording = recording.release();
    return true;
}

void Profiler::StopRecording() {
    if (!s_Recording) return;
    s_Recording->file.flush();
    // Figures gathered since the last FinishFrame are dropped, because only whole frames are
    // written.
    delete std::exchange(s_Recording, nullptr);
}

void Profiler::AddPhaseTime(int phase, Clock::duration time) {
    // Adds rather than assigns, so a phase timed twice in a frame, at 2 ms and 3 ms, is written as
    // 5. A number outside the table is ignored.
    if (s_Recording && phase >= 0 && size_t(phase) < kPhaseNames.size()) s_Recording->phases[size_t(phase)] += time;
}

void Profiler::FinishFrame() {
    if (!s_Recording) return;
    // Samples cannot span frames. Those still open are dropped without adding their time, and the
    // log names only the innermost.
    if (!s_Recording->open.empty()) {
        Log::Error("Profiler: the sample \"{0}\" did not end in its frame", s_Recording->open.back().first);
        s_Recording->open.clear();
    }
    WriteFrame(*s_Recording);
}

void ProfilingRecorder::OnEnable() {
    const std::string path =
        Paths::Join(Folders::storage(), "profiling/" + DateTime::now().ToString("yyyyMMddHHmmss") + ".jsonl");
    // The path is kept only if this recorder began the recording, which is how OnDisable knows
    // whether it may stop it.
    if (Profiler::StartRecording(path)) m_Path = path;
}

void ProfilingRecorder::OnDisable() {
    if (m_Path.empty()) return;
    Profiler::StopRecording();
    m_Path.clear();
}

} // namespace Engine
