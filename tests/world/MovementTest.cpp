// Steering, paths, following, the environment and the world queries, from Lua and on real colliders.

#include "engine/host/Application.h"
#include "script/LuaEnvironment.h"
#include "tests/support/TestCharacter.h"
#include "tests/world/MovementFixture.h"

using namespace Engine;

namespace {

using Steering = Testing::MovementFixture;
using Walking = Testing::MovementFixture;
using RemoteMovement = Testing::MovementFixture;
using Environment = Testing::MovementFixture;
using WorldQueries = Testing::MovementFixture;

// Stick directions are turned by the camera's yaw of 90, so pushing forward moves along +x (50
// frames make 5 units) and pushing right moves along -z. The pitch of 30 has no effect on the
// path. The joystick handler runs once per steered frame and once more for the first frame of
// rest, hence 51 calls and not 60. With movecallLevel 1 the events hold only start and stop; with
// 2 each step adds "1,2". A handler that returns false ends the move just as a resting stick does.
TEST_F(Steering, TheJoystickMovesRelativeToTheCameraUntilItRestsOrIsRefused) {
    PlayLua(R"(
        Engine.Camera.main.transform.eulerAngles = Vector3(30, 90, 0)
        local moves, calls, allow = record(Entity, "onMoveEvent"), 0, true
        me.joystickEnabled, me.movecallLevel = true, 1
        me.onJoystickEvent = function() calls = calls + 1; return allow end
        stick(0, 3); frames(50)
        at(me, 5, 10, 0, 0.05); near(yaw(me), 90, 0.2); near(me:GetVector(4), 1)
        stick(0, 0); frames(10)
        same(calls, 51); same(moves.take(), "1,1 1,0")

        me.movecallLevel = 2
        stick(1, 0); frames(2)
        allow = false; frames(5)
        same(moves.take(), "1,1 1,2 1,2 1,0"); at(me, 5, 10, -0.2, 0.05)
    )");
}

// The wall's near face is at z 2.5, so a walk that would cover 5 units ends at about 1.95. Past
// the left edge, at x -30, there is nothing to land on: the entity stops short of it and no event
// comes. Past the right edge a floor lies 5 units lower, and there onHighJump fires with the
// direction of the move. It fires on the third frame, so the frame counts here are part of the
// check.
TEST_F(Steering, StopsAtWallsAndTheWorldsEndAndAnnouncesALedge) {
    AddBox("Wall", {0, 15, 3}, {10, 10, 1});
    AddBox("Floor", {35, 4.5f, 0}, {10, 1, 10});
    PlayLua(R"(
        local ledges = record(Entity, "onHighJump")
        me:Move_HV(0, 1); frames(50)
        at(me, 0, 10, 1.95, 0.1)
        me:SetPosition(-29, 10, 0); me:Move_HV(-1, 0); frames(30)
        at(me, -29.95, 10, 0, 0.1); same(ledges.take(), "")
        me:SetPosition(29.55, 10, 0); me:Move_HV(1, 0); frames(2)
        same(ledges.take(), ""); frames(1)
        same(ledges.take(), "1," .. tostring(Vector3(1, 0, 0)))
    )");
}

// The slope is pitched by -20, which reads as 340 for an entity facing +z. Walking towards -z
// turns the entity round, so the same slope then reads as +20. Both changes of useGroundNormal
// take effect at once, with no frame run before the angle is read.
TEST_F(Steering, TiltsToTheSlopeAndLevelsAgain) {
    AddBox("Floor", {100, 20, 0}, {40, 1, 40})->transform()->set_eulerAngles({-20, 0, 0});
    PlayLua(R"(
        me:SetPosition2D(100, 0)
        me.useGroundNormal = true
        near(me.transform.eulerAngles.x, 340, 0.1)
        me:Move_HV(0, -1); frames(80); me:Move_HV(0, 0); frames(2)
        near(me.transform.eulerAngles.x, 20, 0.5); near(yaw(me), 180, 0.5)
        me.useGroundNormal = false
        near(me.transform.up.y, 1)
    )");
}

// The target stands 5 units higher, yet only the yaw follows it and the up vector stays vertical.
// The second scale tween has to replace the first: if both ran, the longer one would finish last
// and leave the scale at 9. The speed given to Tween_SetAngle stays behind in rotactionSpeed.
// Letting go of the attachment drops the entity from 13 to the ground at 10 and stands it upright
// again.
TEST_F(Steering, FacesTargetsAndRidesAnAttachment) {
    PlayLua(R"(
        me:Tween_FaceToEntity(spawn(5, 3, 15, 0).entityId)
        near(yaw(me), 90); near(me.transform.up.y, 1)
        me:Tween_SetAngle(0, 180, 0, 5); me:Tween_SetScale(9, 9, 9, 1); me:Tween_SetScale(2, 2, 2, 0.5); frames(3)
        assert(yaw(me) > 91 and yaw(me) < 179); frames(100)
        near(yaw(me), 180, 0.1); near(me:GetScale(), 2); same(me.rotactionSpeed, 5)

        local cart = Engine.SceneObject("Cart").transform
        cart:SetPositionAndRotation(Vector3(4, 13, 4), Engine.Quaternion.Euler(30, 45, 0))
        me:Move_SetAttachTarget(cart); frames(1)
        at(me, 4, 13, 4)
        me:Move_SetAttachTarget(nil); frames(1)
        at(me, 4, 10, 4); near(me.transform.up.y, 1)
    )");
}

// Each of the seven kinds of move runs six times, and the entity is deleted from inside its first,
// second, and up to its sixth callback. The pool hands the same object straight back for the spawn
// that follows, so code still on the stack after the callback holds a pointer to the successor.
// Anything it writes then shows up as a flag, a turn or a shift from (9, 10, 9). A move may end
// before a fifth call, which is why only the first four must produce a successor.
TEST_F(Steering, AnEntityThatIsReplacedInsideAnyCallbackLeavesItsSuccessorAlone) {
    PlayLua(R"(
        local starts = {
            function(e) e:Move_HV(1, 0) end,
            function(e) e:Move_PathPoint(0.3, 10, 0) end,
            function(e) e:Move_SyncSrvPoint(0.3, 0, 10) end,
            function(e) e:Move_SyncSrvNextPoint(0.3, 0, 10, 0, 0, 10) end,
            function(e) e:Move_SyncSrvPointTagPlayer(0, 0, 90, 0, 0, 10) end,
            function(e) e:Move_Jump(leap()) end,
            function(e) e:Move_CurveJump {isSync = true, configId = 7, totalTime = 0.2, animStep = 1,
                                          shiftGlideTime = {0, 0}, dropTime = {0, 0}, animStepTime = {0.03}} end,
        }
        for kind, start in ipairs(starts) do
            for fatalCall = 1, 6 do
                local entity, calls, successor = spawn(5, 0, 10, 0), 0, nil
                local function count(id)
                    calls = calls + 1
                    if calls ~= fatalCall then return end
                    entity:Move_Pause(); Manager.DeleteEntity(id)
                    successor = spawn(5, 9, 10, 9)
                end
                Entity.onMoveEvent, Entity.onJumpEvent = count, count
                Entity.onJumpStateChange, Entity.onCurveAnimaStepChange = count, count
                entity.moveSpeed, entity.movecallLevel = 5, 2
                start(entity); frames(70)
                assert(successor or fatalCall > 4, kind)
                if successor then
                    assert(successor == entity and not (entity.jumping or entity.moveing or entity.pauseMove), kind)
                    at(entity, 9, 10, 9); near(yaw(entity), 0)
                end
                Manager.DeleteEntity(entity.entityId)
            end
        end
    )");
}

// A resting stick, Move_HV(0, 0), must not cancel a path that is under way. The wall reaches from
// x -5 to 5, so a route to z 10 has to swing wider than 5 to get round it. A goal at z 31, just
// off the ground, is pulled back to the mesh's edge near 29.4, while one at z 90 is too far out
// and starts no move.
TEST_F(Walking, FollowsPointsAndNavigationPathsAroundAWall) {
    AddGround("Wall", {0, 12, 5}, {10, 4, 1});
    BakeNavigation();
    PlayLua(R"(
        me:Move_PathPoint(-2, 10, 0); me:Move_PathPoint(-2, 10, -2, true); me:Move_HV(0, 0); frames(11)
        at(me, -1, 10, 0)
        me:Move_Pause(); frames(5); at(me, -1, 10, 0); me:Move_Pause(true)

        me:Move_NavMeshFind(0, 10, 10); frames(1)
        local widest = 0
        await(function() widest = math.max(widest, math.abs((me:GetPosition()))); return not me.moveing end)
        assert(widest > 5); at(me, 0, 10, 10, 0.06)
        me:Move_NavMeshFind(0, 10, 31); arrive(me)
        at(me, 0, 10, 29.4, 0.5)
        me:Move_NavMeshFind(0, 10, 90); frames(2)
        assert(not me.moveing)
    )");
    // This belongs to the goal at z 90, the one search above that finds no path.
    EXPECT_TRUE(Logged("CalculatePath failed startHit:"));
}

// A fresh path on each frame must not cost part of that frame's step. The time scale varies
// between 0.7 and about 1.22, so the distance is compared with the elapsed game time and not with
// a frame count. A small loss per path would add up over 100 frames and exceed the tolerance of
// 0.25.
TEST_F(Walking, KeepsItsPaceWhenGivenANewPathInEveryFrame) {
    BakeNavigation();
    PlayLua(R"(
        me:Move_HV(0, 1); frames(50)
        me:SetPosition(0, 10, 0)
        -- Frames of unequal length, as on a real device.
        Manager.onUpdateEvent = function()
            Engine.Time.timeScale = 0.7 + Engine.Time.frameCount % 13 / 23
            me:Move_NavMeshFind(25, 10, 0)
        end
        local began = Engine.Time.time
        frames(100)
        near(me:GetPosition(), 5 * (Engine.Time.time - began), 0.25)
    )");
}

// The ridge spans z 9 to 11 and its top is at 14, so a straight flight at height 11 would run into
// it. The height is checked only within 0.1 of the middle, at z 10; elsewhere the flier may still
// be climbing or sinking.
TEST_F(Walking, FliesOverARidgeToItsTarget) {
    AddBox("Floor", {0, 12, 10}, {30, 4, 2});
    PlayLua(R"(
        me:SetPosition(0, 11, 0); me:Move_Find3D(0, 11, 20); frames(1)
        await(function()
            local _, y, z = me:GetPosition()
            assert(math.abs(z - 10) > 0.1 or y > 13.5, y)
            return not me.moveing
        end)
        at(me, 0, 11, 20, 0.06)
    )");
}

// The follower does not start at once: after 70 frames it is still at z -8, and 100 frames later
// it rests 3 units behind its target. A gap of 4.8, after the target has walked 18 frames, does
// not yet set it off again. When the target is put far away the follower appears 5 units behind it
// within one frame. Once the target is deleted it holds its place.
TEST_F(Walking, AFollowerWaitsKeepsUpHoldsAndTeleports) {
    BakeNavigation();
    PlayLua(R"(
        local pet = spawn(5, 0, 10, -8)
        pet:MoveFollow_SetTarget(me.entityId, 4); frames(70)
        at(pet, 0, 10, -8); frames(100)
        at(pet, 0, 10, -3); assert(not pet.moveing)

        pet.m_Follow_SpeedScale = 2
        me:Move_HV(0, 1); frames(18)
        at(pet, 0, 10, -3)
        await(function() return pet.moveing end)
        local from = pet.transform.position.z
        frames(20); near(pet.transform.position.z - from, 1, 0.01)

        me:Move_Stop(); me:SetPosition(20, 10, 0); frames(1)
        at(pet, 20, 10, -5)
        Manager.localEntity = nil; Manager.DeleteEntity(me.entityId); frames(5)
        at(pet, 20, 10, -5)
    )");
}

// The sprite is not carried along with the jump to x 9: two frames later it is still more than 8
// away, and it closes the gap gradually. With isRota set it circles at a distance of 2, even
// though it was placed only 1 from the bone.
TEST_F(Walking, ACompanionTrailsItsBoneOrCirclesIt) {
    UseAssets(Testing::TestCharacter());
    PlayLua(R"(
        dress(me)
        local sprite, bone = Engine.SceneObject("Sprite"), me:Utility_GetBoneByPart(0, "fabao")
        local follow = sprite:AddComponent(Host.BigWorld.EntityFollow)
        local function gap() return Vector3.Distance(sprite.transform.position, bone.position) end
        follow:SetFollowTarget(me.entityId); me:SetPosition(9, 10, 0); frames(2)
        assert(gap() > 8); frames(100)
        near(gap(), 0, 0.01)
        follow.isRota, follow.pos = true, bone.position + Vector3(1, 0, 0); frames(10)
        near(gap(), 2)

        -- Neither the pooled model nor the object's next entity draws it away.
        local left = sprite.transform.position
        Manager.localEntity = nil; Manager.DeleteEntity(me.entityId)
        dress(spawn(1, 0, 10, 5)); frames(20)
        at(sprite, left.x, left.y, left.z, 0.2)
    )");
}

// The more points wait, the faster the entity goes: two give 1.2 times its speed and five give
// 1.8, but six make it 9 times. Eleven frames hold ten steps of 0.02, hence 0.2 times the pace.
// Each round stops and resets the entity first, because pairs visits the cases in no fixed order.
// The arguments are x, z and then height, and neither height of 99 nor 3 is used: the entity stays
// on the ground at 10.
TEST_F(RemoteMovement, CatchesUpWithWaitingPointsAndSnapsToFarOnes) {
    PlayLua(R"(
        local other = spawn(5, 0, 10, 0)
        other.moveSpeed = 1
        for points, pace in pairs {[1] = 1, [2] = 1.2, [5] = 1.8, [6] = 9} do
            other:Move_Stop(); other:SetPosition(0, 10, 0)
            for i = 1, points do other:Move_SyncSrvPoint(5 + i, 0, 99) end
            frames(11)
            at(other, 0.2 * pace, 10, 0); near(yaw(other), 90)
        end
        other:Move_Stop(); other:Move_SyncSrvPoint(10, 20, 3); frames(1)
        at(other, 10, 10, 20)

        -- A move of another kind is taken over from where it has got to.
        other:Move_HV(-1, 0); frames(100)
        local x = other:GetPosition()
        other:Move_SyncSrvPoint(x + 5, 20, 0); frames(10)
        near(other:GetPosition(), x + 0.2, 0.03)
    )");
}

// A report carries angles first and then x, z and height, so this one puts the entity at z 6
// facing +x. From there it walks on by itself for 5 units, one second at its speed, and stops if
// nothing newer comes. With the last argument true it goes to the reported place and no further.
// The lower bounds on x catch a step back towards the reported angles, whose x would be 0.
TEST_F(RemoteMovement, ReckonsAheadUntilReportsStop) {
    PlayLua(R"(
        local other = spawn(1, 0, 10, 0)
        other.moveSpeed = 5
        other:Move_SyncSrvPointTagPlayer(0, 0, 90, 0, 6, 10); frames(1)
        at(other, 0.1, 10, 6, 0.11); frames(40)
        at(other, 4.1, 10, 6, 0.2); arrive(other)
        at(other, 5, 10, 6, 0.2); near(yaw(other), 90, 0.1)
        other:Move_SyncSrvPointTagPlayer(0, 0, 90, 8, 6, 10, true); arrive(other)
        at(other, 8, 10, 6, 0.06)

        -- The angles of a report are no point to walk to.
        other:Move_SyncSrvPointTagPlayer(0, 0, 90, 8, 6, 10); frames(1)
        other:Move_SyncSrvPoint(12, 6, 10)
        await(function() assert(other:GetPosition() > 7.9); return not other.moveing end)
        at(other, 12, 10, 6, 0.06)
        -- Nor are they points that a walk goes on from.
        other:Move_SyncSrvPointTagPlayer(0, 0, 90, 12, 6, 10); frames(2)
        other:Move_PathPoint(12, 10, 12, true)
        await(function() assert(other:GetPosition() > 11.9); return not other.moveing end)
        at(other, 12, 10, 12, 0.06)
    )");
}

// The call names the goal and the point where the server has the walker now, and the pace is
// chosen so that both arrive together. In the second call the server's walker has 5 units left,
// one second at speed 5. This entity has 10 to go, so it moves at 10 and is halfway, at z 5, after
// 25 frames. Without a speed nothing moves, and a goal equal to the server's point is reached in a
// single frame.
TEST_F(RemoteMovement, ArrivesAtAPathPointWhenTheServerDoes) {
    PlayLua(R"(
        local other = spawn(5, 0, 10, 0)
        other:Move_SyncSrvNextPoint(4, 0, 10, 4, 0, 10); frames(3)
        at(other, 0, 10, 0)
        other.moveSpeed = 5; frames(1)
        at(other, 4, 10, 0)
        other:Move_SyncSrvNextPoint(4, 10, 10, 4, 5, 10); frames(25)
        at(other, 4, 10, 5); arrive(other)
        at(other, 4, 10, 10)
    )");
}

// Events read as id, new state, old state: walking off the ground at x 30 turns 0 into 1, and
// pushing down turns 1 into 2. Vertical input counts only after useAxisYMove is set. The listener
// that throws is added behind the recorder, so both run on the same event.
TEST_F(Environment, APlayerSwimsDivesAndComesUpAgain) {
    AddSea();
    PlayLua(R"(
        local states, diving = record(Entity, "onEnvStateChangeEvent"), record(Entity, "onCanDivingEvent")
        Entity.onCanDivingEvent:Add(function() error("no sea floor") end)
        me.isCheck3D, me.isCheckWater, me.joystickEnabled = true, true, true
        me:SetPosition(29, 10, 0); stick(1, 0); frames(50)
        same(states.take(), "1,0,-1 1,1,0"); same(diving.take(), "1,true"); at(me, 34, 9.8, 0, 0.1)

        me.useAxisYMove = true
        stick(0, 0, -1); frames(3)
        same(states.take(), "1,2,1")
        stick(0, 0, 1); frames(4); stick(0, 0); frames(2)
        same(states.take(), ""); same(me.lastEnvstate, Entity.StateType.SWIM)
        me:SetPosition(55, 9.8, 0); frames(1)
        same(diving.take(), "1,false")
    )");
    // The listener's failure is its own: the player's step goes on to its end.
    EXPECT_FALSE(TakeError("GMEntity.Update"));
    // The check above would also pass if the listener had never run; this one shows that it did.
    EXPECT_TRUE(TakeError("no sea floor"));
}

// Rising for 60 frames lifts the player 6 units, to 16, but the same time spent sinking ends at
// 13.95 and not at the ground. Even when placed lower, at 12.9, it remains a flier and no state
// change is reported. Landing takes flyGoDown, which the step clears again once it has acted on
// it.
TEST_F(Environment, AFlierIsHeldAboveTheGroundAndLandsWhenAsked) {
    PlayLua(R"(
        local states = record(Entity, "onEnvStateChangeEvent")
        me.isCheck3D, me.isCheckFly, me.useAxisYMove = true, true, true
        me:Move_HVZ(0, 0, 1); frames(60)
        same(states.take(), "1,0,-1 1,3,0")
        local low = record(Entity, "onMinFlyHeightEvent")
        Entity.onMinFlyHeightEvent:Add(function() error("too low") end)
        me:Move_HVZ(0, 0, -1); frames(60)
        at(me, 0, 13.95, 0, 0.06); same(low.take(), "1,false")
        me:Move_Stop(); me:SetPosition(0, 12.9, 0); frames(2)
        same(states.take(), "")
        me.flyGoDown = true; frames(1)
        same(states.take(), "1,0,3"); assert(not me.flyGoDown)
    )");
    EXPECT_FALSE(TakeError("GMEntity.Update"));
    // As with diving, the listener's error is reported under its own text and does not cut the
    // player's step short.
    EXPECT_TRUE(TakeError("too low"));
}

// The block's top is at 20, above the ground at 10. A search from height 10 finds the ground, one
// from 0 finds the top of the block, and an offset of 11 lifts the start to 21, above the block. A
// failed query still returns a usable number: the height that was passed in, or the full length of
// the ray. The wall's face is at x 9, which gives the obstructed distance. A place slightly
// outside the ground is moved back to its edge at -30.
TEST_F(WorldQueries, FindGroundWaterAndObstacles) {
    AddSea();
    AddBox("Floor", {0, 19.5f, 0}, {2, 1, 2});
    AddBox("Wall", {10, 12, 0}, {2, 4, 2});
    RunLua(R"(
        local function gives(found, value, isFound, actual) same(isFound, found); near(actual, value) end
        gives(true, 20, Query.GetFloorHeight(0, 0, 0))
        gives(true, 10, Query.GetFloorHeight(0, 10, 0))
        gives(false, 13, Query.GetFloorHeight(0, 13, 0, 2))
        gives(true, 20, Query.GetFloorHeightWithOffset(0, 10, 0, 11))
        gives(true, -3, Query.CalculateWaterSurface(40, 6.8, 0))
        gives(false, -1, Query.CalculateWaterSurface(0, 6.8, 0))
        gives(true, 9.7, Query.CalculateOffsetOverGround(40, 5, 0))
        gives(true, 2, Query.CalculateOffsetOverGround(40, 5, 0, -1))
        gives(true, 9, Query.GetRaycastWallObstruct(0, 11, 0, 20, 11, 0))
        gives(false, 8, Query.GetRaycastObstruct(0, 11, 0, 8, 11, 0))

        me:SetPosition2D(0, 0, -1); at(me, 0, 10, 0)
        me:SetPosition2D(0, 0); at(me, 0, 20, 0)
        me:SetPosition(5, 12, 5, 3); at(me, 5, 10, 5)
        me:SetPosition2D(-31, 0); near(me.transform.position.y, 10, 0.01); assert(me:GetPosition() > -30.01)
        me:SetPosition2D(-90, 0); at(me, -90, 0, 0)
    )");
    // Comes from the place at x -90, which is too far out to be moved back and so gets height 0.
    EXPECT_TRUE(Logged("此点位置无有效地面"));
}

// The second floor is an island from x 35 to 45, cut off from the main ground that ends at 30. A
// path to it is accepted but has length 0, whereas a goal at 90 is refused outright.
// CalculatePathValid rejects the goal at -31, which CalculatePath repairs to the mesh's edge. The
// ray towards the island ends at 27.4, the edge at 29.4 less the 2 passed in. GetPathPoints raises
// an error for a spacing of 0.
TEST_F(WorldQueries, RepairAndMeasurePaths) {
    AddGround("Floor", {40, 9.5f, 0}, {10, 1, 10});
    BakeNavigation();
    RunLua(R"(
        local path = Engine.NavigationPath()
        assert(not Query.CalculatePathValid(0, 10, 0, -31, 10, 0, -1))
        assert(Query.CalculatePath(0, 10, 0, -31, 10, 0, -1, path)); near(Query.CalculatePathDistance(path), 29.4, 0.6)
        assert(Query.CalculatePath(0, 10, 0, 40, 10, 0, -1, path)); same(Query.CalculatePathDistance(path), 0)
        assert(not Query.CalculatePath(0, 10, 0, 90, 10, 0, -1, path))
        same(Query.GetNavMeshLayerMask(0, 10, 0), 1); same(Query.GetNavMeshLayerMask(90, 10, 0), -1)
        near(select(2, Query.GetNavMeshRaycast(0, 10, 0, 40, 10, 0, 2)), 27.4, 0.6)

        local xs = {}
        for i, point in ipairs(Query.GetPathPoints({Vector3(0, 0, 0), Vector3(10, 0, 0), Vector3(11, 0, 0)}, 4)) do
            xs[i] = math.floor(point.x)
        end
        same(table.concat(xs, " "), "0 4 8 10"); same(Query.GetPathPoints({}, 1), nil)
        assert(not pcall(Query.GetPathPoints, {Vector3(0, 0, 0), Vector3(1, 0, 0)}, 0))
    )");
}

// The click goes through the middle of the screen, where the player stands in front of a box on
// the same layer. The call returns 2, but the list holds only the player's id, since the box
// belongs to no entity.
TEST_F(WorldQueries, PickEntitiesAndShowDebugLinesOnlyToDevelopers) {
    AddBox("GMEntityLayer", {0, 12, 20}, {1, 1, 1});
    PlayLua(R"(
        local gui = Engine.SceneObject("Gui")
        gui.tag = "GUICamera"; gui:AddComponent(Engine.Camera)
        me:SetPosition(0, 11, 0)
        await(function() return me.skinInitialized end)
        same(Query.GetClickEntityIds(Engine.Screen.width / 2, Engine.Screen.height / 2, 0), 2)
        same(Query.clickEntityIds.Count, 1); same(Query.clickEntityIds[0], me.entityId)
    )");
    for (const bool isDebugBuild : {true, false}) {
        Application::SetDebugBuild(isDebugBuild);
        RunLua("Query.DebugDrawLine(0, 0, 0, 1, 1, 1, 0xFFFF0000, 0.1)");
        EXPECT_EQ(bool(SceneObject::Find("DebugLine")), isDebugBuild);
        // Outlasts the line's 0.1 seconds; a line left over from the first round would make the
        // second one fail.
        Step(8);
    }
}

using EntityLogger = Testing::LuaFixture;

// RefreshLua writes into the global tables GEntityLogger and GFightDefine and raises an error
// while they do not exist. The field fightGizom arrives there under another name,
// debug_skill_area_draw. An empty filter list sets filterIds to nil and not to an empty table, so
// scripts can tell that there is no filter.
TEST_F(EntityLogger, HandsItsLevelsAndFiltersToTheScripts) {
    SceneObject::Create("Scripts")->AddComponent<LuaEnvironment>();
    RunLua(R"(
        local logger = Host.Engine.SceneObject("World"):AddComponent(Host.BigWorld.EntityLoggerComponent)
        assert(not pcall(logger.RefreshLua, logger))
        GEntityLogger, GFightDefine = {}, {}
        logger.entityFSMLevel, logger.fightGizom = 2, true
        logger:RefreshLua(); logger:RefreshFilterLua {4, 9}
        assert(GEntityLogger.entityFSMLevel == 2 and GFightDefine.debug_skill_area_draw and GEntityLogger.filterIds[9])
        logger:RefreshFilterLua {}
        assert(GEntityLogger.filterIds == nil)
    )");
}

} // namespace
