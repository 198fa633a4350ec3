/*
 * Drives a jump gate built from JSON through Lua, once in a loaded scene with entities and a full
 * jump, and once as two bare instances sharing configCode 7, the key that looks a gate up in
 * AutoJumpPoint.JumpPoints.
 */
#include "tests/scene/SceneFixture.h"

namespace {

using GateTest = Testing::SceneFixture;

// Landing is 12 units ahead of the gate, so its world position equals targetPos, (0, 10, 17).
const std::string kGate = R"({"name": "Gate", "position": [0, 10, 5],
    "children": [{"name": "Landing", "position": [0, 0, 12]}], "components": {
    "BoxCollider": {"size": [2, 3, 2], "isTrigger": true},
    "NavigationLink": {"startTransform": ".", "endTransform": "Landing"},
    "AutoJumpPoint": {"configCode": 7, "isUseCurve": true, "startPos": [0, 10, 5], "targetPos": [0, 10, 17],
                      "curveForward": [[0, 0, 1, 1], [1, 1, 1, 1]], "curveUp": [[0, 0], [0.5, 4], [1, 0]]}}})";

TEST_F(GateTest, ThePlayerIsToldOnceAStayAndJumpsAlongTheCurve) {
    // The floor's top is at 9.5 + 0.5 = 10, the height at which gate and entities are placed.
    UseAssets({{"town/Town.scene", SceneOf(R"({"layer": "Floor", "position": [0, 9.5, 0],
        "components": {"BoxCollider": {"size": [100, 1, 100]}}}, )" +
                                           kGate)}});
    // Although passerBy stands in the gate too, the one contact reported over five frames is the
    // hero's. The jump peaks at 10 + 4 = 14, from the middle key of curveUp.
    PlayLua(R"(
        open("Town.scene")
        local gate = Host.AutoJumpPoint.JumpPoints[7]
        assert(gate.tag == "SkipGate" and not gate.nvOffLink.biDirectional)
        local contacts = record(Entity, "onContactJumpTrigger")
        local hero, passerBy = spawn(1, 0, 10, 0), spawn(2, 0, 10, 5)
        Manager.localEntity = hero
        hero:SetPosition(0, 10, 5)
        frames(2)                                  -- without a handler nobody is told
        hero:SetPosition(0, 10, 0)
        hero:InitJumpOnTriggerEnterEvent()
        frames(2)
        assert(contacts:take() == "")
        hero:SetPosition(0, 10, 5)
        frames(5)
        assert(contacts:take() == hero.entityId .. ",7,true")

        hero:Move_CurveJump({totalTime = 1, shiftGlideTime = {0.2}, dropTime = {0.4}, attachTime = 0.1, animStep = 1,
                             animStepTime = {1}})
        local highest = 0
        await(function()
            highest = math.max(highest, hero.transform.position.y)
            return not hero.jumping
        end)
        near(highest, 14, 0.05)
        near(hero.transform.position.z, 17, 0.3)
        assert(contacts:take() == "")

        Host.XScene.UnLoadAllScene()
        await(function() return Host.AutoJumpPoint.JumpPoints.Count == 0 end)
    )");
}

TEST_F(GateTest, CurvesAreMirroredAndASecondGateOfOneCodeTakesOver) {
    SetGlobal("first", Make(kGate));
    SetGlobal("second", Make(kGate));
    // Halfway, the plain curves give x = -1 * 2, y = 10 + 4 and z = 5 + 0.5 * 12 = 11. With D3 the
    // curve values come back without start or distance, and as zero until the 3D curves are set.
    RunLua(R"(
        local Gate = Host.AutoJumpPoint
        local gate = Gate.JumpPoints[7]
        assert(gate.sceneObject == first)
        gate.curveRight, gate.mirror = Engine.Curve.Constant(0, 1, 2), Vector3(-1, 1, 1)
        assert(gate:CurveMove(0.5) == Vector3(-2, 14, 11))
        gate.curveType = Gate.CurveType.D3
        assert(gate:CurveMove(0.5) == Vector3.zero)
        gate.curve3DPosX, gate.curve3DPosY, gate.curve3DPosZ = gate.curveRight, gate.curveUp, gate.curveForward
        assert(gate:CurveMove(0.5) == Vector3(-2, 4, 0.5))
        gate:SetSportData(3)
        first:DestroyImmediate()
        assert(Gate.JumpPoints[7].sceneObject == second)
    )");
    EXPECT_TRUE(TakeError("curveId=3"));
}

} // namespace
