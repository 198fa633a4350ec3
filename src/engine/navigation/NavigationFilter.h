#pragma once

#include "engine/navigation/NavigationAreas.h"

#include <array>

namespace Engine {

/// The areas that a path may cross, and what each costs it.
class NavigationFilter {
public:
    explicit NavigationFilter(int areaMask = NavigationAreas::kAll) : areaMask(areaMask) {}

    int areaMask;

    float GetAreaCost(int area) const;
    /// Throws unless the cost is positive and finite. The -1 of an unknown area name changes nothing.
    void SetAreaCost(int area, float cost);

private:
    /// 0 where the area's usual cost holds.
    std::array<float, NavigationAreas::kMostAreas> m_Costs{};
};

} // namespace Engine
