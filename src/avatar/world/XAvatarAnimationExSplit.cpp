/*
 * Finds a second controller by the name of the one on the animator, loads it and, when it arrives,
 * writes its replacement clips into the installed controller. Two members tell the state: the
 * loader while the load runs, the companion after it has succeeded. With both empty, LoadAnimction
 * may start a load.
 */
#include "avatar/world/XAvatarAnimationExSplit.h"

#include "assets/AssetUtility.h"
#include "core/XLogger.h"
#include "engine/animation/Animator.h"
#include "engine/animation/OverrideController.h"
#include "engine/scene/Guarded.h"

using namespace AssetManagement;
using namespace Engine;

Ref<Animator> XAvatarAnimationExSplit::mainAnimator() const {
    return GetComponent<Animator>();
}

void XAvatarAnimationExSplit::LoadAnimction() {
    const Ref<Animator> animator = mainAnimator();
    if (m_AnimatorOverrideController || !animator) return;
    if (!animator->controller())
        return XLogger::WARNING_Format("XAvatarAnimationExSplit.LoadAnimction runtimeAnimatorController null");

    const std::string name = animator->controller()->name() + "_ex.overrideController";
    if (m_AssetInternalLoader || !AssetUtility::Contains(name)) return;
    m_AssetInternalLoader = AssetUtility::LoadAsset<OverrideController>(name);
    // The member is set before the listener is added, because OnComplete turns away a loader that
    // is not the one held.
    WhenLoaded(m_AssetInternalLoader, {this, &XAvatarAnimationExSplit::OnComplete});
}

void XAvatarAnimationExSplit::OnComplete(Ref<AssetInternalLoader> loader) {
    // The listeners run over a snapshot, so an earlier one may have cleared this component.
    if (m_AssetInternalLoader != loader) return;
    // Emptied before the result is checked, so that LoadAnimction can try again after a failed
    // load.
    m_AssetInternalLoader = nullptr;
    if (!loader->Error().empty() || !loader->GetRawObject().As<OverrideController>()) return;

    m_AnimatorOverrideController = loader->GetRawObject<OverrideController>();
    const auto installed = mainAnimator()->controller().As<OverrideController>();
    for (const ClipOverride& pair : m_AnimatorOverrideController->GetOverrides())
        if (pair.replacement)
            Guarded(this, "OnComplete", [&] { installed->SetOverride(pair.original, pair.replacement); });
}

void XAvatarAnimationExSplit::Clear() {
    // The listener goes too, so that a load ending later does not call back.
    if (const auto loader = std::exchange(m_AssetInternalLoader, nullptr))
        loader->onComplete.Remove(this, &XAvatarAnimationExSplit::OnComplete);
    if (const auto companion = std::exchange(m_AnimatorOverrideController, nullptr))
        AssetUtility::DestroyAsset(companion);
}
