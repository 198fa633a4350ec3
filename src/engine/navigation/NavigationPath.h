#pragma once

#include "engine/base/Ref.h"
#include "engine/navigation/NavigationTypes.h"

#include <vector>

namespace Engine {

/// The answer to a path question. Keep one and ask again with it: it reuses its memory.
class NavigationPath : public Counted {
public:
    NavigationPathStatus status() const { return m_Status; }
    /// On the mesh, from the start to the end, both included. Empty when the path is invalid.
    const std::vector<Vector3>& corners() const { return m_Corners; }

    /// Leaves the path empty and invalid.
    void ClearCorners() {
        m_Corners.clear();
        m_Status = NavigationPathStatus::Invalid;
    }

private:
    friend class Navigation;

    NavigationPathStatus m_Status = NavigationPathStatus::Invalid;
    std::vector<Vector3> m_Corners;
};

} // namespace Engine
