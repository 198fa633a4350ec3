/*
 * Stores the state blend after each step in a queue and puts the machine back to any moment
 * between the first and last frame. StartRecording lays down the first frame, Record appends to
 * it, and Seek finds the frame before the playback time and replays the rest of the way. Frames
 * hold good only for the run in which they were made.
 */
#include "engine/animation/AnimatorRecorder.h"

#include "engine/animation/StateMachine.h"

namespace Engine {
namespace {

constexpr int kMostFrames = 10'000;

} // namespace

void AnimatorRecorder::StartRecording(int frameCount) {
    // Read before the frames go: once old frames have been dropped, the first one's elapsed is
    // above 0 and counts towards the start time.
    m_Origin = recorderStartTime();
    m_Frames.clear();
    m_Mode = Mode::Off;
    if (!m_Machine.Prepare()) return;
    m_Mode = Mode::Recording;
    m_Capacity = frameCount > 0 ? std::min(frameCount, kMostFrames) : kMostFrames;
    m_Run = m_Machine.run();
    m_Frames.push_back({0, 0, m_Machine.blend()});
}

void AnimatorRecorder::StopRecording() {
    if (isRecording()) m_Mode = Mode::Off;
}

void AnimatorRecorder::StartPlayback() {
    DropIfStale();
    if (m_Frames.empty()) return;
    m_Mode = Mode::PlayingBack;
    m_PlaybackTime = recorderStartTime();
}

void AnimatorRecorder::StopPlayback() {
    if (isPlayingBack()) m_Mode = Mode::Off;
}

float AnimatorRecorder::recorderStartTime() const {
    return static_cast<float>(m_Origin + (m_Frames.empty() ? 0 : m_Frames.front().elapsed));
}

void AnimatorRecorder::set_recorderStartTime(float value) {
    if (std::isfinite(value)) m_Origin = value - (m_Frames.empty() ? 0 : m_Frames.front().elapsed);
}

float AnimatorRecorder::recorderStopTime() const {
    return m_Frames.empty() ? -1 : static_cast<float>(m_Origin + m_Frames.back().elapsed);
}

void AnimatorRecorder::Record(float seconds, float speed) {
    if (!isRecording()) return;
    // Elapsed never decreases, which the binary search in Seek needs.
    m_Frames.push_back({m_Frames.back().elapsed + std::abs(seconds), speed, m_Machine.blend()});
    if (m_Frames.size() > m_Capacity) m_Frames.pop_front();
}

void AnimatorRecorder::Seek() {
    const double elapsed = m_PlaybackTime - m_Origin;
    const auto next = std::ranges::upper_bound(m_Frames, elapsed, {}, &Frame::elapsed);
    if (next == m_Frames.begin()) return m_Machine.set_blend(next->blend);

    const Frame& frame = *std::prev(next);
    StateBlend blend = frame.blend;
    if (next != m_Frames.end()) {
        // The speed is the next frame's, since a frame keeps that of the step leading to it. With
        // frames at 0.1 and 0.3 and speed 2, seeking 0.2 advances a copy of the first blend by
        // 0.2.
        m_Machine.AdvanceBlend(blend, static_cast<float>(elapsed - frame.elapsed) * next->speed, nullptr);
    }
    m_Machine.set_blend(blend);
}

void AnimatorRecorder::DropIfStale() {
    if (m_Run == m_Machine.run() || m_Frames.empty()) return;
    m_Origin = recorderStartTime();
    m_Frames.clear();
    m_Mode = Mode::Off;
}

} // namespace Engine
