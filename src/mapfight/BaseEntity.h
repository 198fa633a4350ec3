#pragma once

#include "mapfight/MPObject.h"

namespace RUdar::Scene {

/// A map-fight object with a life: parked and hidden under "DeadEty" while dead, shown under "Entities" while alive.
class BaseEntity : public Mapfting::MPObject {
public:
    void Update(float deltaTime, float time) override;
    void Dead() override;
    void Live(bool lanuchUpdate) override;
    void Dispose() override;
    /// Before the object goes back to the scripts' own pool.
    virtual void LuaReset() {}
    /// The final release.
    virtual void CSClean() {}
};

} // namespace RUdar::Scene
