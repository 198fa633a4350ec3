/*
 * Creates a character with part types 0 to 3, then changes asset names on its parts as buttons are
 * pressed. The buttons work on the xavatar made in OnStart, which must have run before them.
 */
#include "diagnostics/tools/rigs/XAvatarTest.h"

#include "avatar/world/XAvatar.h"
#include "avatar/world/XAvatarBodyPart.h"
#include "core/EngineExtension.h"
#include "engine/immediate/GUI.h"

using namespace Engine;
using namespace BigWorld;

namespace {

constexpr float kButtonWidth = 200;
constexpr float kButtonHeight = 100;
constexpr int kSkeletonPart = 0;
constexpr int kBodyModelPart = 1;
constexpr int kPartCount = 4;

/// The entry at `index`, which then moves on and wraps to the start.
const std::string& NextOf(const std::vector<std::string>& names, int& index) {
    // The name is picked before the index moves on: with three names the picks go 0, 1, 2, 0.
    const std::string& name = names[CheckedIndex(index, names.size())];
    index = (index + 1) % int(names.size());
    return name;
}

} // namespace

void XAvatarTest::OnStart() {
    const Ref<Transform> holder = SceneObject::Create("Avatar")->transform();
    holder->SetParent(transform(), false);
    xavatar = holder->AddComponent<XAvatar>();
    // The skeleton and body model types are among these, so the buttons find their parts.
    for (int type = 0; type < kPartCount; ++type) xavatar->AddPart(type);
}

void XAvatarTest::OnImmediateGui() {
    if (GUILayout::Button("改变身体", kButtonWidth, kButtonHeight))
        xavatar->GetPart(kBodyModelPart)->set_assetName(NextOf(bodys, bodyIdx));
    if (GUILayout::Button("激活", kButtonWidth, kButtonHeight)) EngineExtension::SetActive(xavatar, true);
    if (GUILayout::Button("设置骨骼与身体", kButtonWidth, kButtonHeight)) {
        xavatar->GetPart(kSkeletonPart)->set_assetName("z_zs_skl.prefab");
        // The skin and animation setters used here belong to the body part's own type, hence the
        // cast.
        const Ref<XAvatarBodyPart> body = xavatar->GetPart(XAvatar::bodyType).As<XAvatarBodyPart>();
        body->set_bodyAssetName("z_zs_skin.prefab");
        body->set_hairAssetName("z_zs_tou_skin.prefab");
        body->set_faceAssetName("z_zs_lian_skin.prefab");
        body->set_animationAssetName("Temp_oc.overrideController");
    }
    // The default list starts with the head that the button above sets, so a first press after it
    // picks the same name.
    if (GUILayout::Button("换头", kButtonWidth, kButtonHeight))
        xavatar->GetPart(XAvatar::bodyType).As<XAvatarBodyPart>()->set_hairAssetName(NextOf(hairs, hairidx));
}
