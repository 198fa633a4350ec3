/*
 * Stores a flight as positions with running times, then turns them into three axis curves keyed by
 * each time divided by the last.
 */
#include "world/movement/FlightRecorder.h"

#include "core/XLogger.h"
#include "motion/SportLibrary.h"

using namespace Engine;

namespace BigWorld {

void FlightRecorder::Add(const Vector3& position, float deltaTime) {
    m_Samples.push_back({position, (m_Samples.empty() ? 0 : m_Samples.back().time) + deltaTime});
}

void FlightRecorder::RecordCurve(const Vector3& end) {
    std::vector<Sample> samples = std::exchange(m_Samples, {});
    // The division below needs a positive total time. With samples at 0.5 and 2 seconds the keys
    // are 0.25 and 1.
    if (samples.empty() || samples.back().time <= 0) return;
    const Ref<SportLibrary> library = SportLibrary::GetCurvelibrary();
    if (!library) return XLogger::ERROR_Format("GMEntity_Move_Jump AnimationCurveGen 曲线运动库不存在！");

    samples.back().position = end;
    Curve x, y, z;
    for (const auto& [position, time] : samples) {
        const float progress = time / samples.back().time;
        x.AddKey(progress, position.x);
        y.AddKey(progress, position.y);
        z.AddKey(progress, position.z);
    }
    library->AddCurve(x, y, z);
}

} // namespace BigWorld
