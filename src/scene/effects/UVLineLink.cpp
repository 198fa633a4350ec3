/*
 * Hands the collected points to the line renderer on request; cleaning hands over an empty list,
 * which clears the line.
 */
#include "scene/effects/UVLineLink.h"

#include "engine/render/LineRenderer.h"

using namespace Engine;

void UVLineLink::OnCreate() {
    GetOrAddComponent<LineRenderer>();
}

void UVLineLink::UpdateLinePos() {
    GetOrAddComponent<LineRenderer>()->SetPositions(m_Points);
}

void UVLineLink::Clean() {
    m_Points.clear();
    UpdateLinePos();
}
