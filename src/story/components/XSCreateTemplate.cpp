/*
 * Makes one copy of the template at creation, prepares its cameras if this object's name asks for
 * it, and destroys the copy along with this object. When the effect ignores the time scale, each
 * update places the particle system at its real age. Without a template nothing is made, and the
 * later steps do nothing.
 */
#include "story/components/XSCreateTemplate.h"

#include "engine/audio/AudioListener.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "render/XSInterface.h"
#include "render/imageeffects/Bloom.h"

using namespace Engine;

void XSCreateTemplate::OnCreate() {
    if (!m_RawSceneObject) return;
    m_Inatance = m_RawSceneObject->Instantiate(transform());
    m_Inatance->SetActive(true);
    m_MadeAt = Time::unscaledTime();
    const std::string& ownName = name();
    if (ownName.starts_with("camera") || ownName.find("sxj") != std::string::npos) PrepareCameras();
    if (m_EffectIgnoreTimeScale) m_ParticleSystem = m_Inatance->GetComponentInChildren<ParticleSystem>();
}

void XSCreateTemplate::PrepareCameras() {
    const Ref<XSInterface::GameInterface> game = XSInterface::gameInterface;
    const int kHidden = Layers::Mask({"EtTrigger", "ShadowsCast", "Entity", "UI", "GMEntityLayer"});
    for (const Ref<Camera>& camera : m_Inatance->GetComponentsInChildren<Camera>(true)) {
        if (game) {
            // A mask set here replaces the camera's own entirely, hidden layers included. With 0,
            // the hidden bits are cleared: 1110 less 0110 leaves 1000.
            camera->cullingMask = m_CameraLayerMask != 0 ? m_CameraLayerMask : camera->cullingMask & ~kHidden;
            if (camera->GetComponent<XImageEffects::Bloom>()) game->SetBloomQuality(camera->sceneObject(), true);
        }
        camera->farClipPlane = 10000;
        // Only listeners on the camera objects themselves go; those elsewhere in the copy stay.
        for (const Ref<AudioListener>& listener : camera->GetComponents<AudioListener>()) listener->Destroy();
    }
}

void XSCreateTemplate::OnUpdate() {
    // From the copy's making, in real time: a one-shot effect starts at its beginning however long the client has run.
    if (m_EffectIgnoreTimeScale && m_ParticleSystem)
        m_ParticleSystem->Simulate(static_cast<float>(Time::unscaledTime() - m_MadeAt));
}

void XSCreateTemplate::OnDestroy() {
    if (m_Inatance) m_Inatance->Destroy();
}
