/*
 * Drives buttons, sticks, touch handlers, badges and tips with simulated touches and checks what
 * they report back. A test builds its interface from inline JSON with Show, which also makes the
 * tree reachable from Lua as the global root. Handlers added in one Lua chunk write to globals
 * such as seen and clicks, because locals would not reach the later chunks or the Eval calls that
 * read them. StepSeconds and wait move time on, so their place between the touches decides whether
 * a cool-down, a long press or a double tap applies.
 */
#include "core/TimerManager.h"
#include "engine/host/Application.h"
#include "media/audio/AudioManager.h"
#include "tests/support/InterfaceFixture.h"
#include "tests/support/Tones.h"

using namespace Engine;
using namespace Testing;

namespace {

using Controls = InterfaceFixture;

// Centre of the screen, where a root shown without a position lies, so a touch here lands on it.
constexpr Vector2 kMiddle = {640, 360};

TEST_F(Controls, AGroupKeepsOneButtonSelected) {
    std::string buttons;
    // x serves as position and index: 200 / 200 names the second button B1, and only x = 0 is
    // written without a leading comma.
    for (const int x : {0, 200, 400})
        buttons += fmt::format(R"({}{{"name": "B{}", "rect": {{"position": [{}, 0]}}, "components": {{"Image": {{}},
            "XButton": {{"group": "..", "selectedSceneObject": "On", "isSelectChangeColor": true}}}}, "children": [
                {{"name": "On"}}, {{"name": "Text", "components": {{"XMeshText": {{"color": "#FF0000"}}}}}}]}})",
                               x ? "," : "", x / 200, x);
    const auto root = Show(R"({"rect": {}, "components": {"XButtonGroup": {}}, "children": [)" + buttons + "]}");
    // Each closure keeps its own i, so seen spells out which buttons raised the event and in what
    // order.
    RunLua(R"(
        b, seen = {}, ""
        for i = 0, 2 do
            b[i] = root:GetChild(i):GetComponent(XGUI.XButton)
            b[i]:OnSelectEvent(function() seen = seen .. i end)
            b[i].label = "Tab"
        end)");
    // The second tap on B1 must add nothing: a selected member of the group stays selected and
    // raises no new event, which leaves seen at "01".
    for (const char* name : {"B0", "B1", "B1"}) Tap(root->Find(name));
    // The label turns to a red channel of 0.38 when selected and returns to its own 1 when
    // deselected. Once b[1] has left the group, selecting b[2] no longer touches it, and
    // NotifyToggleOn raises an error for a button that is not a member.
    RunLua(R"(
        assert(seen == "01" and not b[0].isSelected and not b[0].selectedSceneObject.activeSelf)
        assert(b[1].selectedSceneObject.activeSelf and near(b[1].labelText.color.r, 0.38) and b[0].labelText.color.r == 1)
        b[1].group = nil
        b[2]:SetSelected(true, false)
        assert(seen == "01" and b[1].isSelected, "a button that has left is not deselected")
        assert(not pcall(b[0].group.NotifyToggleOn, b[0].group, b[1]))
        b[1].isSelected = false
        b[1].isSelected = true
        assert(seen == "01", "no event without a group"))");
}

TEST_F(Controls, ACoolDownSwallowsClicksAndAPressShrinksTheButton) {
    const auto root = Show(R"({"components": {"Image": {}, "XButton": {"isHasCD": true}, "XButtonScaleTween": {}}})");
    RunLua("clicks = 0 root:GetComponent(XGUI.XButton).onClick:Add(function() clicks = clicks + 1 end)");
    Tap(root);
    // Falls within the cool-down started by the first tap, so the count stays at 1.
    Tap(root);
    EXPECT_EQ(Eval<int>("clicks"), 1);
    TouchDown(kMiddle);
    // Long enough for the shrink to reach 0.95 and for the cool-down to run out, so the release
    // below counts as the second click.
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(root->localScale().x, 0.95f);
    TouchUp();
    StepSeconds(0.3);
    EXPECT_EQ(root->localScale().x, 1);
    EXPECT_EQ(Eval<int>("clicks"), 2);

    TouchDown(kMiddle);
    StepSeconds(0.3);
    // No step follows, so hiding the button has to put the scale back at once and cannot leave it
    // to a tween.
    root->sceneObject()->SetActive(false);
    EXPECT_EQ(root->localScale().x, 1) << "a button that is hidden in mid-press gets no release";
}

TEST_F(Controls, TheClickSoundTellsTheButtonsState) {
    // Every sound has its own pitch, 300, 600 or 900 Hz, so the pitch heard tells which file was
    // played.
    UseAssets({{"mixer/RUdarAudioMixer.mixer", R"({"name": "Master"})"},
               {"icons/common_btn_an06.png", Png({Color::white()})},
               {"icons/Button.prefab", R"({"components": {"Image": {"sprite": "common_btn_an06.png"},
                   "XButtonMusic": {"cancelMusicName": "cancel.ogg"}, "XButton": {}}})"},
               {"sounds/ui_click2.ogg", ToneFile(300, 0.5)},
               {"sounds/cancel.ogg", ToneFile(600, 0.5)},
               {"sounds/ui_error1.ogg", ToneFile(900, 0.5)}});
    // Init runs as a routine over several steps, and the group added below needs the audio manager
    // to be ready.
    TimerManager::AddRoutine(AudioManager::Init());
    ASSERT_TRUE(StepUntil(AudioManager::isInitSuccessful));
    SetGlobal("button", Load("Button.prefab")->Instantiate<SceneObject>(canvas())->GetComponent("XButton"));
    RunLua(R"(Host.AudioManager.AddGroup("Effect_GUIOther", "Master", Host.XAudioGroup))");
    // The second of waiting lets the previous tone of 0.5 s die away, and FinishLoads has the new
    // sound loaded before listening. Without either, the measured pitch could belong to the wrong
    // click or to silence.
    const auto pitchOfClick = [&] {
        StepSeconds(1);
        Tap(kMiddle);
        FinishLoads();
        return Listen(*this).pitch();
    };
    EXPECT_NEAR(pitchOfClick(), 300, 30);
    EXPECT_NEAR(pitchOfClick(), 600, 30) << "the first click has selected it";
    // A grey button still answers a tap, but with the error sound in place of the click or cancel
    // sound.
    RunLua("button:SetGray(true, true)");
    EXPECT_NEAR(pitchOfClick(), 900, 30);
}

TEST_F(Controls, ACountdownFiresOnce) {
    Show(R"({"components": {"XButtonTime": {}}, "children": [{"name": "Text", "components": {"XMeshText": {}}}]})");
    // Nothing is tapped here: the countdown itself raises onClick when it runs out. A time of 0
    // raises it too, which makes the second click, while a button deactivated during its countdown
    // never gets to the third.
    PlayLua(R"(
        local button, clicks = root:GetComponent(XGUI.XButtonTime), 0
        button.onClick:Add(function() clicks = clicks + 1 end)
        button:SetTime("{0}s", 3)
        assert(button.label == "3s")
        wait(75)
        assert(button.label == "2s")
        wait(200)
        assert(button.label == "0s" and clicks == 1)
        button:SetTime("{0}", 0)
        wait(200)
        assert(clicks == 2)
        button:SetTime("{0}", 1)
        button:SetActive(false)
        wait(100)
        assert(clicks == 2))");
}

TEST_F(Controls, ALongPressTakesThePlaceOfTheClick) {
    Show(R"({"components": {"Image": {}, "XNormalButton": {}}})");
    RunLua(R"(
        seen = ""
        local button = root:GetComponent(XGUI.XNormalButton)
        button.onClick:Add(function() seen = seen .. "click " end)
        button.onLongClickHandler = function() seen = seen .. "long " end)");
    // The threshold lies between the two holds: 0.6 s gives "long" and no click on release, 0.3 s
    // gives only "click".
    for (const double seconds : {0.6, 0.3}) {
        TouchDown(kMiddle);
        StepSeconds(seconds);
        TouchUp();
    }
    // Leaves time for a late or repeated call to show up in seen.
    StepSeconds(1);
    EXPECT_EQ(Eval<std::string>("seen"), "long click ");
}

TEST_F(Controls, TouchesReportClicksPinchesAndTurns) {
    Show(R"({"rect": {"size": [600, 600]}, "children": [{"name": "Model"}], "components": {"Image": {},
        "XTouchClick": {"distance": 10}, "XTouchPinch": {},
        "XTouchRotTarget": {"target": "Model", "time": 0.1, "limitRotate": true, "limitLeft": 30}}})");
    RunLua(R"(
        seen = ""
        root:GetComponent(XGUI.XTouchClick).onClick = function() seen = seen .. "click " end
        root:GetComponent(XGUI.XTouchPinch).onPinch = function(change) seen = seen .. change end)");
    Tap(kMiddle);
    // Moves 45 to the left, which is more than the click distance of 10, so seen gains no second
    // "click". The turn is held at limitLeft, 30 degrees.
    Swipe(kMiddle, {-45, 0}, 1);
    // The turn takes 0.1 s to reach its target, so the angle is read after that.
    StepSeconds(0.2);
    EXPECT_NEAR(Eval<float>("root:Find('Model').localEulerAngles.y"), 30, 0.01);

    TouchDown({600, 360}, 0);
    TouchDown({700, 360}, 1);
    // A third finger must not disturb the pinch of the first two: its move reports nothing. Finger
    // 1 then widens the gap from 100 to 120, and the change is old minus new, -20.
    TouchDown({500, 360}, 2);
    TouchMove({400, 360}, 2);
    TouchMove({720, 360}, 1);
    EXPECT_EQ(Eval<std::string>("seen"), "click -20.0");
}

TEST_F(Controls, TheStickWritesAxesPointsAndCountsTaps) {
    const auto root = Show(R"({"rect": {"size": [600, 600]}, "components": {"Image": {}, "XJoystick": {}}, "children": [
        {"name": "Background", "rect": {}, "children": [{"name": "Pivot"}, {"name": "RotateBg"}]}]})");
    // With isNormalized off, the axis keeps the size of the push, so a small push can be told from
    // a full one.
    RunLua("stick = root:GetComponent(XGUI.XJoystick) stick.isNormalized = false");
    TouchDown(kMiddle);
    // Pushing 30 up reads 0.3, while 250 down is held to -1. The angle runs anticlockwise from
    // straight up, so up-right is 315 and up-left is 45.
    for (const auto& [offset, vertical, angle] :
         {std::tuple{Vector2(30, 30), 0.3f, 315.0f}, {{-30, 30}, 0.3f, 45.0f}, {{0, -250}, -1.0f, 180.0f}}) {
        TouchMove(kMiddle + offset);
        EXPECT_NEAR(Eval<float>("Engine.VirtualInput.GetAxis('Vertical')"), vertical, 0.001);
        EXPECT_NEAR(root->Find("Background/RotateBg")->eulerAngles().z, angle, 0.01);
    }
    TouchUp();
    // Set only after the first release, so that touch does not count among the taps.
    RunLua(R"(
        assert(Engine.VirtualInput.GetAxis("Vertical") == 0)
        seen = ""
        stick.onSingleCall = function() seen = seen .. "1" end
        stick.onDoubleCall = function() seen = seen .. "2" end)");
    Tap(kMiddle);
    // Keeps the first two taps from pairing. Each tap adds a "1", and the third, right behind the
    // second, adds the "2" as well. The swipe adds nothing.
    StepSeconds(0.3);
    Tap(kMiddle);
    Tap(kMiddle);
    Swipe(kMiddle, {50, 0});
    EXPECT_EQ(Eval<std::string>("seen"), "1112");
}

TEST_F(Controls, AVirtualButtonHoldsItsAxisAndAHelperFoldsItsPanel) {
    const auto root = Show(R"({"children": [{"name": "Panel"}], "components": {"Image": {}, "Button": {},
        "XJoystickButton": {"value": -1}, "SkillTopButtonHelper": {"activeObject": "Panel"}}})");
    // One touch serves both components: holding it keeps the axis at -1, and letting go resets the
    // axis and completes the click that folds the panel.
    TouchDown(kMiddle);
    EXPECT_EQ(Eval<float>("Engine.VirtualInput.GetAxis('Horizontal')"), -1);
    TouchUp();
    EXPECT_EQ(Eval<float>("Engine.VirtualInput.GetAxis('Horizontal')"), 0);
    EXPECT_FALSE(root->Find("Panel")->sceneObject()->activeSelf());
}

TEST_F(Controls, BadgesFollowTheTreeOfPaths) {
    Show(R"({"components": {"XHotSpot": {"hotName": "a", "targetImage": "Dot", "targetText": "Count"}}, "children": [
        {"name": "Dot", "components": {"XImage": {}}}, {"name": "Count", "components": {"XMeshText": {}}}]})");
    // Activating a/b/c creates a/b on the way, and the badge on a counts the active paths below
    // it: 2, then 1 once a/b/c is off. Switching a itself off does not hide it while a/d is
    // active. The tree is static, so DefaultHotSpotMap at the end clears it for every badge.
    RunLua(R"(
        local Spot = XGUI.XHotSpot
        local badge = root:GetComponent(Spot)
        assert(not badge.targetImage.visible)
        Spot.SetHotSpotActive("a/b/c", true)
        Spot.SetHotSpotActive("a/d", true)
        assert(badge.targetImage.visible and badge.targetText.text == "2")
        Spot.SetHotSpotActive("a/b/c", false)
        Spot.SetHotSpotActive("a", false)
        assert(Spot.IsShowing("a") and badge.targetText.text == "1" and Spot.GetNodeByHotName("a/d") == nil)
        assert(Spot.ToStringInfo() == "hotName[a]  target:[1]  child:[2]  √\n" ..
            "        |_ hotName[a/b]  target:[0]  child:[1]  \n" ..
            "                |_ hotName[a/b/c]  target:[0]  child:[0]  \n" ..
            "        |_ hotName[a/d]  target:[0]  child:[0]  √\n")

        badge.enabled = false
        assert(badge.hotName == "" and not badge.targetImage.visible)
        badge.hotName = "a/d"
        assert(badge.targetImage.visible)
        Spot.DefaultHotSpotMap()
        assert(not badge.hotActive and not Spot.IsShowing("a")))");
}

TEST_F(Controls, TipsStackWaitAndAreNotRepeated) {
    // ShowTip creates nothing outside a debug build, whereas Add on the instance works in either.
    Application::SetDebugBuild(false);
    // With room for two, the repeats of a and c are dropped and c waits for a free place. Later
    // the child count is still 2 and child 0 carries c, so an expired tip is reused for the next
    // one.
    PlayLua(R"(
        local Tips = Host.SystemTipGUI
        Tips.ShowTip("for developers")
        assert(Engine.SceneObject.Find("SystemTipGUI") == nil)
        Tips.s_MaxTipNum = 2
        for _, text in ipairs({"a", "a", "b", "c", "c"}) do Tips.Instance:Add(text) end
        wait(20)
        local root = Tips.Instance.transform
        assert(root.childCount == 2 and root:GetChild(0).anchoredPosition.y == 140)
        wait(310)
        local reused = root:GetChild(0)
        assert(root.childCount == 2 and reused:GetComponent(Engine.Text).text == "c" and reused.anchoredPosition.y == 110))");
}

} // namespace
