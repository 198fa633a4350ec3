/*
 * Builds the character in OnCreate: each record's templates are instantiated, the copies go to
 * XStoryAvatar::AddPart, and the part that comes back takes the bone effect and the animator
 * controller. The UI and shadow flags are set before the first part, because parts read them while
 * they are being set up. On destruction the avatar drops its instances first, and then the
 * templates gathered in m_MainTemplates are given back.
 */
#include "story/avatars/XSCreateStoryAvatar.h"

#include "engine/animation/Animator.h"
#include "story/avatars/XStoryAvatarPart.h"

using namespace Engine;

namespace {

Ref<SceneObject> Copy(const Ref<SceneObject>& source) {
    return source ? source->Instantiate() : nullptr;
}

} // namespace

void XSCreateStoryAvatar::OnCreate() {
    m_Avatar = GetOrAddComponent<XStoryAvatar>();
    m_Avatar->set_isUI(isUI);
    m_Avatar->set_isCastShadow(isShadows);
    // The loop walks a copy of the list, so a change to avatarParts during the build cannot upset
    // it. The records are shared, so templates written into them below stay there.
    const std::vector<Ref<AvatarPartInfo>> records = avatarParts;
    for (const Ref<AvatarPartInfo>& record : records) {
        if (!record) continue;
        if (record->isCopyMain && XSInterface::gameInterface) {
            if (const Ref<AvatarPartInfo> main = XSInterface::gameInterface->GetMainAvatarPart(record->ptype)) {
                record->sklTemplate = main->sklTemplate;
                record->meshTemplate = main->meshTemplate;
                for (const Ref<SceneObject>& held : {main->sklTemplate, main->meshTemplate})
                    if (held) m_MainTemplates.push_back(held);
            }
        }
        const Ref<SceneObject> skeleton = Copy(record->sklTemplate);
        const Ref<SceneObject> mesh = Copy(record->meshTemplate);
        const Ref<SceneObject> effect = Copy(record->boneEffect);
        const Ref<XStoryAvatarPart> part =
            m_Avatar->AddPart(record->ptype, skeleton, mesh, record->attType, record->attBoneName);
        // Has to follow AddPart, since the effect's children look for their bones in the skeleton
        // installed there.
        part->LoadBoneEffect(effect);
        if (record->controller && part->skeletonSceneObject) {
            const Ref<Animator> animator = part->skeletonSceneObject->GetOrAddComponent<Animator>();
            animator->cullingMode = Animator::CullingMode::AlwaysAnimate;
            animator->set_controller(record->controller);
        }
    }
}

void XSCreateStoryAvatar::OnAddPart(int type, const std::string& skeleton, const std::string& mesh, int attachPartType,
                                    const std::string& attachBoneName) {
    if (!m_Avatar) Fail("XSCreateStoryAvatar on {} has no avatar before it is created", name());
    m_Avatar->AddPart(type, skeleton, mesh, attachPartType, attachBoneName);
}

void XSCreateStoryAvatar::OnDestroy() {
    if (m_Avatar) m_Avatar->Clear();
    // Only the references that the game interface took for the player's parts are ours to give back; a record's own
    // templates belong to the story.
    const Ref<XSInterface::GameInterface> game = XSInterface::gameInterface;
    // Two records that copy the same player part list its templates twice, and each entry gives
    // back one reference.
    if (game)
        for (const Ref<SceneObject>& held : m_MainTemplates)
            if (held && game->CacheContainsRawObject(held)) game->DestroyAsset(held, 0);
    m_MainTemplates.clear();
}
