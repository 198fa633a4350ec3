/*
 * Writes its colour and distances into the global render settings anew on each update.
 */
#include "story/components/XSRenderFog.h"

#include "engine/render/RenderSettings.h"

using namespace Engine;

void XSRenderFog::OnUpdate() {
    RenderSettings::set_fogColor(color);
    RenderSettings::set_fogStartDistance(start);
    RenderSettings::set_fogEndDistance(end);
}
