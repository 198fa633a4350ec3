// Map-fight entities: their objects, life, agents, colliders and release.

#include "tests/mapfight/MapFightFixture.h"

namespace {

using Entity = Testing::MapFightFixture;
using Fighter = Testing::FighterFixture;

// Follows one entity of type 0 from construction to disposal, with an entity of type 3 beside it
// to show that the trigger agent's class depends on the type. The queue is counted before the
// first Live, so the second Live(true) proves that a repeated call adds no second entry. Dead
// takes the entry out again, moves the object under entityDead and deactivates it. Reviving yields
// a new updateNum, so a number saved before death no longer identifies the entity. Dispose resets
// the number to 0 and removes the head anchor's key "p:1".
TEST_F(Entity, StandsUnderTheRootWithItsHeadAnchorAndLivesOnTheQueue) {
    PlayLua(R"(
        local pro = awake()
        local e = Scene.GameEntity("hero")
        same(e.transfrom.parent, pro.entityParent)
        same(e.HeadBarTransfrom.name, "Head_temp")
        same(e.HeadBarTransfrom.parent, e.transfrom)
        same(e.HeadBarTransfrom.localPosition, Vector3(0, 3.5, 0))
        same(e:CreateCameraPos().localPosition, Vector3(0, 3.5, 0))
        same(e.updateNum, 0)

        e:InitByLua("hero_1", 0, "p:1")
        same(e.sceneObject.name, "hero_1")
        same(Host.EntityHeadBarBones.GetBone("p:1"), e.HeadBarTransfrom)
        assert(e.inScnece)
        same(e.sceneObject:GetComponent(Scene.LocalEtTriggerAgent), e.triggerAgent)
        local other = Scene.GameEntity("monster")
        other:InitByLua("monster", 3, "m:3")
        same(other.sceneObject:GetComponent(Scene.EtTriggerAgent), other.triggerAgent)
        same(other.sceneObject:GetComponent(Scene.LocalEtTriggerAgent), nil)

        local queue = Util.FightFrameUtil.instance
        local before = #queue.maplist
        e:Live(true); e:Live(true)
        same(#queue.maplist, before + 1)
        assert(e.triggerAgent.live)
        local first = e.updateNum
        e:Dead()
        same(#queue.maplist, before); same(e.transfrom.parent, pro.entityDead)
        assert(not e.sceneObject.activeSelf and not e.triggerAgent.live)
        e:Live(true)
        assert(e.updateNum ~= first and e.sceneObject.activeSelf)
        e:Dispose()
        same(e.updateNum, 0); same(#queue.maplist, before)
        same(Host.EntityHeadBarBones.GetBone("p:1"), nil))");
}

// Destroying the scene object from outside leaves the entity in the queue until its next update
// notices. The counting event is added after both fighters, so a failure in the doomed entity's
// update that stopped the queue would show in its count: 2 after two frames, then 8 after six
// more. The entry count is taken with the event included, and it must drop by exactly one while
// the other fighter keeps its number.
TEST_F(Entity, WhoseObjectAScriptDestroysIsForgottenAndTheFightGoesOn) {
    PlayLua(R"(
        local queue = Util.FightFrameUtil.instance
        local before = entity(3)
        local doomed = entity(3)
        -- Agents on its object, which its update reaches.
        assert(doomed.avatarAgent and doomed.moveAgent and doomed.effectAgent and doomed.triggerAgent)
        local after = 0
        queue:AddEvent(function() after = after + 1 end, false)
        local entries = #queue.maplist
        frames(2)
        same(after, 2)
        doomed.sceneObject:Destroy()
        frames(6)
        same(after, 8)
        same(#queue.maplist, entries - 1); same(doomed.updateNum, 0)
        assert(before.updateNum ~= 0 and Host.IsAlive(before.sceneObject)))");
    // The name comes from the fixture's counter in entity(), where the doomed fighter is the
    // second one made. A count of one over the six frames shows that the loss is reported once and
    // not on each frame.
    EXPECT_EQ(CountLogged("The map-fight object \"fighter2\" lost its scene object; it is no longer updated"), 1);
}

// Starting at a frame count ending in 8 puts the next multiple of five two frames away. The
// request therefore still waits at 9 and is gone at 0. A second request, made right after that
// step, still waits at 1. The pendingLoads count is what makes the step visible.
TEST_F(Entity, StepsItsAvatarAgentsOnEveryFifthFrameOnly) {
    PlayLua(R"(
        local e = entity(3)
        local avatar = e.avatarAgent
        same(avatar:GetCurAvatar().sceneObject.name, "avatar_1")
        repeat frames(1) until Engine.Time.frameCount % 10 == 8
        avatar:LoadAnimAndPartAsync("missing.controller", "", "", 1, "", "", 0, "", nil)
        same(avatar.pendingLoads, 1)
        frames(1)
        same(Engine.Time.frameCount % 10, 9); same(avatar.pendingLoads, 1)
        frames(1)
        same(avatar.pendingLoads, 0)
        avatar:LoadAnimAndPartAsync("missing.controller", "", "", 1, "", "", 0, "", nil)
        frames(1)
        same(Engine.Time.frameCount % 10, 1); same(avatar.pendingLoads, 1))");
}

// No part is loaded here, so CorrectCollider falls back to a box of its own and still returns
// true. An entity of type 0 gets no collider: the call returns false and mCollider stays nil.
TEST_F(Entity, FitsABoxWhenThePartHasNoCollider) {
    PlayLua(R"(
        local e = entity(3)
        assert(e:CorrectCollider(1, 0.5))
        local box = e.mCollider
        same(e.sceneObject:GetComponent(Engine.BoxCollider), box)
        same(box.size, Vector3(1.5, 1, 1.5)); same(box.center, Vector3(0, 0.25, 0))
        assert(box.enabled and not box.isTrigger)
        same(e.boxRadius, 1.5); same(e.boxHeight, 1)
        local me = entity(0)
        assert(not me:CorrectCollider(1, 0.5))
        same(me.mCollider, nil))");
}

// The object and the head anchor are kept in locals before CSClean, so the checks need not reach
// them through the released entity. The entity's own object and its plain helper objects go back
// under separate keys, "EntityEmpty" and "Empty". The last line shows real reuse: a new entity
// receives the very same object.
TEST_F(Entity, ReturnsItsObjectsToTheEmptyPool) {
    PlayLua(R"(
        local e = entity(3)
        e:CreateCameraPos()
        local _ = e.avatarAgent
        local object, head = e.sceneObject, e.HeadBarTransfrom.sceneObject
        e:CSClean()
        local pool = Host.GopManager.Instance:Get("Empty")
        assert(pool:ContainsKey("EntityEmpty") and pool:ContainsKey("Empty"))
        same(object.transform.parent, pool.transform); same(head.transform.parent, pool.transform)
        assert(not object.activeSelf)
        same(pool.poolMap["Empty"].Count, 3)
        same(Scene.GameEntity("again").sceneObject, object))");
}

// The trigger callback is called by hand, so no physics step or overlap is involved. The same
// volume is entered twice and only the flag differs, which pins the result on invalidAutoJump. The
// link's end is set through links["end"] because end is a reserved word in Lua.
TEST_F(Entity, RoutesTheLocalPlayersJumpVolumesOnlyWhileJumpsAreValid) {
    PlayLua(R"(
        local me = entity(0)
        local got = 0
        local jumps = me:GetSkipAgent(nil, function() got = got + 1 end)
        same(jumps.entityType, 0)
        local link = Engine.SceneObject("Link")
        local links = link:AddComponent(Host.AutoJumpLinks)
        links.start, links["end"] = Engine.SceneObject("S").transform, Engine.SceneObject("E").transform
        links["end"].position = Vector3(0, 0, 10)
        local volume = link:AddComponent(Engine.BoxCollider)
        me.invalidAutoJump = true
        me.triggerAgent.GetTriggerEnter(volume)
        same(got, 0)
        me.invalidAutoJump = false
        me.triggerAgent.GetTriggerEnter(volume)
        same(got, 1))");
}

// Waiting for the part matters, since without its collider the entity would get the fallback box.
// The scale of 0.5 turns the capsule's radius 0.6, height 3 and centre 1.5 into 0.3, 1.5 and 0.75.
// For the box, the collider keeps its size of (2, 4, 2) while its centre and the reported radius
// and height are halved. Part 7 is never loaded, so asking for it swaps the capsule for a box, and
// part 1 at scale 1 brings back a capsule of height 3.
TEST_F(Fighter, FitsItsColliderToTheBodyPartsOwn) {
    PlayLua(R"(
        local function fitted(skeleton)
            local e = entity(3)
            local placed = false
            e.avatarAgent:LoadPartAsyncLua(1, skeleton, "", 0, "", function() placed = true end)
            await(function() return placed end)
            assert(e:CorrectCollider(1, 0.5))
            assert(not e:GetPartCollider(1).enabled)
            return e
        end
        local boxed = fitted("boxed_skl.prefab")
        same(boxed.boxRadius, 1); same(boxed.boxHeight, 2)
        same(boxed.mCollider.size, Vector3(2, 4, 2)); same(boxed.mCollider.center, Vector3(0, 1, 0))
        local capsuled = fitted("capsuled_skl.prefab")
        same(capsuled.sceneObject:GetComponent(Engine.CapsuleCollider), capsuled.mCollider)
        near(capsuled.boxRadius, 0.3); near(capsuled.mCollider.height, 1.5)
        same(capsuled.mCollider.center, Vector3(0, 0.75, 0))
        -- The entity's box goes the moment a capsule takes its place, though its object lives to the frame's end.
        assert(capsuled:CorrectCollider(7, 1))
        local box = capsuled.mCollider
        same(capsuled.sceneObject:GetComponent(Engine.BoxCollider), box)
        assert(capsuled:CorrectCollider(1, 1))
        assert(capsuled.mCollider ~= box and capsuled.mCollider.enabled and not capsuled.mCollider.isTrigger)
        near(capsuled.boxHeight, 3)
        frames(1)
        assert(not Host.IsAlive(box)))");
}

} // namespace
