/*
 * Drives three rig components from outside and checks what they do to an avatar or an animator.
 * The first rig is worked through its on-screen buttons, the second through queued key events, and
 * the third acts as soon as it is added to an animator's object. The avatar tests read results
 * back mostly as asset and animation names, because no models can be loaded here. The controller
 * tests build clips and controllers in memory, and their fixture resolves the clip names itself
 * while a state graph is read.
 */
#include "avatar/world/AvatarQuality.h"
#include "avatar/world/XAvatar.h"
#include "avatar/world/XAvatarBodyPart.h"
#include "diagnostics/tools/rigs/XAvatarAnimationControllerPreview.h"
#include "diagnostics/tools/rigs/XAvatarTest.h"
#include "diagnostics/tools/rigs/XAvatarTestQuality.h"
#include "engine/animation/AnimationSources.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ClipData.h"
#include "engine/animation/OverrideController.h"
#include "engine/content/AssetKind.h"
#include "engine/immediate/GUI.h"
#include "engine/input/InputQueue.h"
#include "engine/render/Screen.h"
#include "tests/support/LuaFixture.h"
#include "tests/support/RenderFixture.h"
#include "tests/support/UiFixture.h"

using namespace Engine;
using namespace BigWorld;
using namespace Testing;

namespace {

using AvatarRigs = WithLua<WithUi<RenderFixture>>;

/// Presses and releases the immediate-mode button of that label.
template <class Fixture> void Press(Fixture& fixture, const std::string& label) {
    // The first button with this label wins. Falling out of the loop means that there was none,
    // which fails the test and doesn't quietly skip the press.
    for (const GUIControl& control : GUI::lastControls()) {
        if (control.kind != "Button" || control.text != label) continue;
        const Vector2 centre = control.rect.center();
        // The control's rectangle counts y from the top and the touch counts it from the bottom,
        // so y is turned over: on a screen 100 high, a centre at 30 is touched at 70.
        fixture.TouchDown({centre.x, float(Screen::height()) - centre.y});
        fixture.TouchUp();
        return;
    }
    Fail("no button \"{}\"", label);
}

TEST_F(AvatarRigs, TheAssemblyRigStepsThroughBodiesAndHeadsAndSetsTheSkeleton) {
    const auto rig = SceneObject::Create("Rig")->AddComponent<XAvatarTest>();
    Step(2);
    const Ref<XAvatar> avatar = rig->xavatar;
    ASSERT_TRUE(avatar);
    EXPECT_EQ(avatar->transform()->parent(), rig->transform());
    EXPECT_EQ(avatar->avatarParts()->Count(), 4);
    // There are four bodies and five presses. The last press expects the first body again, which
    // shows that the choice wraps round.
    for (const char* body : {"n_bh_tpose", "n_blxr_tpose", "n_ce_tpose", "m_1jzq_tpose", "n_bh_tpose"}) {
        Press(*this, "改变身体");
        EXPECT_EQ(avatar->GetPart(1)->assetName(), std::string(body) + ".prefab");
        // There are no assets here, so each change ends in a failed load of the model that it asked for.
        Step();
        EXPECT_TRUE(TakeError(std::string("cannot load ") + body + ".prefab")) << body;
    }

    Press(*this, "设置骨骼与身体");
    const Ref<XAvatarBodyPart> body = avatar->GetPart(XAvatar::bodyType).As<XAvatarBodyPart>();
    EXPECT_EQ(avatar->GetPart(0)->assetName(), "z_zs_skl.prefab");
    EXPECT_EQ(body->bodyAssetName(), "z_zs_skin.prefab");
    EXPECT_EQ(body->faceAssetName(), "z_zs_lian_skin.prefab");
    EXPECT_EQ(body->animationAssetName(), "Temp_oc.overrideController");
    Press(*this, "换头");
    Press(*this, "换头");
    EXPECT_EQ(body->hairAssetName(), "z_qs_yysz_tou_skin.prefab");

    // Hidden by hand first, so that the button has something to undo.
    avatar->sceneObject()->SetActive(false);
    Press(*this, "激活");
    EXPECT_TRUE(avatar->sceneObject()->activeSelf());
    // Whatever errors the later presses left behind must be failed loads too; an error of another
    // kind fails the test.
    for (const std::string& error : TakeErrors()) EXPECT_NE(error.find("cannot load"), std::string::npos) << error;
}

TEST_F(AvatarRigs, TheQualityRigIsWorkedWithKeys) {
    const Ref<SceneObject> character = SceneObject::Create("Character");
    const auto avatar = character->AddComponent<XAvatar>();
    avatar->AddPart(XAvatar::bodyType);
    const auto rig = character->AddComponent<XAvatarTestQuality>();
    Step();
    // The starting point is High, so that both following presses have a lower level to go to:
    // Normal, then Low.
    avatar->quality->set_skinQuality(XAvatar::SkinQuality::High);
    // The keys go down together, are held for one frame and then come up together. The second step
    // lets the rig see the release before the test looks at the result.
    const auto release = [this](std::initializer_list<KeyCode> keys) {
        for (const KeyCode key : keys) InputQueue::KeyDown(key);
        Step();
        for (const KeyCode key : keys) InputQueue::KeyUp(key);
        Step();
    };
    release({KeyCode::U, KeyCode::I});
    EXPECT_EQ(avatar->quality->skinQuality(), XAvatar::SkinQuality::Normal);
    release({KeyCode::I});
    EXPECT_EQ(avatar->quality->skinQuality(), XAvatar::SkinQuality::Low);

    release({KeyCode::O});
    EXPECT_FALSE(rig->effectVisible);
    EXPECT_TRUE(Logged("---->False"));
    // The same key sets the extra animation and clears it again, so it is pressed twice.
    release({KeyCode::K});
    EXPECT_EQ(avatar->GetPart(XAvatar::bodyType)->animationExName(), "zuijiu");
    release({KeyCode::K});
    EXPECT_EQ(avatar->GetPart(XAvatar::bodyType)->animationExName(), "");
}

/// Controllers of one state for each clip, under a name, and override controllers over them.
class ControllerPreview : public AvatarRigs, AssetResolver {
public:
    // Builds the graph as text. For "stand" and "jump" the states become "stand": {"clip":
    // "stand"}, "jump": {"clip": "jump"}, with a comma put before each entry but the first.
    Ref<AnimationController> Controller(const std::string& name, const std::vector<std::string>& clipNames) {
        std::string states;
        for (const std::string& clip : clipNames) {
            // The clip must be in the map before ReadStateGraph runs, because Resolve would
            // otherwise answer with an empty reference.
            Clip(clip);
            states += fmt::format(R"({}"{}": {{"clip": "{}"}})", states.empty() ? "" : ", ", clip, clip);
        }
        // In a format string a doubled brace stands for a single one, so the outer pairs become
        // JSON braces and the innermost pair takes the states.
        const Json graph = Json::Parse(fmt::format(R"({{"states": {{{}}}}})", states));
        const auto controller = New<AnimationController>(std::make_shared<StateGraph>(ReadStateGraph(graph, *this)));
        controller->set_name(name);
        return controller;
    }

    Ref<AnimationClip> Clip(const std::string& name) {
        // A reference into the map, so the new clip is stored by the assignment below. A repeated
        // name gives the same object, which lets the tests compare clips by identity.
        Ref<AnimationClip>& clip = clips[name];
        if (!clip) {
            clip = New<AnimationClip>(DecodeClip(EncodeClip(ReadClip(Json::Parse(R"({"bones": {}})")))));
            clip->set_name(name);
        }
        return clip;
    }

    /// A character part whose animator plays an override controller over `base`, with "stand" replaced.
    Ref<Animator> Part(const Ref<AnimationController>& base) {
        const auto animator = SceneObject::Create("Part")->AddComponent<Animator>();
        const auto own = New<OverrideController>(base);
        own->SetOverride("stand", Clip("stand_ex"));
        // Two of the three bases given to this method have no "run" state, so this override must
        // also be harmless where there is no slot for it.
        own->SetOverride("run", Clip("run_ex"));
        animator->set_controller(own);
        return animator;
    }

    // Ignores the wanted type. An unknown name adds an empty entry to the map and returns it.
    Ref<Object> Resolve(std::string_view name, const Type&) override { return clips[std::string(name)]; }

    std::map<std::string, Ref<AnimationClip>> clips;
};

TEST_F(ControllerPreview, MovesAPartsOverridesOntoThePreviewOfItsBaseControllersFamily) {
    // The previews are shared by the whole class of components and must be set before one is
    // added, since the first case below expects the exchange without calling Replace.
    XAvatarAnimationControllerPreview::set_ui(Controller("GME_UI_Preview", {"stand", "jump"}));
    XAvatarAnimationControllerPreview::set_controller(Controller("GME_Player_Preview", {"stand"}));

    const Ref<Animator> ui = Part(Controller("GME_UI_Main", {"stand", "run"}));
    ui->AddComponent<XAvatarAnimationControllerPreview>();
    const Ref<OverrideController> replaced = ui->controller().As<OverrideController>();
    ASSERT_TRUE(replaced);
    EXPECT_EQ(replaced->baseController(), XAvatarAnimationControllerPreview::ui());
    EXPECT_EQ(replaced->GetOverride("stand"), Clip("stand_ex"));
    // "run" has no slot in the preview and is dropped.
    EXPECT_EQ(replaced->GetOverride("jump"), nullptr);

    // This name contains the same words as a preview's, but "GME" doesn't come first. Even an
    // explicit Replace must leave the controller alone.
    const Ref<Animator> other = Part(Controller("Player_GME", {"stand"}));
    const Ref<AnimationController> before = other->controller();
    other->AddComponent<XAvatarAnimationControllerPreview>()->Replace();
    EXPECT_EQ(other->controller(), before);

    // A family whose preview is not set is left alone too.
    const Ref<Animator> common = Part(Controller("GME_Common_Main", {"stand"}));
    const Ref<AnimationController> commonBefore = common->controller();
    common->AddComponent<XAvatarAnimationControllerPreview>();
    EXPECT_EQ(common->controller(), commonBefore);
}

} // namespace
