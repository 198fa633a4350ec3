/*
 * Checks curve-driven movement through Lua, on a small curve library and one moving object that
 * the fixture builds anew for each test. A test picks a curve by id, sets the target and options,
 * then either plays the motion over frames or asks for the position at a given progress. Positions
 * are compared within 1e-3.
 */
#include "tests/support/LuaFixture.h"

namespace {

class CurveMotionTest : public Testing::LuaFixture {
protected:
    CurveMotionTest() {
        // The long string needs the [=[ form because the JSON itself contains ]]. The tests sample
        // at 0.5, where the offset curves have a key, so the expected values are the keys' own.
        // The ids are out of order on purpose of the copy test: the last one is 40, not the
        // highest.
        RunLua(R"(
            Engine, V = Host.Engine, Host.Engine.Vector3
            function near(actual, x, y, z)
                assert(V.Distance(actual, V(x, y, z)) < 1e-3, tostring(actual))
            end
            Host.SportLibrary.sl = Engine.Templates.AssetFromSource("SportLibrary.asset", [=[
                {"$type": "SportLibrary", "list": [
                    {"curveId": 70, "sportCurve": {"curveFoward": [[0, 0, 1, 1], [1, 1, 1, 1]],
                                                   "curveRight": [[0, 0], [0.5, 2], [1, 0]],
                                                   "curveUp": [[0, 0], [0.5, 3], [1, 0]]}},
                    {"curveId": 2, "sportCurve": {"curve3DPosX": [[0, 0]], "curve3DPosY": [[0, 0], [0.5, 4], [1, 0]],
                                                  "curve3DPosZ": [[0, 0, 10, 10], [1, 10, 10, 10]]}},
                    {"curveId": 40, "desc": "hop", "sportCurve": {
                        "curve3DPosX": [[0, 0]], "curve3DPosY": [[0, 0], [0.5, 4], [1, 0]], "curve3DPosZ": [[0, 0]]}}]}
            ]=])
            motion = Engine.SceneObject("Mover"):AddComponent(Host.GMEntityMotion)
        )");
    }
};

TEST_F(CurveMotionTest, FollowsTheLineWithItsOffsetsAndEndsOnTheTarget) {
    // Ten units at speed 10 take one second, and 25 frames are half of it. Curve 70 then adds 3
    // upwards and 2 to the right, which is -z when moving along +x. The mirror flips these offsets
    // but not the progress along the line.
    PlayLua(R"(
        motion:SetSportData(70)
        motion.targetPos, motion.speed = V(10, 0, 0), 10
        motion:Play()
        for _ = 1, 25 do coroutine.yield() end
        near(motion.transform.localPosition, 5, 3, -2)
        motion.mirror = V(-1, -1, -1)
        near(motion:GetMotionPos(0.5), 5, -3, 2)
        while motion.isMotioning do coroutine.yield() end
        near(motion.transform.localPosition, 10, 0, 0)
        motion.isResetPosWhenDisable, motion.enabled = true, true
        motion.enabled = false
        near(motion.transform.localPosition, 0, 0, 0)
    )");
}

TEST_F(CurveMotionTest, PlaysBackwardsIntoACallbackAndRespectsTheDistanceGate) {
    // A distance of 8 is stopped by a limit of 5 but passes a limit of 8. Playing backwards starts
    // at the target, and with a callback set the position goes there while the transform stays at
    // the origin.
    RunLua(R"(
        local seen
        motion.onPositionSet = function(position) seen = position end
        motion:SetSportData(70)
        motion.targetPos, motion.totalTime, motion.isBack, motion.maxMotionDistance = V(0, 0, 8), 1, true, 5
        motion:Play()
        assert(not seen and not motion.isMotioning)
        motion.maxMotionDistance = 8
        motion:Play()
        near(seen, 0, 0, 8)
        near(motion.transform.localPosition, 0, 0, 0)
        motion:Resert()
        motion.updateMode = Host.CurveMotion.UpdateMode.Simulation
        motion:SimulationUpdate()
        near(seen, 0, 0, 0)
    )");
}

TEST_F(CurveMotionTest, APathShrinksWholeButStretchesOnlyForwardAndAClosedOneStaysAsItIs) {
    // Each case holds curve id, target distance, and expected x and y halfway. Curve 2 is 10 long
    // and 4 high: a target at 5 halves both, one at 20 doubles only the length. Curve 40 ends
    // where it starts, so it has no length to scale by.
    RunLua(R"(
        motion.useCurveScale = true
        for _, case in ipairs({{2, 5, 2.5, 2}, {2, 20, 10, 4}, {40, 0, 0, 4}, {40, 7, 0, 4}}) do
            motion:SetSportData(case[1])
            motion.targetPos = V(case[2], 0, 0)
            near(motion:GetMotionPos3DCurve(0.5), case[3], case[4], 0)
        end
        near(Host.CurveMotionUlitity.GetMotionPos3DCurve(Host.CurveMotionUlitity.GetSportData(2), 0.5), 0, 4, 5)
        motion:SetSportData(9)
        assert(motion.curve3DPosY.length == 3)
    )");
    // An unknown id is reported and leaves the curves of the previous one, here 40, in place.
    EXPECT_TRUE(TakeError("曲线数据不存在！ curveId=9"));
}

TEST_F(CurveMotionTest, NewEntriesFollowTheLastIdAndCopiesAreDeep) {
    // The copy gets 41, one more than the last entry's 40, although 70 is in the list. Replacing a
    // curve in the copy must leave the three keys of the original alone.
    RunLua(R"(
        local library = Host.SportLibrary.GetCurvelibrary()
        local copy = library:CopyData(40, true)
        assert(copy.curveId == 41 and copy.desc == "hop" and copy.creatDate > 0)
        copy.sportCurve.curve3DPosY = Engine.Curve()
        assert(library:GetCurve(40).sportCurve.curve3DPosY.length == 3)
        assert(library:DelCurve(41) == copy and library:GetCurve(41) == copy)
        assert(library:DelCurve(40) and not library:GetCurve(40) and not library:CopyData(40, false))
        assert(library:AddTestCurve(false).sportCurve.curveUp.length >= 2)
    )");
}

} // namespace
