// How map-fight entities move: speeds, path points, server samples, forecasts, navigation paths and jump links.

#include "tests/mapfight/MapFightFixture.h"

namespace {

// Drives the move agent of real entities from Lua scripts and checks where they stand after a
// counted number of frames. A script orders a move by path point, server sample, navigation target
// or stick, frames carry it out, and position, flags and callbacks are then read back. The
// expected distances rest on a frame of 0.02 seconds: at speed 7 an entity covers 0.14 a frame.
// The last two tests add the skip agent, which takes over when its entity enters a jump link and
// locks the move agent until the jump is stopped.
class Movement : public Testing::MapFightFixture {
protected:
    // The floor must exist before movers are placed, since walkers take their height from it.
    // Setting MoveSpeed to 7 here gives the tests a common base for their arithmetic, and x()
    // shortens reading a position.
    Movement() {
        AddFloor();
        RunLua(R"(
            function mover(type, x, z)
                local e = entity(type)
                e:SetPosition(x or 0, 1, z or 0, false)
                local agent = e.moveAgent
                agent.MoveSpeed = 7
                return e, agent
            end
            function x(e) return e.transfrom.position.x end)");
    }
};

// MoveSpeed is written as a goal but read back as the current speed, which closes a hundredth of
// the gap per frame: from 7 towards 5 gives 7 - 0.02 = 6.98, and without a goal 7 - 0.07 = 6.93.
// Writing m_moveSpeed sets the current speed itself, so no gap is left to ease. The first gliding
// frame covers 0.09, less than the 0.1 of full speed 5.
TEST_F(Movement, EasesTowardsTheSpeedItWasGivenAndSlowsToNothingWithoutOne) {
    PlayLua(R"(
        local e, agent = mover(3)
        agent.MoveSpeed = 5
        agent:PathPointMove(100, 1, 0)
        frames(1)
        near(agent.MoveSpeed, 6.98)
        agent.m_moveSpeed = 5
        frames(1)
        same(agent.MoveSpeed, 5)
        -- Stopped, it glides on along its heading and slows down.
        agent:Stop(false)
        local from = x(e)
        agent:StartSlowDown(5)
        frames(1)
        local first = x(e) - from
        near(first, 0.09, 1e-3)
        frames(1)
        assert(x(e) - from - first < first)
        local idle = Scene.EtMoveAgent(entity(3).sceneObject)
        idle:PathPointMove(100, 1, 0)
        idle:Update(0.02, 0)
        near(idle.MoveSpeed, 6.93))");
}

// One unit at 0.14 a frame needs 7.14 frames, so the eighth lands exactly on the point instead of
// passing it. The target's height of 5 is ignored. OnEndMove comes when the points run out, but
// Stop(false) empties the path without calling it, so the count stays at 1.
TEST_F(Movement, WalksPathPointsOnTheFloorAndEndsWhenTheyRunOut) {
    PlayLua(R"(
        local e, agent = mover(3, 100, 0)
        local ended = 0
        agent.OnEndMove = function() ended = ended + 1 end
        agent:PathPointMove(101, 5, 0)
        local steps = 0
        repeat frames(1); steps = steps + 1 until x(e) == 101 or steps > 20
        same(steps, 8)
        same(e.transfrom.position.y, 1)
        frames(1)
        same(ended, 1); assert(not agent.IsMoveing)
        agent:PathPointMove({Vector3(101, 1, 1), Vector3(102, 1, 1)})
        same(#agent.PointPath, 2)
        agent:Stop(false)
        same(#agent.PointPath, 0); same(ended, 1))");
}

// From x 0 a sample at 16 is jumped to within one frame, while one at 14 is walked to at 0.14 a
// frame. OnBeginMove is called for both far samples before a frame has run, yet that frame ends on
// the first, at 16.
TEST_F(Movement, JumpsToFarSamplesOfOthersAndWalksToNearOnes) {
    PlayLua(R"(
        local far, farAgent = mover(3)
        local near_, nearAgent = mover(3, 0, 5)
        local begun = 0
        farAgent.OnBeginMove = function() begun = begun + 1 end
        farAgent:OtherPointMove(16, 1, 0)
        farAgent:OtherPointMove(17, 1, 0)
        same(begun, 2)
        nearAgent:OtherPointMove(14, 1, 5)
        frames(1)
        same(x(far), 16)
        near(x(near_), 0.14)
        frames(1)
        near(x(near_), 0.28))");
}

// The sample 5.5 ahead raises the speed a little above 7, and 7.045 * 0.02 gives the 0.1409 moved.
// The turner's second heading is 60 degrees off its first (cosine 0.5), so that sample leaves the
// list unused and the entity rests at 0.1 instead of going on towards 3.
TEST_F(Movement, CatchesUpWithTheLocalPlayersSamplesAndDropsThoseThatTurnTooSharply) {
    PlayLua(R"(
        local me, agent = mover(0)
        agent:SyncPlayerPointMove(5.5, 1, 0, 1, 0, 0)
        frames(1)
        near(agent.LerpSpeed, 7.045, 1e-3)
        near(x(me), 0.1409, 1e-4)

        local turner, turns = mover(0, 0, 10)
        turns:SyncPointMove(0.1, 1, 10, 1, 0, 0, true, false)
        turns:SyncPointMove(3, 1, 10, 0.5, 0, 0.866, true, false)
        frames(2)
        near(x(turner), 0.1)
        same(#turns.SyncList, 0))");
}

TEST_F(Movement, GuessesAtMostThreeStepsAheadBetweenSamplesButNotIntoAWall) {
    PlayLua(R"(
        local me, agent = mover(0)
        agent:SyncPlayerPointMove(0.1, 1, 0, 1, 0, 0)
        frames(60)
        near(x(me), 0.1 + 3 * 1.4, 1e-3)
        assert(agent.PrePosNum > 3))");
    // The wall crosses only the second mover's lane at z 20. A first guess would end at 0.1 + 1.4
    // = 1.5, behind the wall at 0.5, so no step is taken and the entity stays on its sample.
    AddBox("Wall", {0.5f, 2, 20}, {0.2f, 4, 4});
    PlayLua(R"(
        local walled, agent = mover(0, 0, 20)
        agent:SyncPlayerPointMove(0.1, 1, 20, 1, 0, 0)
        frames(30)
        near(x(walled), 0.1))");
}

TEST_F(Movement, FollowsTheCornersOfANavigationPathAroundABlock) {
    // The block covers x 9 to 11 and z -5 to 5 across the straight line to the target, so a walker
    // going around it must pass |z| 5. Its half width of 1 is also why the corrected goal below
    // lies more than 0.9 from x 10.
    AddBox("Wall", {10, 2, 0}, {2, 3, 10});
    // Baking has to follow AddBox, or the mesh would run straight through the block.
    BakeNavigation();
    PlayLua(R"(
        local e, agent = mover(3)
        assert(agent:FightNavMove(20, 1, 0))
        assert(#agent.PointPath >= 2, #agent.PointPath)
        same(agent.ctargetPos, Vector3(20, 1, 0))
        local widest = 0
        await(function()
            widest = math.max(widest, math.abs(e.transfrom.position.z))
            return not agent.IsMoveing
        end)
        assert(widest > 5, widest)
        near(x(e), 20, 0.3)

        -- A target inside the block is reached at the nearest point of the mesh.
        agent:NavFindMove(10, 1, 0)
        same(agent.mode, Scene.EtMoveAgent.MoveMode.FIND_NAV)
        local goal = agent.ctargetPos
        assert(math.abs(goal.x - 10) > 0.9, goal.x)
        await(function() return not agent.IsMoveing end)
        near(Vector3.Distance(e.transfrom.position, goal), 0, 0.3))");
}

// Ten frames at 0.14 give about 1.4 along z, hence the bound of 1. A zero stick ends the move
// inside the call and reports OnEndMove, unlike Stop(false) on a path.
TEST_F(Movement, SteersThroughItsControllerAlongTheCameraAndStopsOnAZeroStick) {
    PlayLua(R"(
        local e, agent = mover(0)
        local ended = 0
        agent.OnEndMove = function() ended = ended + 1 end
        agent:CreatCharacterCtrl(nil)
        agent:VSKeyBoardMove(0, 1)
        frames(10)
        assert(e.transfrom.position.z > 1, e.transfrom.position.z)
        near(x(e), 0, 1e-3)
        agent:VSKeyBoardMove(0, 0)
        same(ended, 1); assert(not agent.IsMoveing))");
}

// Entering the gate turns the entity towards the link's far end, stops and locks it, and passes
// jumpIdForward to the first callback; carrying out the jump is left to the script. Until
// StopJump, isJumpping refuses another entry, even after LockMove is cleared by hand. StopJump
// releases both but keeps lastStartTrriger.
TEST_F(Movement, TakesATriggerLinkOnceAndHandsTheJumpToTheScripts) {
    PlayLua(R"(
        local me, agent = mover(0)
        local jumped = {}
        local jumps = me:GetSkipAgent(function(id) jumped[#jumped + 1] = id end, nil)
        local gate = Engine.SceneObject("Gate")
        gate.tag = "SkipGate"
        gate.transform.position = Vector3(3, 1.5, 0)
        local link = gate:AddComponent(Engine.NavigationLink)
        local far = Engine.SceneObject("Far")
        far.transform.position = Vector3(3, 1, 12)
        link.startTransform, link.endTransform = gate.transform, far.transform
        gate:AddComponent(Host.SkipTriggerScript).jumpIdForward = "up"
        agent:CreatCharacterCtrl(nil)
        agent:PathPointMove(3, 1, 0)
        await(function() return #jumped > 0 end)
        local here = me.transfrom.position
        local toEnd = Vector3(3 - here.x, 0, 12 - here.z).normalized
        near(Vector3.Dot(me.transfrom.forward, toEnd), 1, 1e-4)
        assert(agent.LockMove and not agent.IsMoveing)
        agent.LockMove = false
        agent:PathPointMove(3.2, 1, 0)
        frames(10)
        same(table.concat(jumped, " "), "up")
        assert(jumps.isJumpping)
        jumps:OnColliderEnter(gate:GetComponent(Engine.BoxCollider))
        same(#jumped, 1)
        jumps:StopJump()
        assert(not agent.LockMove and not jumps.isJumpping)
        same(jumps.lastStartTrriger, gate.transform))");
}

// Entering the group's first link sets jumpstep to 1 whatever it held, here 5, and the second of
// two links sets lastSkip. During a group jump, links of another group are refused. The link back
// starts at z 20, where the last jump ended, and stays refused until the entity has moved away: at
// z 23 one frame clears lastEndTrriger and the same entry is taken.
TEST_F(Movement, CountsTheLinksOfAGroupAndWillNotJumpBackFromTheFarEnd) {
    PlayLua(R"(
        local me, agent = mover(0)
        local codes = {}
        local jumps = me:GetSkipAgent(nil, function(code) codes[#codes + 1] = code end)
        local function point(x, z) local t = Engine.SceneObject("p").transform; t.position = Vector3(x, 1, z); return t end
        local function group() return Engine.SceneObject("Group"):AddComponent(Host.AutoJumpGroup) end
        local function link(code, from, to, chain)
            local object = Engine.SceneObject("Link " .. code)
            object.tag = "SkipGate"
            local l = object:AddComponent(Host.AutoJumpLinks)
            l.start, l["end"], l.configCode, l.group = from, to, code, chain
            return object:AddComponent(Engine.BoxCollider)
        end
        local chain, other = group(), group()
        local a, b, c = point(0, 0), point(0, 10), point(0, 20)
        local first, second = link(1, a, b, chain), link(2, b, c, chain)
        local stranger = link(3, point(5, 0), point(5, 10), other)
        frames(2)
        chain.jumpstep = 5
        jumps:OnColliderEnter(first)
        same(chain.jumpstep, 1); assert(jumps.isGroupJump and not jumps.lastSkip)
        jumps:OnColliderEnter(stranger)
        same(table.concat(codes, " "), "1")
        jumps:OnColliderEnter(second)
        same(table.concat(codes, " "), "1 2"); assert(jumps.lastSkip)
        jumps:StopJump()
        same(chain.jumpstep, 0); assert(not jumps.isGroupJump)

        local back = link(4, c, b, nil)
        me:SetPosition(0, 1, 20, false)
        jumps:OnColliderEnter(back)
        same(#codes, 2)
        me:SetPosition(0, 1, 23, false)
        frames(1)
        same(jumps.lastEndTrriger, nil)
        jumps:OnColliderEnter(back)
        same(table.concat(codes, " "), "1 2 4"))");
}

} // namespace
