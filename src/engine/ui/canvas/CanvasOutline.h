#pragma once

#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/graphics/RectMask.h"

namespace Engine {

/// What a canvas that sorts by itself has on and below its object, flattened into drawing order so that a frame need
/// not walk the hierarchy.
class HOST_ONLY CanvasOutline {
public:
    /// A subtree that a canvas, a group or a rect mask applies to. A scope comes after the one around it, and the first
    /// is the whole canvas.
    struct Scope {
        size_t parent = 0;
        /// The nearest of each, here or above.
        Ref<Canvas> canvas;
        Ref<RectMask> mask;
        /// Only when it begins this scope.
        Ref<CanvasGroup> group;
    };

    enum class Role : uint8_t { Draw, DrawNothing, BeginStencil, EndStencil };

    struct Entry {
        Ref<Graphic> graphic;
        Ref<Transform> transform;
        size_t scope;
        /// The graphic of a stencil mask has three entries; `DrawNothing` keeps a hidden one open to hits.
        Role role;
        /// How many stencil masks lie above it.
        int stencilDepth;
    };

    /// A canvas below that has an outline of its own.
    struct Nested {
        Ref<Canvas> canvas;
        size_t scope;
    };

    /// Walks the hierarchy again if it has changed.
    void Refresh(Canvas& canvas);
    void Clear();

    const std::vector<Scope>& scopes() const { return m_Scopes; }
    const std::vector<Entry>& entries() const { return m_Entries; }
    const std::vector<Nested>& nested() const { return m_Nested; }
    /// Changes with every walk and with Clear.
    uint32_t generation() const { return m_Generation; }

private:
    void Collect(const Ref<Transform>& node, size_t scope, int stencilDepth);
    size_t Open(size_t parent);

    std::vector<Scope> m_Scopes;
    std::vector<Entry> m_Entries;
    std::vector<Nested> m_Nested;
    uint32_t m_TreeVersion = 0;
    uint32_t m_Generation = 0;
};

} // namespace Engine
