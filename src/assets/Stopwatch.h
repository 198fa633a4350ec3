#pragma once

#include "engine/base/Ref.h"

#include <optional>

namespace AssetManagement {

/// Measures the engine's real time, for transfer rates.
class Stopwatch : public Engine::Counted {
public:
    static Ref<Stopwatch> StartNew();

    void Start();
    void Stop();
    void Restart();

    double elapsedSeconds() const;
    /// `amount` for each elapsed second, truncated; 0 before any time has passed.
    int64_t PerSecond(int64_t amount) const;

private:
    double m_Earlier = 0;
    std::optional<double> m_StartedAt;
};

} // namespace AssetManagement
