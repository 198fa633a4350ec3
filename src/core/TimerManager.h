#pragma once

#include "engine/base/Map.h"
#include "engine/scene/Behaviour.h"

/// Timers counted in frames or real seconds, and a home for routines that outlive screens and scenes. Both live on one
/// hidden object, made on first use. Timers join and leave at the start of a pass, so a timer that is deleted during a
/// pass can still tick in it. A failing callback ends that frame's pass.
class TimerManager : public Engine::Behaviour {
public:
    using Tick = Engine::Callback<void()>;

    class Timer : public Engine::Counted {
    public:
        enum class TimerType { NORM, FRAME };

        HOST_ONLY Timer(int tid, TimerType type, Tick tick, float interval, int durationCount, float delay,
                        bool runback);

        /// A label for people; it does not affect ticking.
        std::string name;

        int tid() const { return m_Tid; }
        float delay() const { return m_Delay; }
        float interval() const { return m_Interval; }
        int durationCount() const { return m_DurationCount; }
        TimerType type() const { return m_TType; }
        /// Whether it has ended.
        bool isDestory() const { return m_IsDestory; }

        /// Starts the delay again from now. The ticks fired so far still count.
        Ref<Timer> ResetStart();
        /// Drops the callback.
        void Clear() { m_Tick = nullptr; }

    private:
        friend class TimerManager;

        /// Whether a tick is due, which is then counted.
        bool Advance();
        bool AdvanceFrames();
        bool AdvanceRealTime();
        bool HasReachedItsCount() const { return m_DurationCount > 0 && m_CurrentCount >= m_DurationCount; }

        int m_Tid;
        TimerType m_TType;
        Tick m_Tick;
        float m_Interval;
        int m_DurationCount;
        float m_Delay;
        bool m_RunBackground;
        int m_CurrentCount = 0;
        int64_t m_NextFrame = -1;
        double m_NextTime = -1;
        double m_StartTime = 0;
        bool m_IsDestory = false;
    };

    /// Both give the timer's id, or -1 while the engine shuts down. A `durationCount` of 0 or less never ends.
    /// A frame timer first ticks after `delay` frames.
    static int AddFrame(Tick tick, float interval = 1, int durationCount = 1, float delay = 0, bool runback = false);
    /// A real-time timer first ticks after `delay`, or after one interval when that is 0; late ticks do not catch up.
    /// With `runback` it also ends once its whole span has passed, as after a pause.
    static int AddTimer(Tick tick, float interval = 1, int durationCount = 1, float delay = 0, bool runback = false);
    /// Unknown ids are ignored.
    static void DelTimer(int id);
    static void SetTimerName(int id, const std::string& name);
    /// Gives the id, or -1 for a timer that is not running.
    static int ResetStart(int id);
    /// A snapshot of the running timers.
    PROPERTY static Ref<Engine::Map<int, Ref<Timer>>> AllTimer();

    static Engine::RoutineHandle AddRoutine(Engine::Routine routine);
    static void DelRoutine(const std::optional<Engine::RoutineHandle>& handle);

private:
    static Ref<TimerManager> Host();
    static int Add(Timer::TimerType type, Tick tick, float interval, int durationCount, float delay, bool runback);

    void OnUpdate() override;
    void OnDestroy() override;
};
