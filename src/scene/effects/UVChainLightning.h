#pragma once

#include "engine/scene/Behaviour.h"

/// Draws a jagged bolt between two points with the line renderer of its object, which it adds when there is none.
class UVChainLightning : public Engine::Behaviour {
public:
    /// A segment is split, up to 16 times, until its range falls below this. With 0 or less the bolt is straight.
    STORED float detail = 1;
    /// The range by which the first split strays on each axis; it halves with each further one.
    STORED float displacement = 2;
    /// Lifts both ends.
    STORED float yOffset = 0;

    /// Each call gives another bolt. Its points run from the end to the start.
    void UpdateLinePos(float startx, float starty, float startz, float endx, float endy, float endz);
    void Clean();

private:
    void OnCreate() override;

    /// Appends the points from `from` on, without `to`.
    void Subdivide(Engine::Vector3 from, Engine::Vector3 to, float range, int splitsLeft);

    std::vector<Engine::Vector3> m_Points;
};
