/*
 * Keeps the current NavigationWorld informed of a link that is enabled. The setters store their
 * value and then call UpdatePositions, which does nothing while the link is inactive; OnEnable
 * makes up for that by reading the ends afresh.
 */
#include "engine/navigation/NavigationLink.h"

#include "engine/base/Error.h"
#include "engine/navigation/NavigationWorld.h"

namespace Engine {

void NavigationLink::set_startTransform(const Ref<Transform>& start) {
    m_Start = start;
    UpdatePositions();
}

void NavigationLink::set_endTransform(const Ref<Transform>& end) {
    m_End = end;
    UpdatePositions();
}

void NavigationLink::set_area(int area) {
    // Checked before storing, so a refused number leaves the link unchanged.
    if (!NavigationAreas::IsArea(area)) Fail("there is no navigation area {}", area);
    m_Area = area;
    UpdatePositions();
}

void NavigationLink::set_biDirectional(bool biDirectional) {
    m_BiDirectional = biDirectional;
    UpdatePositions();
}

void NavigationLink::UpdatePositions() {
    if (!isActiveAndEnabled()) return;
    m_Ends.reset();
    // With an end missing, m_Ends stays empty, and the change is still noted.
    if (m_Start && m_End) m_Ends.emplace(m_Start->position(), m_End->position());
    NavigationWorld::Current().NoteChange();
}

void NavigationLink::OnEnable() {
    NavigationWorld::Current().links.Add(this);
    UpdatePositions();
}

void NavigationLink::OnDisable() {
    NavigationWorld::Current().links.Remove(this);
    NavigationWorld::Current().NoteChange();
}

} // namespace Engine
