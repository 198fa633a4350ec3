#pragma once

#include "engine/base/Markers.h"

#include <cstdint>
#include <string>

namespace Engine {

/// An instant, to the microsecond, with the zone offset in which its calendar fields are shown. Any thread may use it.
struct DateTime {
    /// 1970-01-01 00:00:00 UTC.
    DateTime() = default;

    static DateTime now();
    static DateTime utcNow();
    /// Shown in UTC. An instant outside the years 1 to 9999 throws.
    static DateTime FromUnixSeconds(int64_t seconds);
    static DateTime FromUnixMilliseconds(int64_t milliseconds);

    /// Moves "now" on. The stepped clock calls this each frame.
    HOST_ONLY static void AdvanceClock(double seconds);
    /// While the clock is held, "now" moves by AdvanceClock alone. Letting go returns to the system's time.
    HOST_ONLY static void HoldClock(bool held);

    int year() const;
    /// From 1.
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    int millisecond() const;
    /// 0 is Sunday.
    int dayOfWeek() const;
    int64_t unixSeconds() const;
    int64_t unixMilliseconds() const;
    int utcOffsetSeconds() const { return m_OffsetSeconds; }

    /// The same instant in the device's zone, with the offset that held then.
    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;
    /// Keeps the zone offset.
    DateTime AddSeconds(double seconds) const;
    double SecondsSince(const DateTime& earlier) const;

    /// Runs of y (year), M (month), d (day), H and h (hour of 24 and of 12), m (minute), s (second), f (fraction) and
    /// t (AM or PM) are fields, padded to the run's length. Other characters, and text in single quotes, are copied.
    std::string ToString(const std::string& format = "yyyy-MM-dd HH:mm:ss") const;

    bool operator==(const DateTime& other) const { return m_Microseconds == other.m_Microseconds; }
    bool operator<(const DateTime& other) const { return m_Microseconds < other.m_Microseconds; }
    bool operator<=(const DateTime& other) const { return m_Microseconds <= other.m_Microseconds; }

private:
    DateTime(int64_t microseconds, int offsetSeconds);
    int64_t ShownMicroseconds() const;

    int64_t m_Microseconds = 0;
    int m_OffsetSeconds = 0;
};

} // namespace Engine
