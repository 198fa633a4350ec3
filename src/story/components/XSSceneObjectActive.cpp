/*
 * Finds objects of the loaded scene by a relative path and acts on them when the component is
 * enabled. The lookup goes through the game interface when one is set and otherwise below the root
 * object; the two ways are not combined, so a miss in the interface is final. What OnEnable found
 * stays in fields for OnDisable.
 */
#include "story/components/XSSceneObjectActive.h"

#include "engine/reflect/TypeOf.h"
#include "engine/scene/SceneObject.h"
#include "render/XSInterface.h"

using namespace Engine;

namespace {

constexpr const char* kSceneRoot = "XScene";

Ref<Transform> FindBelowRoot(const std::string& relative) {
    const Ref<SceneObject> root = SceneObject::Find(kSceneRoot);
    return root && !relative.empty() ? root->transform()->Find(relative) : nullptr;
}

Ref<SceneObject> FindSceneObject(const std::string& relative) {
    if (const Ref<XSInterface::GameInterface> game = XSInterface::gameInterface) {
        const Ref<Object> found = game->FindXSceneObject(&Reflect::ClassOf<SceneObject>(), relative);
        if (const auto object = found.As<SceneObject>()) return object;
        // A transform is accepted as well and turned into the object that owns it.
        if (const auto node = found.As<Transform>()) return node->sceneObject();
        return nullptr;
    }
    const Ref<Transform> node = FindBelowRoot(relative);
    return node ? node->sceneObject() : nullptr;
}

// Switching off first makes the second call a real change even when the object was already active.
void Restart(const Ref<SceneObject>& object) {
    object->SetActive(false);
    object->SetActive(true);
}

} // namespace

void XSSceneObjectActive::OnEnable() {
    target = FindSceneObject(objectRelative);
    if (!target) return;
    onFirst = target->activeSelf();
    // Revert passes both tests and so goes off, then on; Active runs only the second, Inactive
    // only the first.
    if (type != ActiveType::Active) target->SetActive(false);
    if (type != ActiveType::Inactive) target->SetActive(true);
}

void XSSceneObjectActive::OnDisable() {
    if (m_Revert && target) target->SetActive(onFirst);
}

void XSScenePlayAnimation::OnEnable() {
    if (const Ref<XSInterface::GameInterface> game = XSInterface::gameInterface) {
        anim = game->FindXSceneObject(&Reflect::ClassOf<ClipPlayer>(), objectRelative).As<ClipPlayer>();
        if (anim) {
            Restart(anim->sceneObject());
            anim->Play(animClipName);
        }
        animator = game->FindXSceneObject(&Reflect::ClassOf<Animator>(), objectRelative).As<Animator>();
    } else {
        const Ref<Transform> node = FindBelowRoot(objectRelative);
        if (!node) return;
        anim = node->GetComponent<ClipPlayer>();
        if (anim) {
            Restart(anim->sceneObject());
            anim->Play(animClipName);
        }
        animator = node->GetComponent<Animator>();
    }
    if (animator) animator->Play(animClipName);
}

void XSScenePlayAnimation::OnDisable() {
    if (!revert || !anim) return;
    // Rewinds the clip to 0 and samples it, so that the first pose is written before playback
    // stops.
    anim->Play(animClipName);
    if (const Ref<ClipState> state = anim->GetState(animClipName)) state->time = 0;
    anim->Sample();
    anim->Stop();
}
