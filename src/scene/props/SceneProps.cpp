/*
 * Prepares a sound source once at the start, and hands one sorting order to the mesh renderers
 * below an object.
 */
#include "scene/props/SceneProps.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/MeshRenderer.h"

using namespace Engine;

void SceneAudioSource::OnStart() {
    m_source = GetComponent<AudioSource>();
    m_source->playOnEnable = true;
    if (!is3D) return;
    m_source->spatialBlend = 1;
    m_source->rolloff = AudioRolloff::Linear;
}

void RenderOderComponent::set_Order(int value) {
    if (std::exchange(order, value) != value) SetOrder();
}

// Renderers that are added later keep their own order until this runs again.
void RenderOderComponent::SetOrder() {
    for (const auto& renderer : GetComponentsInChildren<MeshRenderer>(true)) renderer->sortingOrder = order;
}
