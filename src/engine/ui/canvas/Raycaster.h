#pragma once

#include "engine/ui/UiBehaviour.h"
#include "engine/ui/events/PointerEvent.h"

namespace Engine {

/// Lets pointers hit the graphics of the canvas on its object. A nested canvas needs its own.
class Raycaster : public UiBehaviour {
public:
    /// Whether pointers pass through graphics that are seen from behind.
    STORED bool ignoreReversedGraphics = true;

    /// Replaces `hits` by what all canvases have at that screen point, front-most first.
    HOST_ONLY static void FindHits(Vector2 screenPoint, std::vector<PointerHit>& hits);
};

} // namespace Engine
