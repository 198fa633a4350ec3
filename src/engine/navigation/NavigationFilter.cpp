/*
 * Prices areas for path searches; a stored 0 means that the area's usual cost from NavigationAreas
 * holds.
 */
#include "engine/navigation/NavigationFilter.h"

#include "engine/base/Error.h"

#include <cmath>

namespace Engine {

float NavigationFilter::GetAreaCost(int area) const {
    return NavigationAreas::IsArea(area) && m_Costs[area] > 0 ? m_Costs[area] : NavigationAreas::CostOf(area);
}

void NavigationFilter::SetAreaCost(int area, float cost) {
    // Written as a negation so that NaN, which fails the comparison, is refused too.
    if (!(cost > 0 && std::isfinite(cost))) Fail("a navigation area cannot cost {}", cost);
    if (NavigationAreas::IsArea(area)) m_Costs[area] = cost;
}

} // namespace Engine
