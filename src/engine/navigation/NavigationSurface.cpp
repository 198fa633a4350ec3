/*
 * Keeps a surface's graph in step with its mesh and its enabled state. Enabling, disabling and
 * swapping the mesh on an active surface all lead to Prepare, which marks the world as changed and
 * then rebuilds or drops the graph.
 */
#include "engine/navigation/NavigationSurface.h"

#include "engine/navigation/NavigationGraph.h"
#include "engine/navigation/NavigationMesh.h"
#include "engine/navigation/NavigationWorld.h"

namespace Engine {

NavigationSurface::NavigationSurface() = default;
NavigationSurface::~NavigationSurface() = default;

void NavigationSurface::set_navigationMesh(const Ref<NavigationMesh>& mesh) {
    m_Mesh = mesh;
    if (isActiveAndEnabled()) Prepare();
}

void NavigationSurface::OnEnable() {
    NavigationWorld::Current().surfaces.Add(this);
    Prepare();
}

void NavigationSurface::OnDisable() {
    NavigationWorld::Current().surfaces.Remove(this);
    Prepare();
}

void NavigationSurface::Prepare() {
    // The world's list points to the graph about to be freed, so it has to be rebuilt before its
    // next use.
    NavigationWorld::Current().NoteChange();
    m_Graph.reset();
    if (isActiveAndEnabled() && m_Mesh) m_Graph = std::make_unique<NavigationGraph>(m_Mesh->polygons());
}

} // namespace Engine
