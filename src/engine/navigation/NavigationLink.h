#pragma once

#include "engine/navigation/NavigationAreas.h"
#include "engine/scene/Behaviour.h"

#include <optional>

namespace Engine {

/// A shortcut that paths may take between two places of one navigation mesh, such as a jump over a gap. Both places
/// become corners of the path. It does nothing while an end is missing or off the mesh.
class NavigationLink final : public Behaviour {
public:
    STORED Ref<Transform> startTransform() const { return m_Start; }
    void set_startTransform(const Ref<Transform>& start);
    STORED Ref<Transform> endTransform() const { return m_End; }
    void set_endTransform(const Ref<Transform>& end);
    /// The index of a navigation area; throws for a number that is none.
    STORED int area() const { return m_Area; }
    void set_area(int area);
    /// When false, paths take the link only from its start to its end.
    STORED bool biDirectional() const { return m_BiDirectional; }
    void set_biDirectional(bool biDirectional);

    /// Reads where the ends are, as enabling the link and changing it do. It does not follow them by itself.
    void UpdatePositions();

private:
    friend class NavigationWorld;

    void OnEnable() override;
    void OnDisable() override;

    Ref<Transform> m_Start, m_End;
    int m_Area = NavigationAreas::kWalkable;
    bool m_BiDirectional = true;
    std::optional<std::pair<Vector3, Vector3>> m_Ends;
};

} // namespace Engine
