/*
 * Keeps three preview controllers shared by all instances and, when a component is created,
 * rebuilds its animator's override controller on top of the matching one. Replace takes the old
 * pairs, picks a preview by name and copies the pairs into a new controller. The previews must be
 * set before the component is created, or Replace called again afterwards.
 */
#include "diagnostics/tools/rigs/XAvatarAnimationControllerPreview.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Guarded.h"

using namespace Engine;

namespace {

struct Previews {
    Ref<AnimationController> controller;
    Ref<AnimationController> common;
    Ref<AnimationController> ui;
};

GameStatic<Previews> s_Previews;

// Looks at the start of the name, case included. Null, for another name or a preview not yet set,
// makes Replace leave the animator alone.
Ref<AnimationController> PreviewFor(const std::string& baseName) {
    if (baseName.starts_with("GME_Player")) return s_Previews->controller;
    if (baseName.starts_with("GME_Common")) return s_Previews->common;
    if (baseName.starts_with("GME_UI")) return s_Previews->ui;
    return nullptr;
}

} // namespace

Ref<AnimationController> XAvatarAnimationControllerPreview::controller() {
    return s_Previews->controller;
}

void XAvatarAnimationControllerPreview::set_controller(const Ref<AnimationController>& value) {
    s_Previews->controller = value;
}

Ref<AnimationController> XAvatarAnimationControllerPreview::common() {
    return s_Previews->common;
}

void XAvatarAnimationControllerPreview::set_common(const Ref<AnimationController>& value) {
    s_Previews->common = value;
}

Ref<AnimationController> XAvatarAnimationControllerPreview::ui() {
    return s_Previews->ui;
}

void XAvatarAnimationControllerPreview::set_ui(const Ref<AnimationController>& value) {
    s_Previews->ui = value;
}

void XAvatarAnimationControllerPreview::Replace() {
    const Ref<Animator> animator = GetComponent<Animator>();
    const Ref<OverrideController> current =
        animator ? animator->controller().As<OverrideController>() : Ref<OverrideController>();
    if (!current || !current->baseController()) return;
    const auto old = New<AnimationClipOverrides>(current);
    const Ref<AnimationController> preview = PreviewFor(current->baseController()->name());
    if (!preview) return;

    const auto replacement = New<OverrideController>(preview);
    // Built over the new controller, so the slots to fill are the preview's, not the old base's.
    const auto carried = New<AnimationClipOverrides>(replacement);
    // Guarded one by one, so that a pair that fails does not stop those after it.
    for (const ClipOverride& pair : old->pairs)
        Guarded(this, "Replace", [&] { carried->Set(pair.original->name(), pair.replacement); });
    animator->set_controller(replacement);
    carried->ApplyTo(replacement);
}
