/*
 * Gathers the graphs of the enabled surfaces, and does so lazily. Graphs returns its stored list
 * until NoteChange has been called; then it collects the usable links once, hands the full set to
 * each graph and lists the graphs anew.
 */
#include "engine/navigation/NavigationWorld.h"

#include "engine/navigation/NavigationGraph.h"
#include "engine/navigation/NavigationLink.h"
#include "engine/navigation/NavigationSurface.h"
#include "engine/scene/Frame.h"

namespace Engine {
namespace {

EngineStatic<NavigationWorld> s_World;

} // namespace

NavigationWorld& NavigationWorld::Current() {
    return *s_World;
}

std::span<const NavigationGraph* const> NavigationWorld::Graphs() {
    if (!m_Changed) return m_Graphs;
    std::vector<NavigationGraph::Link> placed;
    links.ForEach([&](const NavigationLink& link) {
        if (link.m_Ends && link.area() != NavigationAreas::kNotWalkable)
            placed.push_back({link.m_Ends->first, link.m_Ends->second, link.area(), link.biDirectional()});
    });
    m_Graphs.clear();
    surfaces.ForEach([&](NavigationSurface& surface) {
        // An enabled surface without a mesh has no graph and is left out.
        if (!surface.m_Graph) return;
        surface.m_Graph->SetLinks(placed);
        m_Graphs.push_back(surface.m_Graph.get());
    });
    m_Changed = false;
    return m_Graphs;
}

} // namespace Engine
