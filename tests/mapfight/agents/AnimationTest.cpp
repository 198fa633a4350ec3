// Fighters' models, controllers, clips, packs and followers.

#include "engine/animation/AnimationController.h"
#include "tests/mapfight/MapFightFixture.h"

#include <gmock/gmock.h>

namespace {

// Drives fighters from Lua through their avatar and animation agents and checks what ends up on
// the model. The usual path is an entity that gets a body part, then a controller on that body,
// and then clips in the controller's named slots. Loads finish over later frames, so the scripts
// wait on callbacks or conditions before they look at results. Some tests also compare the
// outstanding asset references from C++, which shows whether the agents gave back what they took.
class Fighters : public Testing::FighterFixture {
protected:
    Fighters() {
        // The helpers are Lua globals, so the scripts of the tests can call them. A controller
        // needs a body first, hence the nesting controlled(dressed()). A failed controller load
        // raises an error at once instead of leaving await to wait for a callback that never
        // comes. Passing type 0 to dressed works, because 0 counts as true in Lua and does not
        // fall back to 3. For a slot without a clip, playing returns a false value, not an error.
        RunLua(R"(
            function dressed(type)
                local e = entity(type or 3)
                local placed = false
                e.avatarAgent:LoadPartAsyncLua(1, "knight_skl.prefab", "red.prefab", 0, "", function() placed = true end)
                await(function() return placed end)
                return e
            end
            function controlled(e)
                local anim, done = e.aimAgent, false
                anim:SetControllerAsync("fight.controller", function() done = true end, function() error("no controller") end)
                await(function() return done end)
                return anim
            end
            function playing(anim, slot) local clip = anim.overrideController:GetClip(slot); return clip and clip.name end)");
    }
};

// The returned number tells how a request was met: 1 when the slot's own clip is asked for, 2 when
// the clip is cached and placed at once, 3 when a load starts, and 0 when the controller has no
// such slot. Only the completed load calls finish; cached requests leave the counter at 1, so a
// caller must look at the number as well. Only the missing slot calls fail.
TEST_F(Fighters, PutsClipsIntoSlotsFromTheCacheOrWhenTheyHaveLoaded) {
    // The overtaking case starts a load of fighter_idle for the slot hit (3) and then asks for the
    // cached fighter_hit (2). Waiting for pendingLoads to reach 0 matters, because only then has
    // the late clip had its chance to overwrite the slot. The two bools at the end have to be
    // false again within two frames of Play.
    PlayLua(R"(
        local anim = controlled(dressed())
        same(anim.animator.controller, anim.overrideController)
        same(anim.overrideController.name, "fight")
        local finished, failed = 0, 0
        local function finish() finished = finished + 1 end
        local function fail() failed = failed + 1 end
        same(anim:AssembleAnimation("idle.anim", "idle", finish, fail), 1)
        same(anim:AssembleAnimation("fighter_hit.anim", "idle", finish, fail), 3)
        await(function() return finished == 1 end)
        same(playing(anim, "idle"), "fighter_hit")
        same(anim:AssembleAnimation("fighter_hit.anim", "hit", finish, fail), 2)
        same(playing(anim, "hit"), "fighter_hit")
        same(anim:AssembleAnimation("fighter_hit.anim", "kick", finish, fail), 0)
        same(failed, 1)

        -- A load that a cached request overtakes leaves the later clip in the slot, and calls nothing.
        same(anim:AssembleAnimation("fighter_idle.anim", "hit", finish, fail), 3)
        same(anim:AssembleAnimation("fighter_hit.anim", "hit", finish, fail), 2)
        await(function() return anim.pendingLoads == 0 end)
        same(playing(anim, "hit"), "fighter_hit"); same(finished, 1)

        local controller = anim.animator
        controller:SetBool("cross", true); controller:SetBool("isRevive", true)
        controller:Play("hit")
        frames(2)
        assert(not controller:GetBool("cross") and not controller:GetBool("isRevive")))");
    // The counterpart of the 0 returned for the slot kick: the message says that the controller
    // has no original animation of that name and gives the clip that was requested.
    EXPECT_TRUE(Logged("动画控制器无kick原始动画\n  attempt get fighter_hit.anim"));
}

// The list is made of groups joined by "+", each a clip and a slot joined by ";". A group without
// a slot, such as "nothing", is skipped, and a clip that cannot be found leaves the slot's own
// clip in place; neither holds back the callback, which comes once for the whole list.
TEST_F(Fighters, FillsSlotsFromAPackOfTwoAndLoadsClipByClipPastAPackOfOne) {
    // With no usable group the callback runs before PreLoadAnims returns, so calls is already 3 on
    // the next line. After Reset the same method drops the request without calling back, and ten
    // frames are given to show that nothing arrives late. Callers that wait for the callback
    // therefore need a controller set first.
    PlayLua(R"(
        local anim = controlled(dressed())
        local calls = 0
        anim:PreLoadAnims("solo.asset", "fighter_hit.anim;idle+fighter_idle.anim;hit+nothing", function() calls = calls + 1 end)
        await(function() return calls == 1 end)
        same(anim.animPrepack:GetClip("fighter_idle").name, "fighter_idle")
        same(playing(anim, "idle"), "fighter_hit"); same(playing(anim, "hit"), "fighter_idle")

        local again = controlled(dressed())
        again:PreLoadAnims("duo.asset", "fighter_idle.anim;hit+missing.anim;idle", function() calls = calls + 1 end)
        await(function() return calls == 2 end)
        same(playing(again, "hit"), "fighter_idle"); same(playing(again, "idle"), "idle")
        again:PreLoadAnims("", "no groups here", function() calls = calls + 1 end)
        same(calls, 3)
        again:Reset()
        again:PreLoadAnims("", "fighter_hit.anim;idle", function() calls = calls + 1 end)
        frames(10)
        same(calls, 3))");
}

// ShowModel returns false for the model already shown. Type 3 creates the second avatar but hides
// both, and the current avatar stays avatar_1; type 2 then makes avatar_2 current and visible. The
// script goes back to model 1 before it loads parts, since the later lookups answer for the
// current avatar.
TEST_F(Fighters, ShowsOneModelAtATimeAndAnswersForItsParts) {
    // The counter placed traces the callbacks. The first load brings it to 1, and two requests for
    // the part already there call back at once and make it 3, even with the skeleton name left
    // empty. ResetEx during the braid's load lets the part finish but drops its callback, so the
    // counter stays at 3. Setting entityType to 0 makes the avatar XAvatar.main, and Dispose has
    // to clear that again.
    PlayLua(R"(
        local e = entity(3)
        local avatar = e.avatarAgent
        same(#avatar.avatars, 1); same(avatar.model_type, 1)
        same(avatar:GetCurAvatar().sceneObject.name, "avatar_1")
        assert(not avatar:ShowModel(1))
        assert(avatar:ShowModel(3))
        same(#avatar.avatars, 2)
        same(avatar:GetCurAvatar().sceneObject.name, "avatar_1")
        assert(not avatar.avatars[1].sceneObject.activeSelf and not avatar.avatars[2].sceneObject.activeSelf)
        assert(avatar:ShowModel(2))
        same(avatar:GetCurAvatar().sceneObject.name, "avatar_2"); assert(avatar.avatars[2].sceneObject.activeSelf)
        avatar:ShowModel(1)

        local placed = 0
        avatar:LoadPartAsyncLua(1, "knight_skl.prefab", "red.prefab", 0, "", function() placed = placed + 1 end)
        await(function() return placed == 1 and avatar:HadPart(1, "red.prefab") end)
        assert(avatar:DonePart(1))
        avatar:LoadPartAsyncLua(1, "knight_skl.prefab", "red.prefab", 0, "", function() placed = placed + 1 end)
        avatar:LoadPartAsyncLua(1, "", "red.prefab", 0, "", function() placed = placed + 1 end)
        same(placed, 3)
        same(avatar:GetPartSkeleteon(1), avatar:GetPart(1).transformSkeleton)
        avatar:SetPartScale(1, 2, 2, 2)
        same(avatar:GetPartSkeleteon(1).localScale, Vector3(2, 2, 2))

        avatar:LoadPartAsyncLua(2, "", "braid.prefab", 1, "", function() placed = placed + 1 end)
        avatar:ResetEx()
        await(function() return avatar:DonePart(2) end)
        frames(5)
        same(placed, 3)
        avatar:LoadPartAsyncLua(4, "", "nowhere.prefab", 1, "", function() placed = placed + 1 end)
        same(placed, 3)

        avatar:SetYinYang(true)
        same(avatar:GetCurAvatar().repShaderName, "X_Shader/C_Charactar/YinYang")
        avatar.isXray = true
        assert(avatar.isXray)
        avatar.entityType = 0
        same(Host.XAvatar.main, avatar.avatars[1])
        e:Dispose()
        same(Host.XAvatar.main, nil))");
    // The missing prefab ends in this error, which says that the entity mesh does not exist, and
    // not in the part's callback.
    EXPECT_TRUE(TakeError("实体 mesh 不存在 nowhere.prefab"));
}

// One callback stands for controller, clips and part together, so everything can be read as soon
// as done rises. The clip list here names no slots: fighter_idle lands in idle and fighter_hit in
// hit. The second request loads part 3 without a pack, and its clips are read from that part's own
// animator, separate from the body's.
TEST_F(Fighters, LoadsAControllerItsClipsAndAPartTogether) {
    PlayLua(R"(
        local e = entity(3)
        local avatar, done = e.avatarAgent, 0
        avatar:LoadAnimAndPartAsync("fight.controller", "solo.asset", "fighter_idle", 1, "knight_skl.prefab", "red.prefab",
                                    0, "", function() done = done + 1 end)
        await(function() return done == 1 end)
        local animator = avatar:GetPartAnimator(1)
        same(animator.controller:GetClip("idle").name, "fighter_idle")
        same(avatar.animAspack.Count, 1)
        avatar:LoadAnimAndPartAsync("fight.controller", "", "fighter_hit+fighter_idle", 3, "blade.prefab", "", 1,
                                    "Bip001 R Hand", function() done = done + 1 end)
        await(function() return done == 2 end)
        local blade = avatar:GetPartAnimator(3).controller
        same(blade:GetClip("hit").name, "fighter_hit"); same(blade:GetClip("idle").name, "fighter_idle"))");
}

// Asking for an unknown bone still creates the follower and moves the part under the shared
// parent, only without a target. The second request reuses that same follower, which is why the
// local variable remains valid. While a part follows, laterFrameid is not 0; removing the only one
// sets it back to 0.
TEST_F(Fighters, CirclesABoneAndRestsWhileRunning) {
    // The distance is measured with the follower's own height put into the centre, so only the
    // horizontal radius of 2 is checked. The running case sets the angle to 40 by hand and gives
    // it 40 frames to come to rest between 60 and 61. Standing again is checked after a single
    // frame, so the reset of dirNum and randomNum may not take longer.
    PlayLua(R"(
        local e = dressed()
        local avatar, placed = e.avatarAgent, false
        avatar:LoadPartAsyncLua(3, "blade.prefab", "", 1, "Bip001 R Hand", function() placed = true end)
        await(function() return placed end)
        avatar:FllowBone(3, 1, "no such bone", 20, 2)
        local follower = avatar.fllowBoneParts[3]
        same(follower.client.parent, Pro.instance.entityFllowPart)
        same(follower.targetBone, nil)
        avatar:FllowBone(3, 1, "Bip001 Head", 20, 2)
        same(follower.targetBone, avatar:GetBone(1, "Bip001 Head"))
        assert(avatar.laterFrameid ~= 0)
        frames(3)
        local before = follower.curAngle
        assert(before > 0)
        near(Vector3.Distance(follower.client.position, Vector3(follower.centerPos.x, follower.client.position.y,
                                                                follower.centerPos.z)), 2, 1e-3)

        follower.curAngle, follower.randomNum = 40, 30
        e.stateName = "Run"
        frames(40)
        assert(follower.curAngle >= 60 and follower.curAngle < 61, follower.curAngle)
        same(follower.multiple, 0)
        e.stateName = "stand"
        frames(1)
        same(follower.dirNum, -1); same(follower.randomNum, 0)

        avatar:SetVisible(false)
        assert(not follower.client.sceneObject.activeSelf)
        avatar:RemovePart(3)
        same(avatar.laterFrameid, 0))");
}

// Each round overlaps as many kinds of load as possible and waits for five callbacks: one for the
// assembled clip, two for the packs and two for part 3, which is loaded twice. Changing the body
// and switching avatars afterwards makes the agents drop things while the fighter lives on. Even
// rounds end with CSClean and odd ones with Dispose, so both ways out must release everything.
TEST_F(Fighters, GivesBackWhatTwentyFightersTookOnceTheyAreGone) {
    // Taken before the first fighter exists, so references held by the fixture itself cancel out
    // in the comparison.
    const auto before = OutstandingReferences();
    // Only the first fighter has type 0, the type that sets XAvatar.main, and the script checks
    // that it is nil at the end. The 3000 frames at 0.02 s make a minute, which passes before
    // ClearAll empties what GopManager still holds.
    PlayLua(R"(
        for i = 1, 20 do
            local e = dressed(i == 1 and 0 or 3)
            local anim = controlled(e)
            local done = 0
            anim:AssembleAnimation("fighter_hit.anim", "idle", function() done = done + 1 end, nil)
            anim:PreLoadAnims("duo.asset", "fighter_idle.anim;hit+fighter_hit.anim;idle", function() done = done + 1 end)
            anim:PreLoadAnims("solo.asset", "fighter_idle.anim;idle", function() done = done + 1 end)
            local avatar = e.avatarAgent
            avatar:LoadAnimAndPartAsync("fight.controller", "solo.asset", "fighter_idle", 3, "blade.prefab", "", 1,
                                        "Bip001 R Hand", function() done = done + 1 end)
            avatar:LoadAnimAndPartAsync("fight.controller", "", "fighter_hit", 3, "blade.prefab", "", 1,
                                        "Bip001 R Hand", function() done = done + 1 end)
            await(function() return done == 5 end)
            e:ChangeBodyModel()
            controlled(e)
            e:SwitchAvatar(2)
            e:SwitchAvatar(1)
            if i % 2 == 0 then e:CSClean() else e:Dispose() end
        end
        same(Host.XAvatar.main, nil)
        frames(60 * 50)
        Host.GopManager.Instance:ClearAll()
        frames(5))");
    // Has to come before the comparison, so that a load still under way does not show up as a
    // difference.
    FinishLoads();
    // The entries are texts with the asset's name and count, so a mismatch shows which asset was
    // kept.
    EXPECT_EQ(OutstandingReferences(), before);
}

// This agent differs from the fighters' own in what Reset does: the callback still comes
// afterwards, while idle keeps fighter_hit because no slot is left to fill. A request made before
// any controller is set must be dropped, so its callback raises an error. The group "no slot" has
// no ";" and is passed over without stopping the rest of the list.
TEST_F(Fighters, AModelWithItsOwnAnimatorLoadsEveryFrameAndKeepsItsSlotListOverAReset) {
    PlayLua(R"(
        local model = Engine.SceneObject("Model")
        local anim = model:AddComponent(Scene.EtAnimAgentAtOnce)
        anim:PreLoadAnims("fighter_hit.anim;idle", function() error("no controller yet") end)
        anim:InitAnimator(model)
        same(anim.animator.cullingMode, Engine.Animator.CullingMode.AlwaysAnimate)
        local calls = 0
        anim:LoadController("fight.controller", function() calls = calls + 1 end)
        await(function() return calls == 1 end)
        anim:PreLoadAnims("fighter_hit.anim;idle+no slot", function() calls = calls + 1 end)
        await(function() return calls == 2 end)
        same(anim.overrideController:GetClip("idle").name, "fighter_hit")
        -- The emptied list stays: a later request still calls back, though it finds no slot to fill.
        anim:Reset()
        anim:PreLoadAnims("fighter_idle.anim;idle", function() calls = calls + 1 end)
        await(function() return calls == 3 end)
        same(anim.overrideController:GetClip("idle").name, "fighter_hit")
        model:Destroy()
        frames(1))");
    FinishLoads();
}

// An agent releases only controllers it loaded itself. LuaSetController wraps the given one as the
// base of an override, and ChangeBodyModel then replaces the whole agent, the moment at which a
// wrongly owned controller would be released.
TEST_F(Fighters, LeavesAControllerThatTheScriptsHandedOverToThem) {
    // This load takes the one reference that belongs to the test, and it is given back by
    // DestroyAsset below.
    const auto controller = Load("fight.controller")->GetRawObject<Engine::AnimationController>();
    SetGlobal("handed", controller);
    PlayLua(R"(
        local e = dressed()
        local anim = e.aimAgent
        anim:LuaSetController(handed)
        assert(anim:HasController())
        same(anim.overrideController.baseController, handed)
        e:ChangeBodyModel()
        assert(e.aimAgent ~= anim and not e.aimAgent:HasController()))");
    // Exactly x1 rules out both mistakes: a fighter that released the controller, and one that
    // took a reference of its own and kept it.
    EXPECT_THAT(OutstandingReferences(), testing::Contains("fight.controller x1"));
    AssetManagement::AssetUtility::DestroyAsset(controller);
    // The release is only looked at after two more frames, as it need not show in the references
    // at once.
    PlayLua("frames(2)");
    // Matches on the name alone, so an entry with any count would fail.
    EXPECT_THAT(OutstandingReferences(), testing::Not(testing::Contains(testing::HasSubstr("fight.controller"))));
}

// UpdateHUDTextBone leaves the previous anchor in place when the bone is unknown, so the head bar
// does not lose its position. The body's character controller is copied to the fighter's own
// object and then disabled, leaving one active controller; a second call returns the same copy.
TEST_F(Fighters, AnchorTheirHeadOnABoneAndTakeTheirBodysController) {
    // The radius is compared with near because 0.7 has no exact binary form, while 2.5 has one and
    // can be compared directly. Reading moveAgent into an unused local is deliberate: the read
    // itself is the step. After the switch to avatar_2, aimAgent answers nil, so code that kept
    // the earlier agent has to ask again.
    PlayLua(R"(
        local e = dressed()
        local avatar = e.avatarAgent
        local head = avatar:GetBone(1, "Bip001 Head")
        Host.EntityHeadBarBones.AddItem(e.combineID, e.transfrom)
        same(Host.EntityHeadBarBones.GetBone(e.combineID), e.HeadBarTransfrom)
        e:UpdateHUDTextBone(1, "no such bone")
        same(Host.EntityHeadBarBones.GetBone(e.combineID), e.HeadBarTransfrom)
        e:UpdateHUDTextBone(1, "Bip001 Head")
        same(Host.EntityHeadBarBones.GetBone(e.combineID), head)

        local skeleton = avatar:GetPartSkeleteon(1)
        skeleton.localPosition = Vector3(1, 2, 3)
        e:ResetBodyTrans()
        same(skeleton.localPosition, Vector3(0, 0, 0))
        local body = skeleton.sceneObject:AddComponent(Engine.CharacterController)
        body.radius, body.height = 0.7, 2.5
        local _ = e.moveAgent
        local own = e:CreatBodyCharacterCtrl()
        same(own.sceneObject, e.sceneObject); near(own.radius, 0.7); same(own.height, 2.5)
        assert(not body.enabled)
        same(e:CreatBodyCharacterCtrl(), own)
        same(e:GetPartAnimation(1), nil); same(e:GetPartAnimation(8), nil)

        local anim = e.aimAgent
        e:SwitchAvatar(2)
        same(avatar:GetCurAvatar().sceneObject.name, "avatar_2")
        same(e.aimAgent, nil))");
}

} // namespace
