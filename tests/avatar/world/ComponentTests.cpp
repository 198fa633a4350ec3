// The small components that sit on a part's model.

#include "avatar/AnimationClipOverrides.h"
#include "avatar/world/XAvatarAnimationMessageAgent.h"
#include "engine/animation/AnimationClip.h"
#include "tests/avatar/AvatarFixture.h"

#include <gmock/gmock.h>

using namespace Engine;

namespace {

using AvatarComponents = Testing::WithAvatars<Testing::EngineFixture>;

// A target at (2, 2) asks for 45 degrees, and the neck takes half of it, 22.5. At (-3, 0) the
// wanted -90 is held at the limit of 60. A target straight behind lets the head return to 0.
TEST_F(AvatarComponents, HeadLookFollowsWithinItsLimitsAndRecovers) {
    // Euler angles run from 0 to 360, so DeltaAngle is needed to read 315 as -45. The target's
    // jump from (6, 6) to (-6, 6) leaves the head at 45, while the nearer (-2, 2) turns it to -45.
    // The last check measures the full angle, as yaw says nothing about looking up.
    PlayLua(R"(
        local avatar, body = Hero()
        local head, target = body:GetBone("Bip001 Head"), Engine.SceneObject("Target").transform
        local segment = Host.BendingSegment()
        segment.firstTransform, segment.lastTransform = body:GetBone("Bip001 Neck"), head
        segment.bendingMultiplier, segment.maxBendingAngle = 1, 60
        local look = body.transform:AddComponent(Host.XAvatarHeadLook)
        look.segments, look.lookTarget, look.angleRange, look.overrideAnimation = {segment}, target, -40, true
        local function ExpectYaw(x, z, yaw)
            target.position = Vector3(x, 1.5, z)
            Wait(1.5)
            local actual = Engine.Math.DeltaAngle(0, head.eulerAngles.y)
            assert(math.abs(actual - yaw) < 1, ("%s for %s, %s"):format(actual, x, z))
        end
        ExpectYaw(2, 2, 45)
        assert(math.abs(segment.firstTransform.eulerAngles.y - 22.5) < 1)
        ExpectYaw(-3, 0, -60)
        ExpectYaw(0, -3, 0)
        ExpectYaw(6, 6, 45)
        Wait(1)
        ExpectYaw(-6, 6, 45)
        ExpectYaw(-2, 2, -45)
        target.position = Vector3(0, 3.5, 2)
        Wait(1.5)
        assert(Vector3.Angle(head.forward, target.position - head.position) < 1))");
}

// The hand lies (0.45, 1, 0) from the avatar's origin. With the avatar at (5, 0, 0) the sword is
// therefore pinned at (5.45, 1, 0), wherever the avatar goes.
TEST_F(AvatarComponents, AStaticPartStaysWhereItWasRecordedUntilItsPinIsDestroyed) {
    // The loop ends with the avatar at (19, 9, 9). Once the pin is destroyed, the constraint takes
    // the sword to (19.45, 10, 9), the same offset from the new place.
    PlayLua(R"(
        local avatar = Hero()
        local horse = avatar:AddPart(3)
        horse.assetName = "horse_tpose.prefab"
        local sword = Attach(avatar, 4, "sword_tpose.prefab", "Bip001 R Hand")
        avatar.transform.position = Vector3(5, 0, 0)
        Settle(avatar)
        local pins = {}
        for _, part in ipairs{horse, sword} do
            pins[part] = part.transform:AddComponent(Host.BigWorld.EntityAvatarPartStatic)
            Wait(0.02)
            pins[part]:SetStatic(true)
        end
        Wait(0.1)
        avatar.transform.position = Vector3(9, 9, 9)
        Wait(0.1)
        assert(Vector3.Distance(horse.transform.position, Vector3(5, 0, 0)) < 0.001)
        local pinned = Vector3(5.45, 1, 0)
        assert(Vector3.Distance(sword.transform.position, pinned) < 0.001)

        -- The hand's constraint is on again, but the pin has the last word while it exists.
        pins[sword]:SetStatic(false)
        Wait(0.1)
        assert(sword.transform:GetComponent(Engine.ParentConstraint).isActive)
        assert(Vector3.Distance(pins[sword].staticPos, pinned) < 0.001)
        for step = 1, 10 do
            avatar.transform.position = Vector3(9 + step, 9, 9)
            Wait(0.02)
            assert(Vector3.Distance(sword.transform.position, pinned) < 0.001, tostring(sword.transform.position))
        end
        pins[sword]:Destroy()
        Wait(0.1)
        assert(Vector3.Distance(sword.transform.position, Vector3(19.45, 10, 9)) < 0.001,
            tostring(sword.transform.position)))");
}

// The replacement is switched on twice, and the second call must not take the swapped state for
// the original one. Both nodes are kept in locals, because they are checked after the model has
// left the avatar.
TEST_F(AvatarComponents, AReplacedNodeIsBackWhenTheModelIsPooled) {
    PlayLua(R"(
        local avatar, body = Hero()
        local source, replacement = body:GetBone("talk_ui").sceneObject, body:GetBone("fabao").sceneObject
        body:InitReplaceRenderName("talk_ui", "fabao")
        body:SetReplaceRenderActive(1)
        body:SetReplaceRenderActive(2)
        assert(not source.activeSelf and replacement.activeSelf)
        avatar:Clear()
        assert(source.activeSelf and not replacement.activeSelf))");
}

TEST_F(AvatarComponents, ClipOverridesAreEditedByNameAndAppliedTogether) {
    const auto controller = Load("hero_oc.overrideController")->GetRawObject().As<OverrideController>();
    AnimationClipOverrides overrides(controller);
    overrides.Set("stand", overrides.Get("run"));
    // A name the controller does not have is ignored and not added, so reading it back gives null.
    overrides.Set("unknown", overrides.Get("run"));
    EXPECT_EQ(overrides.Get("unknown"), nullptr);
    // Edits stay in the overrides until ApplyTo, so the controller still plays its old clip here.
    EXPECT_EQ(controller->GetClip("stand")->name(), "stand");
    overrides.ApplyTo(controller);
    EXPECT_EQ(controller->GetClip("stand")->name(), "run");
}

class ClipEventRelay : public Testing::EngineFixture {
protected:
    using Hooks = XAvatarAnimationMessageAgent::WorldHooks;

    // The hooks are static and outlive the test, so they are taken off here, or later tests would
    // call into this one.
    ~ClipEventRelay() override {
        Hooks::hasEntity = nullptr;
        Hooks::callClipEvent = nullptr;
    }
};

TEST_F(ClipEventRelay, CallsTheEntityThatTheTextNames) {
    // Being static, the list can be reached from a lambda that captures nothing. It also outlives
    // the test, so it is emptied first.
    static std::vector<std::string> calls;
    calls.clear();
    Hooks::hasEntity = [](int id) { return id == 17; };
    Hooks::callClipEvent = [](int id, int part, const std::string& argument) {
        calls.push_back(fmt::format("{} {} [{}]", id, part, argument));
    };
    const auto agent = SceneObject::Create()->AddComponent<XAvatarAnimationMessageAgent>();
    // The text is split at underscores into entity, part and argument, and what follows a further
    // underscore is dropped: "17_3_foot_step" passes on "foot". An empty argument still counts as
    // a call. Entity 99 is unknown to the hook, and the last three texts lack a usable number or
    // field.
    for (const char* text : {"17_0_footstep", "17_3_foot_step", "17_0_", "99_0_hit", "x_0_hit", "17", ""}) {
        agent->AddEvent("run", text);
        agent->SendMessage("OnAnimationClipMessage", "run");
    }
    EXPECT_THAT(calls, testing::ElementsAre("17 0 [footstep]", "17 3 [foot]", "17 0 []"));
    // Four texts lead to no call but there are two warnings, so at least two of them are passed
    // over in silence.
    EXPECT_EQ(std::ranges::count(log(), LogLevel::Warning, &LogLine::level), 2);
}

} // namespace
