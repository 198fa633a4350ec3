#pragma once

#include "engine/scene/Registry.h"

#include <span>
#include <vector>

namespace Engine {

class NavigationGraph;
class NavigationLink;
class NavigationSurface;

/// The enabled surfaces and links of all scenes. Changes are worked in before the next question, so a scene's many
/// links cost one rebuild.
class HOST_ONLY NavigationWorld {
public:
    static NavigationWorld& Current();

    Registry<NavigationSurface> surfaces;
    Registry<NavigationLink> links;

    /// To be called after any change of a surface, a link or their lists.
    void NoteChange() { m_Changed = true; }
    /// Valid until the next change.
    std::span<const NavigationGraph* const> Graphs();

private:
    std::vector<const NavigationGraph*> m_Graphs;
    bool m_Changed = false;
};

} // namespace Engine
