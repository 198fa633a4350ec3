#pragma once

#include "engine/scene/Behaviour.h"

#include <memory>

namespace Engine {

class NavigationGraph;
class NavigationMesh;

/// Offers a navigation mesh to Navigation while it is enabled. The mesh lies in the world where it was baked, wherever
/// this object stands.
class NavigationSurface final : public Behaviour {
public:
    NavigationSurface();
    HOST_ONLY ~NavigationSurface() override;

    STORED Ref<NavigationMesh> navigationMesh() const { return m_Mesh; }
    void set_navigationMesh(const Ref<NavigationMesh>& mesh);

private:
    friend class NavigationWorld;

    void OnEnable() override;
    void OnDisable() override;
    void Prepare();

    Ref<NavigationMesh> m_Mesh;
    std::unique_ptr<NavigationGraph> m_Graph;
};

} // namespace Engine
