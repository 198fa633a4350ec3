/*
 * Feeds touches, mouse buttons, wheel turns and keys into the input queue and checks what the
 * pointer and key helpers report to Lua. Callbacks gather their results in Lua globals, which the
 * tests read back after stepping frames. Timing is part of what is tested: `InputQueue` calls made
 * without a Step between them fall into the same frame, and several results depend on which events
 * share one. The platform is switched within one test, since the click-outside check behaves
 * differently on a desktop and on a phone.
 */
#include "engine/host/Device.h"
#include "engine/input/InputQueue.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/InterfaceFixture.h"

using namespace Engine;
using namespace Testing;

namespace {

using PointerInput = InterfaceFixture;

TEST_F(PointerInput, ADoubleClickIsReportedOnceAfterAQuarterSecond) {
    const auto root = Show(R"({"rect": {"size": [300, 300]}, "components": {"Image": {}, "XTouchDrag": {},
        "XDoubleClick": {}}})");
    RunLua("counts = '' root:GetComponent(XGUI.XDoubleClick).onClickCount = function(n) counts = counts .. n end");
    Tap(CentreOf(root));
    // A single click can't be reported at once, because a second one may still follow. At 0.2
    // seconds the count is still held back, and at 0.3 the quarter second is over and "1" arrives.
    StepSeconds(0.2);
    EXPECT_EQ(Eval<std::string>("counts"), "");
    StepSeconds(0.1);
    EXPECT_EQ(Eval<std::string>("counts"), "1");

    StepSeconds(1);
    Tap(CentreOf(root));
    // The second tap comes about 0.1 seconds after the first, well inside the quarter second. The
    // pair adds one "2" and no "1" of its own, which gives "12".
    StepSeconds(0.1 - 2 * kFrameSeconds);
    Tap(CentreOf(root));
    StepSeconds(1);
    EXPECT_EQ(Eval<std::string>("counts"), "12");

    Swipe(CentreOf(root), {100, 0});
    StepSeconds(1);
    EXPECT_EQ(Eval<std::string>("counts"), "12") << "a click that ends a drag";
}

TEST_F(PointerInput, ADraggedElementStaysWithinHalfAScreenOfTheCanvasMiddle) {
    const auto root = Show(R"({"rect": {"size": [100, 100]}, "components": {"Image": {}, "XDragHelper": {}}})");
    TouchDown({640, 360});
    // The position follows the pointer's distance from the press at the middle of the screen:
    // (840, 460) less (640, 360) is (200, 100). The first, smaller move costs the element nothing
    // of that distance.
    TouchMove({700, 400});
    TouchMove({840, 460});
    EXPECT_EQ(root->anchoredPosition(), Vector2(200, 100));
    // This would put the element 660 from the middle, past half the 1280-wide screen. The step is
    // dropped rather than clamped to 640, so the element keeps its last place, and the next move
    // inside the range is again measured from the press.
    TouchMove({1300, 460});
    EXPECT_EQ(root->anchoredPosition(), Vector2(200, 100)) << "beyond the edge the drag step is ignored";
    TouchMove({540, 260});
    TouchUp();
    EXPECT_EQ(root->anchoredPosition(), Vector2(-100, -100));
    EXPECT_EQ(Eval<Vector2>("root:GetComponent(XGUI.XDragHelper).offset"), Vector2(0, 0));
}

TEST_F(PointerInput, AClickOutsideThePanelAndItsIgnoredObjectsClosesIt) {
    const auto root = Show(R"({"rect": "stretch", "children": [
        {"name": "Panel", "rect": {"position": [-300, 0], "size": [200, 200]},
         "components": {"Image": {}, "XClickComponent": {"IsEnable": true}},
         "children": [{"name": "Inner", "rect": {"size": [50, 50]}, "components": {"Image": {}, "Button": {}}}]},
        {"name": "Side", "rect": {"position": [300, 0], "size": [200, 200]}, "children": [
            {"name": "Child", "rect": {"size": [100, 100]}, "components": {"Image": {}, "Button": {}}}]},
        {"name": "Other", "rect": {"position": [0, 250], "size": [100, 100]},
         "components": {"Image": {}, "Button": {}}}]})");
    // Side has no image of its own, so a click there hits Child. Listing Side alone must cover the
    // objects below it as well.
    RunLua(R"(
        panel, closes = root:Find("Panel"):GetComponent(XGUI.XClickComponent), 0
        panel.closeFunc:Add(function() closes = closes + 1 end)
        panel:AddIngoreList(root:Find("Side").sceneObject))");
    Device::set_platform(DevicePlatform::Desktop);
    // Press and release get a frame each, and the running total is returned. A whole mouse click
    // adds at most one to it in the calls below, whereas a tap on the desktop platform adds two.
    const auto closesAfterClick = [&](Vector2 point) {
        InputQueue::MouseMove(point);
        InputQueue::MouseDown(0);
        Step();
        InputQueue::MouseUp(0);
        Step();
        return Eval<int>("closes");
    };
    EXPECT_EQ(closesAfterClick(CentreOf(root->Find("Panel/Inner"))), 0);
    EXPECT_EQ(closesAfterClick(CentreOf(root->Find("Side/Child"))), 0);
    EXPECT_EQ(closesAfterClick(CentreOf(root->Find("Other"))), 1);
    EXPECT_EQ(closesAfterClick({640, 700}), 2) << "nothing is selected";
    Tap({640, 700});
    EXPECT_EQ(Eval<int>("closes"), 4) << "a finger's press and its end count apart";

    Device::set_platform(DevicePlatform::Android);
    // Tapping Other selects its button, so the phone's test runs and counts once. The tap on the
    // empty point that follows finds nothing selected and leaves the total at 5.
    Tap(CentreOf(root->Find("Other")));
    EXPECT_EQ(Eval<int>("closes"), 5) << "a phone tests once, as the touch begins";
    Tap({640, 700});
    EXPECT_EQ(Eval<int>("closes"), 5) << "a phone tests only while something is selected";
    // The same tap on Other counted a moment ago, so an unchanged total shows that `IsEnable`
    // alone stops the test.
    RunLua("panel.IsEnable = false");
    Tap(CentreOf(root->Find("Other")));
    EXPECT_EQ(Eval<int>("closes"), 5);
}

TEST_F(PointerInput, PinchesAndTheWheelGiveZoomSteps) {
    const auto root = Show(R"({"rect": {"position": [0, 300], "size": [100, 100]},
        "components": {"Image": {}, "Button": {}, "MultipleFingerScaleTouch": {}}})");
    RunLua(
        "steps = '' root:GetComponent(Host.MultipleFingerScaleTouch).onPinch = function(s) steps = steps .. s .. ' ' end");
    TouchDown({500, 200}, 0);
    TouchDown({600, 200}, 1);
    // The first finger's move is queued without a frame of its own, so both moves are seen
    // together. The gap grows from 100 to 200 pixels and gives one step of 1.0, not two halves.
    InputQueue::TouchMove(0, {450, 200});
    TouchMove({650, 200}, 1);
    EXPECT_EQ(Eval<std::string>("steps"), "1.0 ") << "spreading by 100 pixels";
    // The gap shrinks from 200 to 150 pixels, a step of -0.5. Both releases then share one frame
    // in which the gap has not changed, and that gives the final 0.0.
    TouchMove({600, 200}, 1);
    InputQueue::TouchUp(0);
    TouchUp(1);
    EXPECT_EQ(Eval<std::string>("steps"), "1.0 -0.5 0.0 ") << "the lifted fingers count in their last frame";
    RunLua("steps = ''");

    // One finger rests on the button, so neither the 100-pixel spread nor the releases report
    // anything. The two entries expected below come from the wheel, where a turn of -2 gives a
    // step no larger than a turn of 1 does.
    TouchDown(CentreOf(root), 0);
    TouchDown({600, 200}, 1);
    TouchMove({700, 200}, 1);
    TouchUp(0);
    TouchUp(1);
    InputQueue::Scroll({0, -2});
    Step();
    InputQueue::Scroll({0, 1});
    Step();
    EXPECT_EQ(Eval<std::string>("steps"), "-1.0 1.0 ") << "a finger on the interface stops the pinch";
}

TEST_F(PointerInput, KeyActionsRunOnTheReleaseWithAControlLayer) {
    RunLua(R"(
        keys = ""
        local Keys, Code = Host.InputAuxiliary, Engine.KeyCode
        Keys.RegisterKey(Code.F1, function() keys = keys .. "a" end)
        Keys.RegisterKey(Code.F1, function() keys = keys .. "b" end)
        Keys.RegisterCtrlKey(Code.F1, function() keys = keys .. "c" end))");
    // The check inside looks for an "a" while the key is still down, so `keys` must hold none when
    // this is called. That is why the script clears it between the first two presses.
    const auto press = [&](KeyCode key) {
        InputQueue::KeyDown(key);
        Step();
        EXPECT_EQ(Eval<std::string>("keys").find('a'), std::string::npos) << "nothing runs before the release";
        InputQueue::KeyUp(key);
        Step();
    };
    press(KeyCode::F1);
    EXPECT_EQ(Eval<std::string>("keys"), "ab");
    RunLua("keys = ''");
    // Control goes down in the same frame as F1 and is let go after F1's release has been handled.
    // While it is held, the action of the control layer runs and the two plain ones for the same
    // key do not.
    InputQueue::KeyDown(KeyCode::LeftControl);
    press(KeyCode::F1);
    InputQueue::KeyUp(KeyCode::LeftControl);
    Step();
    EXPECT_EQ(Eval<std::string>("keys"), "c");

    // Registering a key after the object is gone has to bring it back. The plain F1 actions "a"
    // and "b" went with the old object, so the next press gives "d" alone.
    SceneObject::Find("InputAuxiliary")->Destroy();
    Step();
    RunLua(R"(keys = "" Host.InputAuxiliary.RegisterKey(Engine.KeyCode.F1, function() keys = keys .. "d" end))");
    press(KeyCode::F1);
    EXPECT_EQ(Eval<std::string>("keys"), "d") << "the maps are made again, empty";
}

TEST_F(PointerInput, AClickThroughACameraNamesTheObjectHit) {
    // The camera stands 10 units in front of a crate 2 units wide at the origin. The layer mask is
    // compared with the engine's own and also with zero, since two empty masks would be equal as
    // well.
    RunLua(R"(
        local Templates = Engine.Templates
        camera = Templates.FromJson('{"position": [0, 0, -10], "components": {"Camera": {}}}'):Instantiate()
        Templates.FromJson('{"components": {"BoxCollider": {"size": [2, 2, 2]}}}'):Instantiate().name = "Crate"
        local caster = Engine.SceneObject("Clicks"):AddComponent(Host.ClickRayCaster)
        caster:SetCamera(camera:GetComponent(Engine.Camera))
        caster:SetRayCastLayer({"Default", "UI"})
        assert(caster.rayCastLayer == Engine.Layers.Mask({"Default", "UI"}) and caster.rayCastLayer ~= 0)
        hits = ""
        caster.onHitNameLua:Add(function(name) hits = hits .. name .. " " end))");
    // The middle of the screen looks straight at the crate, while the corner point misses it. One
    // "Crate " therefore shows that a miss reports nothing and that press and release together
    // count as one click.
    for (const Vector2 point : {Vector2(640, 360), Vector2(20, 20)}) {
        InputQueue::MouseMove(point);
        InputQueue::MouseDown(0);
        Step();
        InputQueue::MouseUp(0);
        Step();
    }
    EXPECT_EQ(Eval<std::string>("hits"), "Crate ");
}

} // namespace
