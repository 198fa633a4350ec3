#pragma once

#include "engine/base/Vector2.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen in this frame. Positions are screen pixels from the bottom-left corner.
struct Touch {
    /// Never negative, and the same from `Began` to `Ended` or `Canceled`.
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    /// The movement since the previous frame.
    Vector2 deltaPosition;
};

} // namespace Engine
