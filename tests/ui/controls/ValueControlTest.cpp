/*
 * Checks the value-holding controls: toggles, a toggle group, sliders, a drop-down helper and a
 * voice button. Much of it is written as Lua asserts inside `RunLua`, with C++ supplying the taps,
 * swipes and time that the scripts can't. A common thread is which writes raise events: setting a
 * value from code, a user's click and a write after `ClearEvent` are told apart by counters or by
 * a string of event names. The counters run on through a test, so each assert depends on the steps
 * before it.
 */
#include "tests/support/InterfaceFixture.h"

using namespace Engine;
using namespace Testing;

namespace {

using ValueControls = InterfaceFixture;

TEST_F(ValueControls, AToggleSlidesItsKnobAndCanRefuseClicks) {
    const auto root = Show(R"({"rect": {"size": [200, 60]}, "components": {"Image": {},
        "XToggle": {"m_MoveSceneObject": "Knob"}}, "children": [{"name": "Knob", "rect": {"size": [40, 40]}}]})");
    // The root is 200 wide and the knob 40, so the run goes from the left edge at -100 to 60,
    // which is the right edge at 100 less the knob's width. That is the distance of 160 used
    // further down.
    RunLua(R"(
        toggle, refused, changes = root:GetComponent(XGUI.XToggle), 0, 0
        toggle.onInvalidSelect:Add(function() refused = refused + 1 end)
        toggle.onValueChanged:Add(function() changes = changes + 1 end)
        assert(toggle.StartVec3.x == -100 and toggle.EndVec3.x == 60)
        assert(toggle.m_MoveSceneObject.localPosition.x == -100))");
    Tap(root);
    StepSeconds(0.15);
    const float halfway = root->Find("Knob")->localPosition().x;
    // After 0.15 seconds the knob has left -100 but is still short of -20, the middle of its run.
    // It must arrive at exactly 60 within the next 0.2 seconds.
    EXPECT_GT(halfway, -100);
    EXPECT_LT(halfway, -100 + 160 * 0.5f) << "the knob eases in";
    StepSeconds(0.2);
    EXPECT_EQ(root->Find("Knob")->localPosition().x, 60);

    RunLua("toggle.enabledSelect = false");
    Tap(root);
    StepSeconds(0.4);
    // The refused tap raises `refused` and leaves the state, the knob and `changes` alone. Writing
    // `isOn` does raise the change event, which makes two, but the knob moves only when `SetPos`
    // is called. After `ClearEvent` the last write goes unheard and the count stays at 2.
    RunLua(R"(
        assert(refused == 1 and changes == 1 and toggle.isOn and toggle.m_MoveSceneObject.localPosition.x == 60)
        toggle.isOn = false
        assert(toggle.m_MoveSceneObject.localPosition.x == 60, "writing the state moves no knob")
        toggle:SetPos()
        assert(toggle.m_MoveSceneObject.localPosition.x == -100)
        toggle:ClearEvent()
        toggle.isOn = true
        assert(changes == 2, "only the write above was heard"))");
}

TEST_F(ValueControls, VoiceTogglesKeepOneOnAndLetItBeSwitchedOff) {
    Show(R"({"children": [{"components": {"XVoiceToggle": {}}}, {"components": {"XVoiceToggle": {}}},
        {"components": {"XVoiceToggle": {}}}]})");
    // The JSON gives the parent no group, so the toggles must have added it themselves. Changing
    // the second toggle leaves it as the one that is on, and changing it again leaves none on,
    // which the group allows. Disabling the third takes away its listeners but not its membership,
    // so it is still switched off when the first one changes.
    RunLua(R"(
        local toggles, events = {}, {0, 0, 0}
        for i = 1, 3 do
            toggles[i] = root:GetChild(i - 1):GetComponent(XGUI.XVoiceToggle)
            toggles[i].OnValueChange:Add(function() events[i] = events[i] + 1 end)
        end
        local group = root:GetComponent(XGUI.XVoiceToggleGroup)
        assert(group and toggles[1].group == group, "the parent gets a group")
        toggles[2]:ChageValue()
        assert(not toggles[1].isOn and toggles[2].isOn and not toggles[3].isOn)
        assert(events[1] == 1 and events[2] == 2 and events[3] == 1)
        toggles[2]:ChageValue()
        assert(not toggles[1].isOn and not toggles[2].isOn and not toggles[3].isOn)

        toggles[3].enabled = false
        toggles[1]:ChageValue()
        assert(events[3] == 2, "a disabled toggle has no listeners")
        assert(toggles[1].isOn and not toggles[3].isOn)
        toggles[3].isOn = true
        toggles[1]:ChageValue()
        assert(not toggles[3].isOn, "a disabled toggle stays in its group"))");
}

TEST_F(ValueControls, SlidersTellDragsClicksAndTheirValues) {
    const auto root = Show(R"({"rect": {"size": [400, 40]}, "components": {"Image": {},
        "XSlider": {"value": 0.5, "maxValue": 2, "handleRect": "Area/Handle"}, "SliderHelper": {"targetText": "Value",
        "targetText2": "Max"}}, "children": [{"name": "Area", "rect": {}, "children": [{"name": "Handle",
        "rect": {"size": [20, 40]}, "components": {"Image": {}}}]},
        {"name": "Value", "components": {"XMeshText": {}}}, {"name": "Max", "components": {"XMeshText": {}}}]})");
    // Writing `Value2` changes the value silently: no event is raised, and the helper's text stays
    // at "0.50" because it follows the change event. Writing `value` raises the event and the text
    // becomes "1.50". Both texts carry two decimals.
    RunLua(R"(
        slider, seen = root:GetComponent(XGUI.XSlider), ""
        local helper = root:GetComponent(Host.SliderHelper)
        assert(helper.targetText.text == "0.50" and helper.targetText2.text == "2.00", helper.targetText.text)
        slider.onValueChanged:Add(function() seen = seen .. "change " end)
        slider.onEndDrag:Add(function() seen = seen .. "end " end)
        slider.onClick:Add(function() seen = seen .. "click " end)
        slider.Value2 = 1.25
        assert(slider.value == 1.25 and seen == "" and helper.targetText.text == "0.50")
        slider.value = 1.5
        assert(helper.targetText.text == "1.50"))");
    Tap(CentreOf(root));
    // The number of change events depends on how the pointer moves, so they are stripped out
    // before comparing. What is left shows that a tap gives a click without an end of drag, and
    // that a swipe gives its click before its end.
    EXPECT_EQ(Eval<std::string>("seen:gsub('change ', '')"), "click ");
    Swipe(CentreOf(root), {100, 0});
    EXPECT_EQ(Eval<std::string>("seen:gsub('change ', '')"), "click click end ");
    // The middle of a range from 0 to 2 is 1, so a swipe from the middle to the right must finish
    // above it.
    EXPECT_GT(Eval<float>("slider.value"), 1);
    // The value is above 1 here, so writing 0 is a real change. If a listener were left, the
    // string would end in "change " instead of "end ".
    RunLua(R"(
        slider:ClearEvent()
        slider.value = 0
        assert(seen:sub(-4) == "end "))");
}

TEST_F(ValueControls, ADropDownHelperShowsTheObjectOfTheOption) {
    Show(R"({"components": {"XDropDown": {"options": ["a", "b", "c"], "value": 1},
        "DropDownHelper": {"activeObjects": ["A", "B", "C"]}},
        "children": [{"name": "A"}, {"name": "B"}, {"name": "C"}]})");
    // `shown` writes one digit per child, so "010" means that B alone is active. The starting
    // value 1 is already applied without a change event. Indices outside the three objects leave
    // the view as it is, and once `ClearEvent` has cut the link the drop-down can change without
    // the helper following.
    RunLua(R"(
        local helper, drop = root:GetComponent(Host.DropDownHelper), root:GetComponent(XGUI.XDropDown)
        local function shown()
            local s = ""
            for i = 0, 2 do s = s .. (root:GetChild(i).sceneObject.activeSelf and "1" or "0") end
            return s
        end
        assert(shown() == "010", shown())
        helper:RefreshView(5)
        helper:RefreshView(-1)
        assert(shown() == "010")
        drop.value = 2
        assert(shown() == "001")
        drop:ClearEvent()
        drop.value = 0
        assert(shown() == "001"))");
}

TEST_F(ValueControls, AVoiceButtonNumbersWhatThePointerDoes) {
    const auto root = Show(R"({"components": {"Image": {}, "XVoiceClickDown": {}}})");
    RunLua(R"(codes = "" root:GetComponent(Host.XVoiceClickDown).onEventType = function(c) codes = codes .. c end)");
    // The press, the move towards the screen's corner and the release give four codes between
    // them. Comparing the joined string checks their order as well as their values.
    TouchDown(CentreOf(root));
    TouchMove({5, 5});
    TouchUp();
    EXPECT_EQ(Eval<std::string>("codes"), "4132");
}

} // namespace
