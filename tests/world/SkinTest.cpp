/*
 * Plays Lua scripts in a test world to pin down how an entity gets its model parts and what
 * follows from them: collider size, colours, quality, animation, head turning and riding. The
 * scripts spawn entities, put parts on them with dress or wear, and let time pass where a result
 * needs it. Events are gathered with record and read with take, which also empties the log, so a
 * later take hears just what came after. Ids count up from 1 in the order of spawning, which is
 * why scripts can name entity 1 or 2 outright.
 */
#include "tests/support/TestCharacter.h"
#include "tests/support/WorldFixture.h"

namespace {

class Skin : public Testing::WorldFixture {
protected:
    Skin() {
        // The giant is made so that scaling shows: its scale of 2 doubles a capsule of radius 0.4
        // and height 1. Its prefab has no child bones, and its controller has just one parameter
        // and one state, which later tests rely on.
        UseAssets(Testing::TestCharacter(
            {{"giant/giant_tpose.prefab", R"({"scale": [2, 2, 2], "components": {
            "CapsuleCollider": {"center": [0, 0.5, 0], "radius": 0.4, "height": 1}, "SpringBones": {}}})"},
             {"giant/giant.controller", R"({"parameters": {"move": "int"}, "states": {"stand": {}}})"},
             {"giant/giant_oc.overrideController", R"({"base": "giant.controller", "overrides": {}})"}}));
        // The names defined here are globals, so that the scripts of the tests can use them. In
        // wear, recording starts before the part is asked for, otherwise a part that loads at once
        // could be reported unheard. The wait looks for "id,partType,true" and ignores events of
        // other parts.
        RunLua(R"(
            Hash, XAvatar = Engine.Animator.Hash, Host.BigWorld.XAvatar
            function wear(entity, partType, model, controller)
                await(function() return entity.skinInitialized end)
                local parts = record(Entity, "onPartChangeEvent")
                entity:Skin_SetAvatarPart(partType, model, nil, nil, nil, nil, nil, nil, -1, nil)
                entity:Anim_SetAnimationController(controller, partType)
                await(function() return parts:take():find(entity.entityId .. "," .. partType .. ",true") end)
            end
        )");
    }
};

// Hiding has two stages. A hidden body is first moved to y -99999 and switched off but kept, and
// once skinLeaveClearTime has run out the part is dropped and has to load again.
TEST_F(Skin, PartsAreReportedDroppedWhenLongHiddenAndLoadedAgain) {
    // With a clear time of 1, hiding for 0.8 seconds brings no part event and the body returns to
    // y 10, while hiding for 1.1 seconds reports "1,0,false,true". The part that loads afterwards
    // can exist and still be invisible, so the two questions are asked separately. After the
    // deletion the integer reads 99 instead of raising an error.
    PlayLua(R"(
        local parts, effects = record(Entity, "onPartChangeEvent"), record(Entity, "onPartParticleChangeEvent")
        local entity = spawn(5, 0, 10, 0)
        dress(entity)
        await(function() return effects:take() == "1,0,true,true" end)
        assert(parts:take():find("^1,0,true,true"))
        assert(entity:Utility_GetBoneByPartEx(-1, "tail", "talk_ui").name == "talk_ui")
        assert(not entity:Utility_IsPartExist(-1) and not entity:Utility_IsPartExist(0, false))

        entity.skinLeaveClearTime = 1
        entity:SetVisible(8, false); seconds(0.8)
        assert(entity.skinNode.position.y == -99999 and not entity.mainAvatar.enabled)
        entity:SetVisible(8, true); seconds(0.5)
        assert(entity.skinNode.position.y == 10 and parts:take() == "")

        entity:SetVisible(8, false); seconds(1.1)
        assert(parts:take() == "1,0,false,true" and not entity:Utility_IsPartExist(0))
        entity:SetVisible(8, true)
        await(function() return entity:Anim_GetAnimator(0) end)
        entity:Skin_SetAvatarPartVisible(0, false)
        assert(entity:Utility_IsPartExist(0) and not entity:Utility_IsPartVisible(0))
        Manager.DeleteEntity(1)
        assert(entity:Anim_GetInteger(Hash("move")) == 99)
    )");
}

// The size comes from the capsule in the prefab times the scale of the model: radius 0.4 * 2 =
// 0.8, height 1 * 2 = 2, centre 0.5 * 2 = 1. The capsule itself stays disabled, because it only
// supplies the measurements.
TEST_F(Skin, TheColliderTakesTheScaledSizeOfTheBody) {
    // OnPartComplete is called again by hand because the scale is set after the part has loaded.
    // The player's collider is its character controller, whose centre sits 0.08 higher than the
    // monster's. Radius scaling multiplies what is there, so two calls with 2 give 0.8 * 2 * 2 =
    // 3.2, and a sync from the part restores 0.8. Utility_Distance returns the plain 3 between the
    // positions, with no radius taken off.
    PlayLua(R"(
        local player, monster = spawn(1, 0, 10, 0), spawn(5, 3, 10, 0)
        for _, entity in ipairs{player, monster} do
            wear(entity, 0, "giant_tpose.prefab")
            local model = entity:Utility_GetPartByType(-1).transform
            assert(not model:GetComponent(Engine.CapsuleCollider).enabled)
            model.localScale = Vector3(2, 2, 2)
            entity.mainAvatar:OnPartComplete(entity:Utility_GetPartByType(-1))
            near(entity.volumeRadius, 0.8); near(entity.collider.height, 2); near(entity:Utility_GetSkinRadiusByPart(0), 0.8)
        end
        assert(player.collider == player.moveCharacterController and player.collider.slopeLimit == 50)
        near(player.collider.center.y, 1.08); near(monster.skinCapsuleCollider.center.y, 1)

        monster:Skin_SetColliderRadiusScaling(2); monster:Skin_SetColliderRadiusScaling(2)
        near(monster.volumeRadius, 3.2)
        monster:Utility_SyncColliderByPart(0)
        near(monster.volumeRadius, 0.8); near(monster:Utility_Distance(1), 3)

        monster.avatarSpringBoneQualityIndex = 0
        assert(not monster.springManager.enabled)
    )");
}

// Hair is coloured before there is a part to colour, and the body after dressing, so both orders
// run. Colours are packed with alpha first: the third one, 0xFF0000FF, has to arrive in
// _MultiColorB as opaque blue, where reading it with red first would give red.
TEST_F(Skin, ColoursReachTheRenderer) {
    PlayLua(R"(
        local entity = spawn(5, 0, 10, 0)
        entity:Skin_SetHairColor(0xFFFFFFFF)
        dress(entity)
        entity:Skin_SetBodyColors(0xFFFF0000, 0xFF00FF00, 0xFF0000FF)
        local block = Engine.MaterialPropertyBlock()
        entity:Utility_GetPartByType(0).skinnedMeshRenderer:GetPropertyBlock(block)
        assert(block:GetColor("_MultiColorB") == Engine.Color(0, 0, 1, 1))
    )");
}

// What was asked for is a ceiling that distance lowers for a while. It must not be overwritten, or
// an entity that comes near again would stay at the low quality.
TEST_F(Skin, QualityDropsWithTheDistanceBand) {
    // Going from z -5 outwards, decorations fall from 2 to 0 first, then at 15 shadows go from 3
    // to 1 and effects from 4 to 2, at 25 the animator changes its mode, and at 45 the entity is
    // hidden with 512. The last case returns to -5 and expects the first result again. Later,
    // SetQuality puts back the 4 although the avatar's own value was set to 0. Deletion resets the
    // shadow index to -1 but leaves the hair index alone.
    PlayLua(R"(
        local entity = spawn(1, 0, 12, -5)
        dress(entity)
        Host.GlobalQualitySetting.AddQuality(1, 4, 4, 4, 4, 4)
        Host.GlobalQualitySetting.AddQuality(2, 2, 2, 2, 2, 2)
        entity.avatarCullingIndex, entity.avatarAnimatorCullingIndex = 1, 2
        entity.avatarShadowQualityIndex, entity.avatarEffectQualityIndex, entity.avatarEffectQualityCullingIndex = 3, 4, 2
        entity:Skin_SetDecorateQuality(0, -1, -1, true)

        local avatar = entity.mainAvatar
        -- z, and then shadow, effects, decorations, animator mode, hide reasons
        for _, case in ipairs{{-5, "3 4 2 0 0"}, {5, "3 4 0 0 0"}, {15, "1 2 0 0 0"}, {25, "1 2 0 1 0"},
                              {45, "0 2 0 1 512"}, {-5, "3 4 2 0 0"}} do
            entity:SetPosition(0, 12, case[1]); frames(1)
            local actual = table.concat({avatar.shadowQuality, avatar.effectQuality, avatar:GetSkinDecorateQuality(0),
                                         entity:Anim_GetAnimator(0).updateMode, entity.visibleTag}, " ")
            assert(actual == case[2], case[1] .. ": " .. actual)
        end

        avatar.effectQuality = 0
        Host.QualityManager.SetQuality(5)
        assert(avatar.effectQuality == 4)
        entity.avatarHairMaterialQualityIndex = 0
        Manager.DeleteEntity(1)
        assert(entity.avatarShadowQualityIndex == -1 and entity.avatarHairMaterialQualityIndex == 0)
    )");
}

// Movement asks for the same gait every frame; whatever may have changed the animator's parameters since the last
// request must let the next one through.
TEST_F(Skin, AGaitAskedForAgainReachesAnAnimatorThatLostIt) {
    // Each case first asks for the run twice, so that the second request is a mere repeat, then
    // disturbs the animator and asks once more; move must be 1 again. The giant's graph is awaited
    // until it differs from the body's own, or the swap would change nothing. That swap comes last
    // because the body keeps the new graph afterwards.
    PlayLua(R"(
        local entity = spawn(5, 0, 10, 0)
        dress(entity)
        local body = entity:Anim_GetAnimator(0)
        local base = body.controller.baseController
        local giant = spawn(6, 2, 10, 0)
        dress(giant)
        giant:Anim_SetAnimationController("giant_oc.overrideController")
        await(function() return giant:Anim_GetAnimator(0).controller.baseController ~= base end)
        giant = giant:Anim_GetAnimator(0).controller.baseController
        local cases = {
            {"set by hand", function() body:SetInteger("move", 0) end},
            {"restarted", function() body:Rebind() end},
            {"hidden and shown", function() body.sceneObject:SetActive(false); body.sceneObject:SetActive(true) end},
            {"switched on after a request", function()
                body.enabled = false; entity:Anim_PlayStand(); entity:Anim_PlayRun(); body:SetInteger("move", 0)
                entity:Anim_PlayRun(); body.enabled = true
            end},
            {"its controller's graph replaced", function() body.controller.baseController = giant end},
        }
        for _, case in ipairs(cases) do
            entity:Anim_PlayRun(); entity:Anim_PlayRun()
            assert(body:GetInteger("move") == 1, case[1])
            case[2]()
            entity:Anim_PlayRun()
            assert(body:GetInteger("move") == 1 and entity:Anim_GetInteger(Hash("move")) == 1, case[1])
        end
    )");
}

// The last argument of Anim_SetInteger is a set of bits: 1 picks the body, 2 the mount, 3 or -1
// both, and 64 neither of them.
TEST_F(Skin, TagsChooseTheAnimators) {
    // Anim_PlayStand(-1) sets both animators back to 0 before each case, so a 0 afterwards means
    // that the request passed that animator by. The run speed counts only during a run: setting 3
    // while standing leaves the speed at 1, and setting 2 while running reaches the body but not
    // the mount. A trigger that names "dance" writes nothing, one that names "attack" writes 4.
    PlayLua(R"(
        local entity = spawn(5, 0, 10, 0)
        dress(entity)
        wear(entity, XAvatar.mountType, "rival_tpose.prefab", "hero_oc.overrideController")
        local body, mount = entity:Anim_GetAnimator(0), entity:Anim_GetAnimator(XAvatar.mountType, true)
        for _, case in ipairs{{1, 7, 0}, {2, 0, 7}, {3, 7, 7}, {-1, 7, 7}, {64, 0, 0}} do
            entity:Anim_PlayStand(-1)
            entity:Anim_SetInteger(Hash("move"), 7, case[1])
            assert(body:GetInteger("move") == case[2] and mount:GetInteger("move") == case[3], case[1])
        end

        entity.runAnimationSpeed = 3
        assert(body.speed == 1)
        entity:Anim_PlayRun(2); entity:Anim_PlayRunAway()
        entity.runAnimationSpeed = 2
        seconds(0.3)
        assert(body.speed == 2 and mount.speed == 1 and body.currentState == "run" and entity:Anim_GetInteger(Hash("move")) == 3)

        entity:Anim_SetTriggerInteger(Hash("standTrigger"), Hash("stateInt"), 4, -1, "dance")
        assert(body:GetInteger("stateInt") == 0)
        entity:Anim_SetTriggerInteger(Hash("standTrigger"), Hash("stateInt"), 4, -1, "attack")
        assert(mount:GetInteger("stateInt") == 4)
    )");
}

TEST_F(Skin, AClipEventReachesTheScripts) {
    // The event set at 0.5 must be silent after 0.4 seconds and heard exactly once by 0.8. Adding
    // one to "dance" is refused and creates no message agent. After the removal a whole second of
    // running stays silent.
    PlayLua(R"(
        local events = record(Entity, "onAnimationClipEvent")
        local entity = spawn(5, 0, 10, 0)
        dress(entity)
        assert(not entity:Anim_AddAnimationClipEvent(0, "dance", 0.5) and entity:Anim_GetMessageAgent(0) == nil)
        assert(entity:Anim_AddAnimationClipEvent(0, "run", 0.5))
        entity:Anim_PlayRun()
        seconds(0.4); assert(events:take() == "")
        seconds(0.4); assert(events:take() == "1,0,")
        entity:Anim_RemoveMessageAgentEvent(0, "run")
        seconds(1); assert(events:take() == "")
    )");
}

// The callback runs before Anim_Set returns, which is why stopTime can be read on the very next
// line. A request naming "dance" does not call it at all.
TEST_F(Skin, ARecordedTransitionCanBeScrubbed) {
    // The recording lasts 31 / 30, just over a second. The spine bends to 40 degrees at 0.5 and to
    // 20 at 0.25, and ten frames in between do not move it on, so time stands still while
    // scrubbing. Asking for 2, beyond the end, leaves the pose at 20. After the reset, 0.25
    // seconds of play lead from 20 to 40 again, with a wider tolerance for frame steps.
    PlayLua(R"(
        local entity = spawn(5, 0, 10, 0)
        dress(entity)
        local stopTime
        local function done(time) stopTime = time end
        entity:Anim_Set(0, Hash("stateInt"), 1, done, -1, "dance")
        assert(stopTime == nil)
        entity:Anim_Set(0, Hash("stateInt"), 1, done)
        near(stopTime, 31 / 30)

        local spine = entity:Utility_GetBoneByPart(0, "Bip001 Spine")
        entity:Anim_SetUpdateTime(0.5); frames(10)
        near(spine.localEulerAngles.x, 40, 4)
        entity:Anim_SetUpdateTime(0.25); entity:Anim_SetUpdateTime(2)
        near(spine.localEulerAngles.x, 20, 4)
        entity:Anim_Reset(); seconds(0.25)
        near(spine.localEulerAngles.x, 40, 6)
    )");
}

TEST_F(Skin, TheHeadTurnsToTheLocalPlayer) {
    // The player stands 2 along x and 3 along z from the watcher, so the head must turn by atan(2
    // / 3), or 33.7 degrees, and gets two seconds for it. Head look is asked for before the models
    // exist; on the giant, which has no head bone, it ends up disabled. Deletion has to clear the
    // target and the flag as well.
    PlayLua(R"(
        Manager.localEntity = spawn(1, 2, 10, 3)
        dress(Manager.localEntity)
        local watcher, headless = spawn(5, 0, 10, 0), spawn(5, 0, 10, 0)
        watcher.isUseHeadLook, headless.isUseHeadLook = true, true
        dress(watcher); wear(headless, 0, "giant_tpose.prefab")
        seconds(2)
        local look = watcher.headLookCompelte
        assert(look.lookTarget.name == "talk_ui")
        near(watcher:Utility_GetBoneByPart(0, "Bip001 Head").eulerAngles.y, 33.7, 3)
        assert(not headless.headLookCompelte.enabled)
        Manager.DeleteEntity(watcher.entityId)
        assert(not look.enabled and look.lookTarget == nil and not watcher.isUseHeadLook)
    )");
}

TEST_F(Skin, ARiderIsCarriedUntilItGetsOffOrIsDeleted) {
    // Mounting is refused while the driver has no mount and when no entity has the id, and
    // repeating it while seated still succeeds. The seat is 1.1 above and 0.6 behind the driver:
    // (2, 10, 5) carries the rider to (2, 11.1, 4.4). A rider deleted in the saddle must give up
    // its seat, and the newcomer spawned next has to stay at x -4 and not be carried to the
    // driver.
    PlayLua(R"(
        local driver, rider = spawn(1, 0, 10, 0), spawn(1, 3, 10, 0)
        assert(not rider:try_on_doubleMountEnter(1) and not rider:try_on_doubleMountEnter(9))
        wear(driver, XAvatar.mountType, "horse_tpose.prefab")
        assert(rider:try_on_doubleMountEnter(1) and rider:try_on_doubleMountEnter(1))
        driver:SetPosition(2, 10, 5); frames(1)
        assert(rider.transform.position == Vector3(2, 11.1, 4.4))
        rider:set_doubleMountExit()
        driver:SetPosition(0, 10, 0); frames(1)
        near(rider.transform.position.x, 2)

        rider:try_on_doubleMountEnter(1)
        Manager.DeleteEntity(2)
        local heir = spawn(5, -4, 10, 0); frames(1)
        near(heir.transform.position.x, -4)
    )");
}

} // namespace
