/*
 * Splits one camera's picture between two cameras by swapping culling masks. OnStart stores the
 * mask in m_LastLayer and builds the helper camera, OnUpdate matches both cameras to the effect's
 * state, and OnPreRender gives the helper its target and mask just before drawing. OnDisable puts
 * the stored mask back.
 */
#include "render/quality/BloomLayer.h"

#include "render/camera/CameraOverrides.h"

using namespace Engine;

void BloomLayer::OnStart() {
    m_Camera = GetComponent<Camera>();
    m_PostEffectsBase = GetComponent<ImageEffect>();
    if (!m_Camera) return;
    m_LastLayer = m_Camera->cullingMask;

    const Ref<SceneObject> helper = SceneObject::Create("PPECamera" + std::to_string(instanceId()));
    helper->set_hidden(true);
    helper->transform()->SetParent(transform(), false);
    m_PPECamera = helper->AddComponent<Camera>();
    m_PPECamera->CopyFrom(m_Camera);
    // Clearing nothing keeps the first camera's picture, and the greater depth makes this camera
    // draw after it.
    m_PPECamera->clearFlags = CameraClearFlags::Nothing;
    m_PPECamera->depth = m_Camera->depth + 1;
    m_PPECamera->allowMSAA = false;
    m_PPECamera->allowHDR = false;
    if (GetComponent<CameraNotFog>()) helper->AddComponent<CameraNotFog>();
    m_HasStarted = true;
    OnUpdate();
}

bool BloomLayer::IsEffectOn() const {
    return m_PostEffectsBase && m_PostEffectsBase->enabled();
}

void BloomLayer::OnUpdate() {
    if (!m_Camera || !m_PPECamera) return;
    m_PPECamera->set_enabled(m_Camera->enabled() && IsEffectOn());
    m_Camera->cullingMask = IsEffectOn() ? layer : m_LastLayer;
}

// With a starting mask of 0b0111 and a layer of 0b0100, the helper draws 0b0011.
void BloomLayer::OnPreRender() {
    if (!m_PPECamera) return;
    m_PPECamera->targetTexture = m_Camera->targetTexture;
    // What the camera's own mask left out stays out: views parked on hidden layers, interface-only effects.
    m_PPECamera->cullingMask = m_LastLayer & ~layer;
}

void BloomLayer::OnDisable() {
    if (!m_HasStarted) return;
    if (m_PPECamera) {
        m_PPECamera->targetTexture = nullptr;
        m_PPECamera->set_enabled(false);
    }
    if (m_Camera) m_Camera->cullingMask = m_LastLayer;
}
