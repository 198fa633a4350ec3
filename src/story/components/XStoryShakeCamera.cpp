/*
 * Enabling records the camera's rest position and arms a countdown; updates then offset the camera
 * from that position in x and y until the time runs out. The rest position is put back at that
 * moment, and again on disabling.
 */
#include "story/components/XStoryShakeCamera.h"

#include "engine/base/Random.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

using namespace Engine;

void XStoryShakeCamera::OnEnable() {
    isshakeCamera = true;
    frameTime = 0.03f;
    shakeDelta = 0.005f;
    fps = shakeFps;
    shakeTime = setShakeTime;
    if (selfCamera) orignalPos = selfCamera->transform()->localPosition();
}

void XStoryShakeCamera::OnUpdate() {
    if (!selfCamera || !isshakeCamera || shakeTime <= 0) return;
    const float dt = Time::deltaTime();
    const Ref<Transform> camera = selfCamera->transform();
    shakeTime -= dt;
    if (shakeTime <= 0) {
        camera->set_localPosition(orignalPos);
        isshakeCamera = false;
        return;
    }
    frameTime += dt;
    if (1 / fps < frameTime) {
        frameTime = 0;
        // Level 3 turns a random 0 to 1 into -1 to 2, so with 0.005 the offset lies between -0.005
        // and 0.01.
        camera->set_localPosition(Vector3(orignalPos.x + shakeDelta * (shakeLevel * Random::value() - 1),
                                          orignalPos.y + shakeDelta * (shakeLevel * Random::value() - 1),
                                          orignalPos.z));
    }
}

void XStoryShakeCamera::OnDisable() {
    if (selfCamera) selfCamera->transform()->set_localPosition(orignalPos);
    isshakeCamera = false;
}
