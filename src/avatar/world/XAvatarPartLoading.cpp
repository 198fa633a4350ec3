// The loading pass of XAvatarPart. Scripts may write names or clear the part during any wait and from any callback, so
// each step asks again afterwards whether its result is still wanted.

#include "assets/GopManager.h"
#include "avatar/PartAssets.h"
#include "avatar/world/AvatarQuality.h"
#include "avatar/world/XAvatarAnimationExSplit.h"
#include "avatar/world/XAvatarPart.h"
#include "core/EngineExtension.h"
#include "core/XLogger.h"
#include "engine/animation/Animator.h"
#include "engine/animation/OverrideController.h"
#include "engine/base/Strings.h"
#include "engine/render/SkinnedMeshRenderer.h"

using namespace Engine;
using Strings::IsNullOrEmpty;

namespace BigWorld {
namespace {

// The engine adds this to the name of an instantiated object. MapBones strips it so that the root
// is found under its plain name, and LoadAsset replaces it to derive the effect's name.
constexpr std::string_view kCopySuffix = "(Clone)";
constexpr const char* kNoCopy = "the template could not be copied";

/// An entity's avatar lies two levels below the object that bears the entity's name.
std::string GrandparentName(const Transform& transform) {
    const Ref<Transform> parent = transform.parent();
    return parent && parent->parent() ? parent->parent()->name() : "";
}

} // namespace

bool XAvatarPart::IsPending(const Name& wanted, const Name& held) {
    // An empty wish is never pending, whatever is held. Wanting "b" while "a" is held is.
    return !IsNullOrEmpty(wanted) && wanted != held;
}

bool XAvatarPart::IsLoadComplete() const {
    return !IsPending(m_AssetName, m_CurAssetName) && !IsPending(m_BoneEffAssetName, m_CurBoneEffAssetName) &&
           !IsPending(m_AnimationAssetName, m_CurAnimationAssetName);
}

bool XAvatarPart::NeedsAnotherPass() const {
    // A controller or an effect cannot be loaded without a model. If none is held or wanted, a
    // pending name alone would keep the part in the queue without end.
    return !IsLoadComplete() && (m_Transform || !IsNullOrEmpty(m_AssetName));
}

Routine XAvatarPart::LoadPass() {
    // Otherwise a model that somebody else has destroyed would count as held for ever.
    if (m_Transform.counted() && !m_Transform) ClearModel();
    co_await LoadAsset();
    FinishPass();
}

void XAvatarPart::FinishPass() {
    // Catches a report that an earlier step could not make, for instance because a name changed
    // during a wait. It stays owed until a pass ends with the part complete.
    if (m_OwesReport) InvokePartComplete();
}

Routine XAvatarPart::LoadAsset() {
    const Name wanted = m_AssetName;
    ChooseModelVariant();
    // Compares the name from before ChooseModelVariant. A variant that replaces the name of a
    // model already held therefore waits for the next pass, which set_assetName has queued.
    if (m_CurAssetName != wanted) co_await LoadModel();
    // The model may have been cleared during the wait, or its load may have failed. Both later
    // steps need one.
    if (!m_Transform) co_return;

    if (m_CurAnimationAssetName != m_AnimationAssetName) co_await LoadModelAnimaton();
    if (!m_Transform) co_return;

    // Derived after the model step, because it depends on the installed model: "x(Clone)" gives
    // "x_BoneEffs.prefab". With the effect switched off it stays none.
    m_BoneEffAssetName.reset();
    if (m_BoneEffectActive) m_BoneEffAssetName = Strings::Replace(m_Transform->name(), kCopySuffix, "_BoneEffs.prefab");
    if (m_CurBoneEffAssetName != m_BoneEffAssetName) co_await LoadModelEffect();
}

void XAvatarPart::ChooseModelVariant() {
    const AvatarQuality& quality = *m_Avatar->quality;
    std::string variant;
    if (IsNullOrEmpty(m_AssetName) || !quality.Quality_GetAssetName(*m_AssetName, variant)) return;
    // Goes through the setter and not the member, so the part is marked dirty for the changed
    // name. A part that counts as decorate keeps its own name unless the second test admits it.
    if (!quality.Quality_IsDecorate(m_PartType) || quality.Quality_IsDecorateQualityHighThenSkin(m_PartType))
        set_assetName(variant);
}

void XAvatarPart::WarnOfLoad(std::string_view pattern, const std::string& assetName, const std::string& error) const {
    // The arguments fill {0} to {3} in this order, and a pattern with just {0} and {1} leaves the
    // other two unused.
    XLogger::WARNING_Format(pattern, m_Avatar->name(), m_PartType, assetName, error);
}

Routine XAvatarPart::LoadModel() {
    const Ref<Transform> parent = m_Avatar->transform();
    if (IsNullOrEmpty(m_AssetName)) {
        XLogger::WARNING_Format("XAvatarPart.LoadModel m_AssetName IsNullOrEmpty name:{0} type:{1}",
                                GrandparentName(*parent), m_PartType);
        m_AssetName.reset();
        co_return;
    }

    // A copy, because m_AssetName may be rewritten during the wait. The comparisons below tell
    // from it whether the result is still wanted.
    const std::string name = *m_AssetName;
    Ref<SceneObject> model = TakeFromPool(GopManager::Avatar, name, parent);
    if (!model) {
        const auto load = AssetLoad<SceneObject>::Fresh(name);
        co_await load;
        // The earlier model has not been touched yet, so giving up here leaves it standing.
        if (m_AssetName != name) co_return;
        std::string error = load->Error();
        // Instantiates just when the load reported no error, and treats a missing copy as a
        // failure of its own.
        if (error.empty() && !(model = load->Instantiate(parent))) error = kNoCopy;
        if (!error.empty()) {
            WarnOfLoad("XAvatarPart.LoadModel load error name:{0} type:{1} m_AssetName:{2}  {3}", name, error);
            m_AssetName = m_CurAssetName = std::nullopt;
            co_return;
        }
    }

    // The old model stays until its successor is ready. Clearing it runs listeners that may write
    // another name, hence the second comparison. A model that is no longer wanted goes to the pool
    // under the name it was loaded by.
    ClearModel();
    if (m_AssetName == name)
        InstallModel(model, name);
    else if (model)
        ReturnToPool(GopManager::Avatar, name, model->transform());
}

void XAvatarPart::InstallModel(const Ref<SceneObject>& model, const std::string& name) {
    // The root and the held name are set first, because the calls below read them.
    m_Transform = model->transform();
    m_CurAssetName = name;
    m_OwesReport = true;
    model->set_tag("Player");
    // Must come before UpdateParentConstraint and OnSkeletonComplete, since attached parts look up
    // their bones in this map.
    MapBones();
    // A pooled model may still have the pose of its last use. UpdateParentConstraint applies the
    // wanted scale afterwards.
    m_Transform->SetLocalPose(Vector3::zero(), Quaternion::identity(), Vector3::one());
    if (const auto renderer = skinnedMeshRenderer()) renderer->sceneObject()->set_layer(m_Avatar->RendererLayer());
    model->SetActive(visible);
    UpdateParentConstraint();
    OnSkeletonComplete();
}

void XAvatarPart::MapBones() {
    // The map is created once and then reused, as ClearModel empties it without dropping it.
    if (!m_AllBone) m_AllBone = New<BoneMap>();
    for (const Ref<Transform>& bone : m_Transform->GetComponentsInChildren<Transform>()) {
        const std::string name = Strings::Replace(bone->name(), kCopySuffix, "");
        if (!m_AllBone->ContainsKey(name)) m_AllBone->Add(name, bone);
    }
}

void XAvatarPart::OnSkeletonComplete() {
    UpdateAttachedParts();
    // With a controller still to come, the report is left to LoadModelAnimaton, so that the avatar
    // does not hear of an unposed model.
    if (IsNullOrEmpty(m_AnimationAssetName)) InvokePartComplete();
}

void XAvatarPart::InvokePartComplete() {
    if (!m_Transform || !IsLoadComplete()) return;
    // Lowered before the avatar is told. If the callback leads to another model being installed,
    // the report owed for that one is not wiped out.
    m_OwesReport = false;
    materials.Material_RefreshMaterialPropertyBlock();
    m_Avatar->OnPartComplete(this);
}

Routine XAvatarPart::LoadModelAnimaton() {
    if (IsNullOrEmpty(m_AnimationAssetName)) {
        WarnOfLoad("XAvatarPart.LoadModelAnimaton loadAssetName IsNullOrEmpty name:{0} type:{1}");
        m_AnimationAssetName.reset();
        co_return;
    }

    // Read before InstallController sets the member. A new model starts without a controller,
    // because ClearModel drops it, so its first load reports the part, while swapping a controller
    // later does not.
    const bool isFirst = !m_Controller;
    const std::string name = *m_AnimationAssetName;
    const auto load = AssetLoad<OverrideController>::Shared(name);
    co_await load;
    // The model is tested as well as the name, because ClearModel leaves the wanted controller
    // name in place.
    if (m_AnimationAssetName != name || !m_Transform) co_return;
    if (const std::string error = load->Error(); !error.empty()) {
        WarnOfLoad("XAvatarPart.LoadModelAnimaton load error name:{0} type:{1} loadAssetName:{2}  {3}", name, error);
        m_AnimationAssetName = m_CurAnimationAssetName = std::nullopt;
    } else {
        InstallController(load->Take(), name);
        // Listeners measure the model, so the animator poses it first.
        co_await NextFrame();
    }
    // A failed first load reports too, since its names are now none and no longer hold the part
    // back. InvokePartComplete tests the model again, in case it was cleared during the extra
    // frame.
    if (isFirst) InvokePartComplete();
}

void XAvatarPart::InstallController(const Ref<OverrideController>& controller, const std::string& name) {
    // Comes first because it resets the held name, which would otherwise erase the one set on the
    // next line.
    ClearAnimation();
    m_CurAnimationAssetName = name;
    m_Controller = controller;
    m_Transform->GetOrAddComponent<Animator>()->set_controller(controller);
    m_AvatarAnimationExSplit = m_Transform->GetOrAddComponent<XAvatarAnimationExSplit>();
    // The component of a pooled model was created long ago, and may have given its companion back since.
    m_AvatarAnimationExSplit->LoadAnimction();
}

Routine XAvatarPart::LoadModelEffect() {
    if (IsNullOrEmpty(m_BoneEffAssetName)) {
        WarnOfLoad("XAvatarPart.LoadModelEffect m_AssetName IsNullOrEmpty name:{0} type:{1}");
        m_BoneEffAssetName.reset();
        co_return;
    }

    const std::string name = *m_BoneEffAssetName;
    // The name is derived from the model whether or not such an effect exists, so a missing asset
    // is a normal case and passes without a warning.
    if (!AssetManagement::AssetUtility::Contains(name)) {
        m_BoneEffAssetName.reset();
        co_return;
    }

    const Ref<Transform> parent = m_Avatar->transform();
    Ref<SceneObject> effect = TakeFromPool(GopManager::AvatarEffect, name, parent);
    if (!effect) {
        const auto load = AssetLoad<SceneObject>::Fresh(name);
        co_await load;
        // This also covers a model cleared during the wait, because ClearModel resets the wanted
        // effect name.
        if (m_BoneEffAssetName != name) co_return;
        std::string error = load->Error();
        if (error.empty() && !(effect = load->Instantiate(parent))) error = kNoCopy;
        if (!error.empty()) {
            WarnOfLoad("XAvatarPart.LoadModelEffect load error name:{0} type:{1} m_AssetName:{2}  {3}", name, error);
            m_BoneEffAssetName = m_CurBoneEffAssetName = std::nullopt;
            co_return;
        }
    }

    ClearModelEffect();
    // ClearModelEffect has just told the listeners of the old effect's removal, and they may have
    // switched effects off or cleared the model.
    if (m_BoneEffAssetName == name)
        InstallBoneEffect(effect, name);
    else if (effect)
        ReturnToPool(GopManager::AvatarEffect, name, effect->transform());
}

void XAvatarPart::InstallBoneEffect(const Ref<SceneObject>& effect, const std::string& name) {
    m_BoneEffectRoot = effect->transform();
    m_CurBoneEffAssetName = name;
    effect->SetActive(visible);
    // The effect is attached to the bones before the avatar hears of it, so listeners meet it in
    // place.
    UpdateEffectConstraint();
    m_Avatar->OnPartParticle(this, true);
}

} // namespace BigWorld
