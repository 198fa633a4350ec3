/*
 * Stores a rectangle as a corner and a size, and derives edges, corners and centre from them at
 * each call, so they cannot fall out of step. The setters write back through those same four
 * numbers. Nothing reorders crossed edges: MinMax or a setter given a low edge above the high one
 * leaves a negative size, and such a rectangle contains no point.
 */
#pragma once

#include "engine/base/Vector3.h"

namespace Engine {

/// An upright rectangle from its lowest corner. The far edges lie outside it. Setting an edge keeps the opposite one.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    constexpr Rect(const Vector2& position, const Vector2& size) : Rect(position.x, position.y, size.x, size.y) {}

    static constexpr Rect zero() { return {}; }
    static constexpr Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }

    void set_xMin(float value) {
        // The width must change first, while xMax() still sees the old x. With x 2 and width 8,
        // moving the edge to 4 gives width 6, and the far edge stays at 10.
        width = xMax() - value;
        x = value;
    }
    void set_yMin(float value) {
        height = yMax() - value;
        y = value;
    }
    void set_xMax(float value) { width = value - x; }
    void set_yMax(float value) { height = value - y; }
    // The new rectangle is complete before it is assigned, so max() still reads the old values.
    void set_min(const Vector2& value) { *this = {value, max() - value}; }
    void set_max(const Vector2& value) { set_size(value - min()); }
    void set_position(const Vector2& value) { *this = {value, size()}; }
    void set_size(const Vector2& value) { *this = {position(), value}; }
    // Moves without resizing: centre (5, 5) with size (4, 2) puts the corner at (3, 4).
    void set_center(const Vector2& value) { set_position(value - size() / 2); }

    constexpr bool Contains(const Vector2& point) const {
        // Half-open on both axes, so a point on the shared edge of two neighbours belongs to just
        // one of them.
        return point.x >= x && point.x < xMax() && point.y >= y && point.y < yMax();
    }
    constexpr bool Contains(const Vector3& point) const { return Contains(point.xy()); }
    /// Rectangles that only touch do not overlap.
    constexpr bool Overlaps(const Rect& other) const {
        return other.xMax() > x && other.x < xMax() && other.yMax() > y && other.y < yMax();
    }
    /// What both cover; without area when they do not overlap.
    static Rect Intersection(const Rect& a, const Rect& b);
    std::string ToString() const;

    constexpr bool operator==(const Rect& other) const = default;
};

} // namespace Engine
