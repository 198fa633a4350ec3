/*
 * Turns an avatar's bone-effect quality and entity type into one level, then passes it to the
 * object's XEffectVisible, if there is one, and after that to its ETQualityAgent.
 */
#include "avatar/entity/AvatarEffectQuality.h"

#include "avatar/entity/XAvatar.h"
#include "render/quality/ETQualityAgent.h"
#include "render/quality/XEffectVisible.h"

using namespace Engine;
using RUdar::Fight::ETQualityAgent;

namespace {

constexpr int kInterfaceKind = -1;
constexpr int kLowestLevel = 1;

// With quality level 3, kind 2 gives 2, kind 1 gives 1, and kind 0 or the interface's -1 keeps 3.
// Level 1 is never lowered further.
int LevelFor(XAvatar::BoneEffQuality quality, int kind) {
    const int level = quality == XAvatar::BoneEffQuality::None ? kLowestLevel : int(quality);
    if (kind == 1) return kLowestLevel;
    return kind > 1 && level > kLowestLevel ? level - 1 : level;
}

} // namespace

void AvatarEffectQuality::AvatarEffectQualityCtrl(const Ref<XAvatar>& xAvatar, Ref<SceneObject> targetobj,
                                                  bool ctrlParticle) {
    if (!targetobj) return;
    const bool isUI = xAvatar->isUI;
    const int kind = isUI ? kInterfaceKind : xAvatar->entityType;
    const int level = LevelFor(xAvatar->boneEffQuality(), kind);
    if (ctrlParticle) targetobj->SetActive(true);

    if (const auto tiers = targetobj->GetComponentInChildren<XEffectVisible>(true)) {
        tiers->entityType = kind;
        tiers->UpdateAvatarQaulity(level);
    } else if (!ctrlParticle) {
        return;
    }
    // In the interface only an agent already on the object is used; elsewhere a missing one is
    // added.
    const auto agent =
        isUI ? targetobj->GetComponent<ETQualityAgent>() : targetobj->GetOrAddComponent<ETQualityAgent>();
    if (!agent) return;
    agent->belongType = kind;
    agent->ShowByQuality(level + 1, true);
}
