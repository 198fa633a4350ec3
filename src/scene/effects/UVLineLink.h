#pragma once

#include "engine/scene/Behaviour.h"

/// Draws a line through points that are given one by one, with the line renderer of its object, which it adds when
/// there is none.
class UVLineLink : public Engine::Behaviour {
public:
    /// Lifts the points that are added from now on.
    STORED float yOffset = 0;

    void AddPos(float x, float y, float z) { m_Points.emplace_back(x, y + yOffset, z); }
    /// Shows the points added so far.
    void UpdateLinePos();
    void Clean();

private:
    void OnCreate() override;

    std::vector<Engine::Vector3> m_Points;
};
