#pragma once

#include <string>

namespace Engine {

/// The kinds of ground that a navigation mesh tells apart, from the built-in "navigation-areas.json". An area mask has
/// the bit of each area's index, and -1 stands for all.
class NavigationAreas {
public:
    static constexpr int kMostAreas = 16;
    static constexpr int kAll = -1;
    static constexpr int kWalkable = 0;
    /// Ground of this area is left out of the mesh.
    static constexpr int kNotWalkable = 1;

    /// -1 for a name that is not in the table.
    static int Find(const std::string& name);
    /// The mask of one area. Any number is taken modulo 32, so -1 gives a bit that no ground has.
    static constexpr int Bit(int area) { return static_cast<int>(1u << (area & 31)); }
    /// What a unit of distance in the area costs a path, unless a filter says otherwise.
    static float CostOf(int area);
    /// Whether the number can be the index of an area.
    static constexpr bool IsArea(int area) { return area >= 0 && area < kMostAreas; }
};

} // namespace Engine
