#pragma once

#include "engine/ui/graphics/Graphic.h"

namespace XGUI {

/// The choice of a rect mask, for the graphics that make it themselves.
class XMaskUtilities {
public:
    /// The nearest enabled mask above the graphic's object. A canvas on the way that overrides sorting shields the
    /// graphic from it, unless `IgnoreAttachingCanvas`.
    static Ref<Engine::RectMask> GetRectMaskForClippable(const Engine::Graphic& clippable, bool IgnoreAttachingCanvas);

    /// Moves the graphic from the mask in `current` to `wanted`, which may be none, and notes that in `current`.
    HOST_ONLY static void Assign(Engine::Graphic& graphic, WeakRef<Engine::RectMask>& current,
                                 const Ref<Engine::RectMask>& wanted);
    /// The same, to the mask that the graphic should have now.
    HOST_ONLY static void Follow(Engine::Graphic& graphic, WeakRef<Engine::RectMask>& current, bool ignoresCanvases);
};

} // namespace XGUI
