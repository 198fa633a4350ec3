#pragma once

#include "engine/base/Vector3.h"

#include <vector>

namespace BigWorld {

/// Collects the positions of a jump, and adds them to the curve library as a path over a progress from 0 to 1.
class HOST_ONLY FlightRecorder {
public:
    void Clear() { m_Samples.clear(); }
    void Add(const Engine::Vector3& position, float deltaTime);
    /// The path ends at `end`, whatever the last position was. A flight that took no time is dropped.
    void RecordCurve(const Engine::Vector3& end);

private:
    struct Sample {
        Engine::Vector3 position;
        float time;
    };

    std::vector<Sample> m_Samples;
};

} // namespace BigWorld
