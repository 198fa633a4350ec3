/*
 * Records where the object has been as timed marks, dropping old ones each frame, and hands them
 * to the ribbon newest first.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/scene/Time.h"

namespace Engine {

void TrailRenderer::CollectPoints(std::vector<Vector3>& points) const {
    // The live position joins the trail to the object between marks; without emission the trail is
    // left behind.
    if (emitting && !m_Marks.empty()) points.push_back(transform()->position());
    for (auto mark = m_Marks.rbegin(); mark != m_Marks.rend(); ++mark) points.push_back(mark->position);
}

void TrailRenderer::OnLateUpdate() {
    const float now = Time::time();
    std::erase_if(m_Marks, [&](const Mark& mark) { return now - mark.time > time; });
    const Vector3 position = transform()->position();
    if (emitting && (m_Marks.empty() || Vector3::Distance(m_Marks.back().position, position) > minVertexDistance))
        m_Marks.push_back({position, now});
}

void TrailRenderer::OnDisable() {
    Clear();
    RibbonRenderer::OnDisable();
}

} // namespace Engine
