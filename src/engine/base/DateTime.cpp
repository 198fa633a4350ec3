/*
 * Keeps an instant as microseconds from 1970 in UTC and works out its calendar fields through
 * std::chrono whenever one is read. The zone offset lies beside that count and is added only for
 * display, so a change of zone leaves comparisons and differences alone. "Now" comes from one
 * process-wide clock behind a mutex, which can be held and moved on by hand. Instants built from
 * seconds or milliseconds, or by adding seconds, pass CheckRange before the integer arithmetic.
 */
#include "engine/base/DateTime.h"

#include "engine/base/Error.h"
#include "engine/base/Format.h"
#include "engine/base/Math.h"
#include "engine/base/Strings.h"

#include <chrono>
#include <ctime>
#include <mutex>

namespace Engine {

namespace {

namespace chrono = std::chrono;

constexpr int64_t kPerSecond = 1'000'000;
constexpr double kFirstSecond = -62'135'596'800; // 0001-01-01
constexpr double kLastSecond = 253'402'300'799;  // 9999-12-31

// "Now" is heldAt, or the system's time while that is empty, plus advancedSeconds. The mutex
// guards both.
struct Clock {
    std::mutex mutex;
    std::optional<int64_t> heldAt;
    double advancedSeconds = 0;
};

constinit Clock s_Clock;

int64_t SystemMicroseconds() {
    return chrono::duration_cast<chrono::microseconds>(chrono::system_clock::now().time_since_epoch()).count();
}

void CheckRange(double seconds) {
    // Written as a negation so that NaN, which fails both comparisons, is refused too. The largest
    // accepted value, about 2.5e11 seconds, gives 2.5e17 microseconds, which fits an int64_t.
    if (!(seconds >= kFirstSecond && seconds <= kLastSecond)) {
        Fail("{} seconds from 1970 is outside the calendar", seconds);
    }
}

chrono::sys_days DayOf(int64_t microseconds) {
    // Rounding down, not towards zero, keeps instants before 1970 on their own day: -1 microsecond
    // lies on 1969-12-31.
    return chrono::sys_days(chrono::floor<chrono::days>(chrono::microseconds(microseconds)));
}

chrono::hh_mm_ss<chrono::microseconds> TimeOf(int64_t microseconds) {
    return chrono::hh_mm_ss(chrono::microseconds(microseconds) - DayOf(microseconds).time_since_epoch());
}

std::string WriteField(const DateTime& date, int64_t microsecond, char letter, int length) {
    const auto padded = [length](int value) { return Strings::PadLeft(ToText(value), length, '0'); };
    switch (letter) {
    // A run of one or two letters shows the year within its century: 2024 gives "24" for "yy" and
    // "2024" for "yyyy".
    case 'y': return padded(length <= 2 ? date.year() % 100 : date.year());
    case 'M': return padded(date.month());
    case 'd': return padded(date.day());
    case 'H': return padded(date.hour());
    // Midnight and noon both show as 12: hour 0 gives 11 % 12 + 1 = 12, and hour 13 gives 24 % 12
    // + 1 = 1.
    case 'h': return padded((date.hour() + 11) % 12 + 1);
    case 'm': return padded(date.minute());
    case 's': return padded(date.second());
    // The fraction is cut, not rounded: 45678 microseconds is "045678", so "fff" gives "045". Runs
    // beyond six digits get zeros on the right.
    case 'f': return Strings::PadRight(ToText(microsecond, "D6").substr(0, length), length, '0');
    case 't': return std::string(date.hour() < 12 ? "AM" : "PM").substr(0, length);
    default: return std::string(length, letter);
    }
}

} // namespace

DateTime::DateTime(int64_t microseconds, int offsetSeconds)
    : m_Microseconds(microseconds), m_OffsetSeconds(offsetSeconds) {}

DateTime DateTime::now() {
    return utcNow().ToLocalTime();
}

DateTime DateTime::utcNow() {
    const std::lock_guard lock(s_Clock.mutex);
    return DateTime(s_Clock.heldAt.value_or(SystemMicroseconds()), 0).AddSeconds(s_Clock.advancedSeconds);
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
    CheckRange(double(seconds));
    return {seconds * kPerSecond, 0};
}

DateTime DateTime::FromUnixMilliseconds(int64_t milliseconds) {
    CheckRange(double(milliseconds) / 1000);
    return {milliseconds * 1000, 0};
}

void DateTime::AdvanceClock(double seconds) {
    const std::lock_guard lock(s_Clock.mutex);
    // This counts without a hold as well: "now" then runs ahead of the system's time by the sum,
    // until HoldClock(false) clears it.
    s_Clock.advancedSeconds += seconds;
}

void DateTime::HoldClock(bool held) {
    const std::lock_guard lock(s_Clock.mutex);
    if (!held) {
        s_Clock.heldAt.reset();
        s_Clock.advancedSeconds = 0;
    } else if (!s_Clock.heldAt) {
        // A second hold keeps the first moment. Earlier advances are not folded in here, because
        // utcNow adds them anyway.
        s_Clock.heldAt = SystemMicroseconds();
    }
}

int DateTime::year() const {
    return int(chrono::year_month_day(DayOf(ShownMicroseconds())).year());
}
int DateTime::month() const {
    return int(unsigned(chrono::year_month_day(DayOf(ShownMicroseconds())).month()));
}
int DateTime::day() const {
    return int(unsigned(chrono::year_month_day(DayOf(ShownMicroseconds())).day()));
}
int DateTime::hour() const {
    return int(TimeOf(ShownMicroseconds()).hours().count());
}
int DateTime::minute() const {
    return int(TimeOf(ShownMicroseconds()).minutes().count());
}
int DateTime::second() const {
    return int(TimeOf(ShownMicroseconds()).seconds().count());
}
int DateTime::millisecond() const {
    return int(TimeOf(ShownMicroseconds()).subseconds().count() / 1000);
}
int DateTime::dayOfWeek() const {
    return int(chrono::weekday(DayOf(ShownMicroseconds())).c_encoding());
}

int64_t DateTime::unixSeconds() const {
    // Rounds down before 1970 as well: -1 microsecond belongs to second -1, not to second 0.
    return chrono::floor<chrono::seconds>(chrono::microseconds(m_Microseconds)).count();
}

int64_t DateTime::unixMilliseconds() const {
    return chrono::floor<chrono::milliseconds>(chrono::microseconds(m_Microseconds)).count();
}

DateTime DateTime::ToLocalTime() const {
    const std::time_t seconds = unixSeconds();
    std::tm fields{};
    localtime_r(&seconds, &fields);
    // The offset is the one in force at this instant, not today's, so a July date may get another
    // offset than a January one.
    return {m_Microseconds, int(fields.tm_gmtoff)};
}

DateTime DateTime::ToUniversalTime() const {
    return {m_Microseconds, 0};
}

DateTime DateTime::AddSeconds(double seconds) const {
    CheckRange(double(unixSeconds()) + seconds);
    // Rounds to the nearest microsecond, where a plain conversion would cut 0.6 of one to nothing.
    return {m_Microseconds + Math::ToInt64(std::round(seconds * kPerSecond)), m_OffsetSeconds};
}

double DateTime::SecondsSince(const DateTime& earlier) const {
    return double(m_Microseconds - earlier.m_Microseconds) / kPerSecond;
}

std::string DateTime::ToString(const std::string& format) const {
    // Read without the zone offset, which is in whole seconds and so cannot change the fraction.
    const int64_t microsecond = TimeOf(m_Microseconds).subseconds().count();
    std::string text;
    for (size_t start = 0; start < format.size();) {
        if (format[start] == '\'') {
            // A quote without a partner copies the rest of the format; start then passes the end,
            // which stops the loop.
            const size_t end = std::min(format.find('\'', start + 1), format.size());
            text.append(format, start + 1, end - start - 1);
            start = end + 1;
        } else {
            const size_t end = std::min(format.find_first_not_of(format[start], start), format.size());
            text += WriteField(*this, microsecond, format[start], int(end - start));
            start = end;
        }
    }
    return text;
}

int64_t DateTime::ShownMicroseconds() const {
    return m_Microseconds + m_OffsetSeconds * kPerSecond;
}

} // namespace Engine
