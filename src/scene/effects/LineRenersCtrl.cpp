/*
 * Passes line settings on to a group of line renderers, which it looks up once and keeps.
 */
#include "scene/effects/LineRenersCtrl.h"

#include "engine/render/LineRenderer.h"

using namespace Engine;

const std::vector<Ref<LineRenderer>>& LineRenersCtrl::lineRenders() {
    // An empty result is kept too. Renderers added after the first call are not reached until the
    // list is reset.
    if (!m_Renderers) m_Renderers = GetComponentsInChildren<LineRenderer>(true);
    return *m_Renderers;
}

void LineRenersCtrl::set_useWorldSpace(bool value) {
    m_UseWorldSpace = value;
    for (const Ref<LineRenderer>& renderer : lineRenders()) renderer->useWorldSpace = value;
}

void LineRenersCtrl::SetPosition(int index, float x, float y, float z) {
    for (const Ref<LineRenderer>& renderer : lineRenders()) renderer->SetPosition(index, {x, y, z});
}
