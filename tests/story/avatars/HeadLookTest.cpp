/*
 * Tests how HeadLookController turns a neck and head toward a target, using bare transforms in
 * place of a model. The fixture fixes the frame time and defines rig, which builds and enables a
 * character, and aside, which places a target at a given angle. Each test assigns lookTarget,
 * steps a known number of frames, and compares the segment's angles or the bones' directions with
 * values worked out by hand.
 */
#include "tests/story/StoryFixture.h"

namespace {

/// At 30 frames a second, a character at the origin facing +z whose head is straight above its neck, with the values
/// that the avatar clip gives its head look. `rig(fields)` builds it enabled, with those changes to the segment.
class HeadLook : public Testing::StoryFixture {
protected:
    HeadLook() {
        // With a responsiveness of 3, a thirtieth of a second closes 3 / 30 = 0.1 of the remaining
        // angle, the factor behind the expected values.
        Engine::Time::set_steppedDelta(1.0 / 30);
        // The character stays inactive until its segments and joints are set, so the controller is
        // enabled with its data in place. Targets sit at height 1.5, level with the head at 1 +
        // 0.4 + 0.1, so they call for a sideways turn alone. Leaving out overrideAnimation means
        // true.
        RunLua(R"(
            function node(name, parent, x, y, z)
                local made = Engine.SceneObject(name).transform
                made:SetParent(parent, false)
                made.localPosition = Vector3(x, y, z)
                return made
            end
            function rig(fields, overrideAnimation)
                local character = Engine.SceneObject("Character")
                character:SetActive(false)
                local root = character.transform
                local neck = node("Bip001 Neck", node("Bip001 Spine", root, 0, 1, 0), 0, 0.4, 0)
                local head = node("Bip001 Head", neck, 0, 0.1, 0)
                local clavicle = node("Bip001 L Clavicle", neck, -0.1, 0, 0)
                node("Bip001 L UpperArm", clavicle, -0.2, 0, 0)
                local look = character:AddComponent(Host.HeadLookController)
                local segment = Host.HeadLookController.BendingSegment()
                segment.firstTransform, segment.lastTransform = neck, head
                segment.maxBendingAngle, segment.maxAngleDifference, segment.bendingMultiplier = 120, 0, 0
                segment.responsiveness, segment.thresholdAngleDifference = 3, 0
                for key, value in pairs(fields or {}) do segment[key] = value end
                local joint = Host.HeadLookController.NonAffectedJoints()
                joint.joint, joint.effect = clavicle, 0
                look.segments, look.nonAffectedJoints = {segment}, {joint}
                look.defaultPos, look.angleRange, look.distanceRange = Vector3(0, 2.2, 0.5), 60, 10
                look.overrideAnimation = overrideAnimation ~= false
                character:SetActive(true)
                return look, segment, head, clavicle
            end
            function aside(degrees)
                local target = Engine.SceneObject("Target").transform
                local radians = math.rad(degrees)
                target.position = Vector3(5 * math.sin(radians), 1.5, 5 * math.cos(radians))
                return target
            end
        )");
    }
};

// The first frame covers a tenth of 30 degrees, which is 3, and 30 frames reach 30 * (1 - 0.9 ^
// 30), about 28.7.
TEST_F(HeadLook, TheHeadEasesTowardATargetInRange) {
    // The second rig has no target and falls back to defaultPos, straight ahead and 0.7 above the
    // head, so it must look up without turning sideways.
    PlayLua(R"(
        local look, segment, head = rig()
        look.lookTarget = aside(30)
        frames(1)
        near(segment.angleH, 3, 0.001)
        frames(29)
        near(segment.angleH, 30 * (1 - 0.9 ^ 30), 0.01)
        assert(head.forward.x > 0.3)

        look.lookTarget = nil
        local default = rig()
        frames(31)
        near(default.segments[1].angleH, 0, 0.001)
        assert(math.abs(default.segments[1].angleV) > 10)
    )");
}

// A target 5 degrees aside is inside the first rig's threshold of 10, so that head stays still.
// The second has no threshold and takes 5 * 0.6 = 3 degrees; its responsiveness of 30 covers the
// whole way in one frame.
TEST_F(HeadLook, ThresholdsAndMultipliersShapeTheGoal) {
    PlayLua(R"(
        local still, stillSegment = rig{thresholdAngleDifference = 10, maxAngleDifference = 30, bendingMultiplier = 0.6}
        still.lookTarget = aside(5)
        local bent, bentSegment = rig{thresholdAngleDifference = 0, maxAngleDifference = 30, bendingMultiplier = 0.6,
                                      responsiveness = 30}
        bent.lookTarget = aside(5)
        frames(1)
        near(stillSegment.angleH, 0, 0.0001)
        near(bentSegment.angleH, 3, 0.01)
    )");
}

// The clavicle hangs from the neck and would swing the arm along with it. An effect of 0 must
// cancel that, while the head still turns.
TEST_F(HeadLook, AHeldClavicleKeepsItsChildsDirection) {
    PlayLua(R"(
        local look, segment, head, clavicle = rig({}, false)
        local arm = clavicle:GetChild(0)
        local before = arm.position - clavicle.position
        look.lookTarget = aside(30)
        frames(20)
        local after = arm.position - clavicle.position
        assert(head.forward.x > 0.2)
        near(after.x, before.x, 0.0001) near(after.y, before.y, 0.0001) near(after.z, before.z, 0.0001)
    )");
}

} // namespace
