// Hit motions, stepped by the fighter's own per-frame call at 0.02 s a frame.

#include "tests/mapfight/MapFightFixture.h"

namespace {

// Plays hit motions on a fighter and compares their course with simple mechanics. Scripts are
// fetched from the motion agent by number, 1 to 6 here, and the same number gives the same object
// again. A motion runs while mEnable is true, and the scripts step frames until it turns false.
// Since time advances 0.02 s a frame, 50 frames are one second.
class Motions : public Testing::MapFightFixture {
protected:
    Motions() {
        RunLua(R"(
            Fx = Host.RUdar.Fight
            function height(e) local _, y = e:GetPosition(); return y end
            function now() return Util.FtTime.time end)");
    }
};

// With speed 10 and gravity 10 the rise takes 1 s and gains 5, so the peak is 7 from a start at 2.
// Hovering adds 0.5 s and the fall from rest another 1 s, which gives 2.5 s in all. The maximum
// height of 100 is far enough away not to interfere.
TEST_F(Motions, AKnockUpRisesHoversFallsAndFinishesOnce) {
    // Hovering is timed from the first frame with mTotalStatyTime above 0 until the height drops,
    // and the last five frames would expose a second finish call.
    PlayLua(R"(
        local e = entity(1)
        e:SetPosition(0, 2, 0, false)
        local agent = e.motionAgent
        same(agent:GetScript(2), agent:GetScript(2))
        same(agent:GetScript(7), nil)
        local fly = agent:GetScript(2)
        local info = Fx.CfgBlowyInfo()
        info.upSpeed, info.downSpeed, info.gravity, info.floatTime, info.fllowAttack, info.maxHeight = 10, 0, 10, 0.5, 0, 100
        local start, finished, hovered, peak, peakAt = now(), {}, 0, 0, 0
        fly:SetData(info, function() finished[#finished + 1] = now() - start end, nil, nil,
                    function() hovered = hovered + 1 end)
        local hoverFrom, hoverTo, hoverY
        repeat
            frames(1)
            local y = height(e)
            if y > peak + 1e-4 then peak, peakAt = y, now() - start end
            if fly.mTotalStatyTime > 0 and not hoverFrom then hoverFrom, hoverY = now() - start, y end
            if hoverFrom and not hoverTo and y < hoverY - 1e-3 then hoverTo = now() - start end
        until not fly.mEnable
        near(peak, 7, 0.05); near(peakAt, 1, 0.05)
        near(hoverTo - hoverFrom, 0.5, 0.05)
        same(#finished, 1); near(finished[1], 2.5, 0.05)
        same(hovered, 1)
        near(height(e), 2)
        frames(5)
        same(#finished, 1))");
}

// The hit asks for 10 s, but the hold is cut off at 3 s and the fall begins. It starts 0.4 s into
// a rise of 1 s, so the fighter would still be going up without the hold. The loop gives up after
// 5 s, so a missing limit fails the check instead of hanging.
TEST_F(Motions, HitsHeldForThreeSecondsInAllForceTheFall) {
    PlayLua(R"(
        local e = entity(1)
        local fly = e.motionAgent:GetScript(2)
        local hits = 0
        local info = Fx.CfgBlowyInfo()
        info.upSpeed, info.downSpeed, info.gravity, info.fllowAttack, info.maxHeight = 10, 1, 10, 1, 100
        fly:SetData(info, nil, nil, function() hits = hits + 1 end, nil)
        frames(20)
        local start = now()
        fly:SetHitTime(10)
        same(hits, 1)
        local held = height(e)
        repeat frames(1) until height(e) < held - 1e-3 or now() - start > 5
        near(now() - start, 3, 0.05)
        assert(fly.isDown)
        await(function() return not fly.mEnable end))");
}

// Thrown at 90 degrees with speed 10 and gravity 10, the fighter gains 5 and tops out at 6 from
// height 1. The landing height is compared exactly, so the motion has to set it and not merely
// come close. X gets a tolerance because the cosine of 90 degrees is not exactly 0 in floating
// point.
TEST_F(Motions, AThrowStraightUpLandsAtItsLaunchHeightAndEndsTheFrameAfter) {
    PlayLua(R"(
        local e = entity(1)
        e:SetPosition(3, 1, 4, false)
        local throw = e.motionAgent:GetScript(4)
        local calls, landedAt = 0
        throw:BeatThrow(1, 0, 0, 10, 90, 10, function() calls = calls + 1 end)
        local top = 0
        repeat
            frames(1)
            top = math.max(top, height(e))
            if not landedAt and height(e) == 1 then landedAt = Engine.Time.frameCount end
        until not throw.mEnable
        same(Engine.Time.frameCount - landedAt, 1)
        same(calls, 1)
        near(top, 6, 0.15)
        local x, y, z = e:GetPosition()
        near(x, 3, 1e-3); same(y, 1); near(z, 4))");
}

// With no capsule on the body the sink ends by time alone: 3 s, in which the fighter goes down
// 0.9, or 0.3 a second.
TEST_F(Motions, ASinkWithoutACapsuleGivesUpAfterItsTime) {
    PlayLua(R"(
        local e = entity(1)
        local bury = e.motionAgent:GetScript(3)
        local start = now()
        bury:Bury()
        await(function() return not bury.mEnable end)
        near(now() - start, 3, 0.03)
        near(height(e), -0.90, 0.02))");
}

// Fifty frames bring runTime to 1, so it advances with elapsed time. The end point must be reached
// in all three coordinates, and the callback runs once.
TEST_F(Motions, ABezierDropAdvancesByItsSpeedAndLandsOnItsEnd) {
    PlayLua(R"(
        local e = entity(1)
        local drop = e.motionAgent:GetScript(6)
        local done = 0
        drop:ThrowBezier(Vector3(0, 5, 2), Vector3(0, 0, 4), 3, 10, 0, function() done = done + 1 end)
        frames(50)
        near(drop.runTime, 1, 1e-3)
        await(function() return not drop.mEnable end)
        same(done, 1)
        local x, y, z = e:GetPosition()
        near(x, 0); near(y, 0); near(z, 4))");
}

// The arguments 1 and 2 multiply to the distance of 2 along x. The spin turns 100 degrees in its
// 50 frames; LuaReset must stop it, and Dispose must also clear the script's transform.
TEST_F(Motions, AKnockBackMovesAlongItsDirectionUntilItsTimeAndResetStopsEverything) {
    PlayLua(R"(
        local e = entity(1)
        local back = e.motionAgent:GetScript(1)
        back:BeatBack(1, 0, 0, 1, 2, 0)
        await(function() return not back.mEnable end)
        local x = e:GetPosition()
        near(x, 2, 0.05)
        local spin = e.motionAgent:GetScript(5)
        spin:Play()
        frames(50)
        near(e:EulerAnglesY(), 100, 0.5)
        e:LuaReset()
        assert(not spin.mEnable)
        e:Dispose()
        same(spin.transform, nil))");
}

} // namespace
