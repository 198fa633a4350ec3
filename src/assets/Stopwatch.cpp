/*
 * Adds up time over several runs: m_Earlier holds the seconds of finished runs, and m_StartedAt is
 * set only during a run.
 */
#include "assets/Stopwatch.h"

#include "engine/base/Math.h"
#include "engine/scene/Time.h"

namespace AssetManagement {

using namespace Engine;

Ref<Stopwatch> Stopwatch::StartNew() {
    const Ref<Stopwatch> stopwatch = New<Stopwatch>();
    stopwatch->Start();
    return stopwatch;
}

void Stopwatch::Start() {
    // A second start during a run keeps the first moment, so no time is lost.
    if (!m_StartedAt) m_StartedAt = Time::preciseRealtime();
}

void Stopwatch::Stop() {
    // This must precede the reset, which would drop the current run.
    m_Earlier = elapsedSeconds();
    m_StartedAt.reset();
}

void Stopwatch::Restart() {
    m_Earlier = 0;
    m_StartedAt = Time::preciseRealtime();
}

double Stopwatch::elapsedSeconds() const {
    return m_Earlier + (m_StartedAt ? Time::preciseRealtime() - *m_StartedAt : 0);
}

int64_t Stopwatch::PerSecond(int64_t amount) const {
    const double seconds = elapsedSeconds();
    return seconds > 0 ? Math::ToInt64(double(amount) / seconds) : 0;
}

} // namespace AssetManagement
