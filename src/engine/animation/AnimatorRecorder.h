#pragma once

#include "engine/animation/StateBlend.h"

#include <deque>

namespace Engine {

class StateMachine;

/// Remembers where an animator was after each step, so that the stretch can be scrubbed afterwards. Times are the sums
/// of the steps' seconds, counted from `recorderStartTime`.
class AnimatorRecorder {
public:
    /// Drops the last recording and takes the present position as the first frame. Only the latest `frameCount` frames
    /// are kept; 0 or less keeps as many as the recorder can (10,000).
    void StartRecording(int frameCount);
    void StopRecording();
    /// From now on the animator shows the recording at `playbackTime`, takes no transitions and fires no events. Does
    /// nothing without a recording.
    void StartPlayback();
    /// The animator goes on from the position last shown.
    void StopPlayback();

    bool isRecording() const { return m_Mode == Mode::Recording; }
    bool isPlayingBack() const { return m_Mode == Mode::PlayingBack; }
    /// The time of the first frame. Writing it moves the whole recording.
    float recorderStartTime() const;
    void set_recorderStartTime(float value);
    /// The time of the last frame; -1 without a recording.
    float recorderStopTime() const;
    /// Shown at the animator's next step, clamped to the recording.
    float playbackTime() const { return m_PlaybackTime; }
    void set_playbackTime(float value) { m_PlaybackTime = value; }

private:
    friend class Animator;

    enum class Mode { Off, Recording, PlayingBack };
    struct Frame {
        /// Seconds since the recording began.
        double elapsed;
        /// The animator's speed in the step that led here.
        float speed;
        StateBlend blend;
    };

    explicit AnimatorRecorder(StateMachine& machine) : m_Machine(machine) {}

    void Record(float seconds, float speed);
    /// Moves the state machine to the playback time.
    void Seek();
    /// Drops the recording if the state machine has restarted since it was made.
    void DropIfStale();

    StateMachine& m_Machine;
    // Every step reads the mode and the run, and the frames only while there is a recording.
    Mode m_Mode = Mode::Off;
    int m_Run = 0;
    std::deque<Frame> m_Frames;
    size_t m_Capacity = 0;
    double m_Origin = 0;
    float m_PlaybackTime = 0;
};

} // namespace Engine
