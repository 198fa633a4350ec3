#pragma once

#include "engine/ui/graphics/Graphic.h"

namespace Engine {

/// Cuts the graphics below it to its rectangle, for drawing and for hits, down to any canvas that sorts by itself.
/// Nested masks intersect. The triangles themselves are cut, so it works with every shader and breaks no batch.
class RectMask : public UiBehaviour {
public:
    /// Makes this the graphic's mask while it is enabled, wherever in the same root canvas the graphic lies.
    void AddClippable(Graphic& graphic);
    /// Gives the graphic back to its usual mask, if this one had it.
    void RemoveClippable(Graphic& graphic);

    /// The enabled mask that is nearest above the object, unless a canvas that sorts by itself comes first.
    HOST_ONLY static Ref<RectMask> Above(Ref<Transform> node);

protected:
    void OnEnable() override { NotifyGraphics(); }
    void OnDisable() override { NotifyGraphics(); }

private:
    void NotifyGraphics();
};

} // namespace Engine
