/*
 * Drives pointer, keyboard and wheel input through the UI event system and checks which objects
 * are hit, which events they receive and how controls respond. The tests queue input, advance
 * frames so that it is processed, and then compare a compact result, such as a string of object
 * names or event words, with the expected one. The first fixture records events and raycast hits,
 * while the second keeps one scroll view and a count of its change reports. Positions are screen
 * pixels with y growing upward, and a built rectangle without a size behaves as a 100 by 100
 * square in the middle of the screen.
 */
#include "engine/render/Camera.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Dropdown.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/events/EventTrigger.h"
#include "engine/ui/graphics/Image.h"
#include "tests/support/LuaFixture.h"
#include "tests/support/UiFixture.h"

using namespace Engine;

namespace {

constexpr Vector2 kMiddle(640, 360);

// Listeners share ownership of the word buffer with the fixture, so one that still fires while the
// scene is torn down writes to a live string.
class Pointers : public Testing::WithLua<Testing::UiFixture> {
public:
    // Adds a trigger to the rectangle and appends one word per event, separated by spaces. The
    // order of the words is therefore the order of delivery.
    void Record(const Ref<Transform>& rect) {
        const Ref<EventTrigger> trigger = rect->AddComponent<EventTrigger>();
        // The first entry spells out std::pair so that the element type can be deduced; the later
        // entries can then be bare braces.
        for (const auto& [kind, word] : {std::pair(EventKind::PointerEnter, "enter"),
                                         {EventKind::PointerExit, "exit"},
                                         {EventKind::PointerDown, "down"},
                                         {EventKind::PointerUp, "up"},
                                         {EventKind::PointerClick, "click"},
                                         {EventKind::BeginDrag, "begin"},
                                         {EventKind::Drag, "drag"},
                                         {EventKind::EndDrag, "end"}})
            trigger->AddListener(kind, [words = m_Words, word = word](const Ref<PointerEvent>&) {
                *words += (words->empty() ? "" : " ") + std::string(word);
            });
    }
    // Empties the buffer as it reads it, so each check sees just the events since the previous
    // one.
    std::string Recorded() { return std::exchange(*m_Words, ""); }

    // Joins the first letters of the hit objects, front-most first. Objects need distinct,
    // non-empty names, because front() on an empty string is undefined.
    static std::string HitsAt(Vector2 point) {
        std::string names;
        for (const PointerHit& hit : EventSystem::RaycastAll(point)) names += hit.sceneObject->name().front();
        return names;
    }

private:
    std::shared_ptr<std::string> m_Words = std::make_shared<std::string>();
};

// At 5 pixels left of the middle, "a" leads through its sorting order and the rest follow in
// reverse sibling order. "x" is missing because its group blocks no raycasts, "y" because its own
// canvas has no Raycaster, and "z" because it is turned to face away. "e" opts out of the parent
// group and is hit although mirrored.
TEST_F(Pointers, HitsAreFrontMostFirstIgnoreAlphaAndRespectMasksGroupsAndFilters) {
    struct LeftHalf : Behaviour, HitFilter {
        bool IsRaycastLocationValid(Vector2 point, const Ref<Camera>&) override { return point.x < kMiddle.x; }
    };
    const Ref<Transform> panel = Build(R"({"children": [
        {"name": "a", "components": {"Image": {}, "Canvas": {"overrideSorting": true, "sortingOrder": 1}, "Raycaster": {}}},
        {"name": "b", "components": {"Image": {"color": "#00000000"}}},
        {"rect": {"size": [20, 20]}, "components": {"RectMask": {}}, "children": [{"name": "c", "components": {"Image": {}}}]},
        {"rect": {"size": [20, 20]}, "components": {"StencilMask": {}, "Image": {"raycastTarget": false}},
         "children": [{"name": "d", "components": {"Image": {}}}]},
        {"components": {"CanvasGroup": {"blocksRaycasts": false}}, "children": [{"name": "x", "components": {"Image": {}}},
            {"name": "e", "scale": [-1, 1, 0], "components": {"Image": {}, "CanvasGroup": {"ignoreParentGroups": true}}}]},
        {"name": "y", "components": {"Image": {}, "Canvas": {}}},
        {"name": "z", "rotation": [0, 180, 0], "components": {"Image": {}}}]})");
    // Added after the build because the type is local to the test. It accepts points left of the
    // middle, so the transparent "b" is hit at x = 635 but not at 670.
    panel->Find("b")->AddComponent<LeftHalf>();
    EXPECT_EQ(HitsAt(kMiddle - Vector2(5, 0)), "aedcb");
    // The masks are 20 wide and reach 10 pixels from the middle, so 30 pixels out cuts off "c" and
    // "d", and the filter rejects "b".
    EXPECT_EQ(HitsAt(kMiddle + Vector2(30, 0)), "ae");
    // One pixel beyond the half height of 50, so nothing is hit.
    EXPECT_EQ(HitsAt(kMiddle + Vector2(0, 51)), "");
}

// The overlay "o" comes before the world canvas "w" even though "w" has sorting order 9: sorting
// orders do not lift a world canvas above an overlay.
TEST_F(Pointers, AnOverlayLiesOverCamerasAndAWorldCanvasIsHitInPerspective) {
    const Ref<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    const Ref<SceneObject> sign = Templates::FromJson(R"({"name": "w", "position": [0, 0, 10], "rotation": [0, 40, 0],
        "scale": 0.02, "components": {"Canvas": {"renderMode": "World", "sortingOrder": 9}, "Raycaster": {}, "Image": {}}})")
                                      ->Instantiate();
    sign->GetComponent<Canvas>()->set_worldCamera(camera);
    Build(R"({"name": "o", "rect": {"size": [10, 10]}, "components": {"Image": {}}})");
    // Projects a point of the tilted sign to the screen. At y = 40 it lies inside the sign's half
    // height of 50, so x alone decides: 49 is inside the edge and 51 is outside.
    const auto screenPoint = [&](float x) {
        return camera->WorldToScreenPoint(sign->transform()->TransformPoint({x, 40})).xy();
    };
    EXPECT_EQ(HitsAt(kMiddle), "ow");
    EXPECT_EQ(HitsAt(screenPoint(49)), "w");
    EXPECT_EQ(HitsAt(screenPoint(51)), "");
    Vector2 local;
    // The reverse path: a projected point must come back to its local coordinates. The tolerance
    // covers rounding in the two conversions.
    ASSERT_TRUE(RectGeometry::ScreenPointToLocalPoint(sign->transform(), screenPoint(-30), camera, local));
    EXPECT_LT(Vector2::Distance(local, {-30, 40}), 0.05f);
}

// The image sits on the child and the trigger on its parent, so any recorded word proves that the
// event climbed from the hit object to a handler.
TEST_F(Pointers, AGestureBubblesToTheNearestHandlerInOrder) {
    Record(Build(R"({"children": [{"components": {"Image": {}}}]})"));
    // Five pixels stay below the drag threshold, so the press ends as a plain click.
    Swipe(kMiddle, {5, 0}, 1);
    EXPECT_EQ(Recorded(), "enter down up click exit");
    Swipe(kMiddle, {30, 0}, 2);
    // The same object handles press and drag, so the click survives the drag. It arrives after
    // "up" and before "end".
    EXPECT_EQ(Recorded(), "enter down begin drag drag up click end exit");
    Swipe(kMiddle, {200, 0}, 1);
    // The pointer leaves the 100 wide square in its single move, so "exit" comes before the drag
    // begins and the release outside gives no click.
    EXPECT_EQ(Recorded(), "enter down exit begin drag up end");

    TouchDown(kMiddle);
    InputQueue::TouchCancel(0);
    Step();
    // A cancelled touch still releases the press and leaves the object, but must not click.
    EXPECT_EQ(Recorded(), "enter down up exit");

    TouchDown(kMiddle);
    // Disabling the event system in mid-press has to close the gesture. The later TouchUp must add
    // neither a second "up" nor a click.
    EventSystem::current()->set_enabled(false);
    TouchUp();
    EXPECT_EQ(Recorded(), "enter down up exit");
}

TEST_F(Pointers, ADragCancelsTheClickOnlyWhenAnotherObjectTakesIt) {
    const Ref<Transform> list = Build(R"({"children": [{"components": {"Image": {}, "Button": {}}}]})");
    int clicks = 0;
    list->GetComponentInChildren<Button>()->onClick.Add([&] { ++clicks; });
    // Nothing above the button handles drags yet, so moving 30 pixels within it still counts as a
    // click.
    Swipe(kMiddle, {30, 0});
    EXPECT_EQ(clicks, 1);
    // With a ScrollRect on the parent the same swipe belongs to the list. The button loses its
    // click and must also leave the pressed state, since it will get no normal release.
    list->AddComponent<ScrollRect>();
    Swipe(kMiddle, {30, 0});
    EXPECT_EQ(clicks, 1);
    EXPECT_NE(list->GetComponentInChildren<Button>()->state(), ControlState::Pressed);
}

// Each round destroys the canvas and the event system from inside one kind of event, so the
// dispatcher has to cope with its own objects vanishing during the call. The next round's Build
// needs a fresh canvas and event system.
TEST_F(Pointers, AHandlerMayDestroyEverythingAtAnyPointOfAGesture) {
    for (int kind = 0; kind <= int(EventKind::Select); ++kind) {
        // A swipe turns no wheel, so a Scroll listener would not run and the check below would
        // fail.
        if (kind == int(EventKind::Scroll)) continue;
        SCOPED_TRACE(kind);
        const Ref<Transform> rect = Build(R"({"components": {"Image": {}, "EventTrigger": {}, "Slider": {}}})");
        rect->GetComponent<EventTrigger>()->AddListener(EventKind(kind), [root = canvas()](const Ref<PointerEvent>&) {
            root->sceneObject()->DestroyImmediate();
            EventSystem::current()->sceneObject()->DestroyImmediate();
        });
        Swipe(kMiddle, {30, 0});
        // An expired reference shows that the listener really ran; if the event had not been sent,
        // the rectangle would still exist.
        EXPECT_FALSE(rect);
    }
}

TEST_F(Pointers, AButtonShowsItsStateAndObeysGroupsTheMouseButtonAndTheConfirmKey) {
    const Ref<Transform> panel =
        Build(R"({"components": {"CanvasGroup": {}}, "children": [{"components": {"Image": {}, "Button": {}}}]})");
    const Ref<Button> button = panel->GetComponentInChildren<Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });

    InputQueue::MouseMove(kMiddle);
    // Button 1 must neither tint nor click, and button 0 must do both, which leaves one click in
    // total.
    for (const int mouseButton : {1, 0}) {
        InputQueue::MouseDown(mouseButton);
        // Leaves time for the colour fade to finish, because the tint is compared exactly.
        StepSeconds(0.2);
        EXPECT_EQ(button->targetGraphic()->tint() == button->colors().pressed, mouseButton == 0);
        InputQueue::MouseUp(mouseButton);
        Step();
    }
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(EventSystem::current()->IsPointerOverObject());
    // The earlier click left the button selected, so Return reaches it and counts as the second
    // click.
    InputQueue::KeyDown(KeyCode::Return);
    Step();
    EXPECT_EQ(clicks, 2);

    // Turning off the group disables the button below it: the tap adds no click and the tint fades
    // to the disabled colour.
    panel->GetComponent<CanvasGroup>()->set_interactable(false);
    Tap(kMiddle);
    StepSeconds(0.3);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(button->targetGraphic()->tint(), button->colors().disabled);
    // A tap on empty space clears the selection.
    Tap(Vector2(5, 5));
    EXPECT_FALSE(EventSystem::current()->selectedObject());
}

TEST_F(Pointers, ScriptsBuildControlsAndHearOnlyOfRealChanges) {
    SetGlobal("canvas", canvas());
    // The two taps give "true 1 false 2", a value and then a click count that reaches 2 because
    // the taps follow quickly, and Submit gives the next "true". The slider clamps 7 to 1.0 and
    // reports it once, ignoring the repeat and the NaN; lowering its maximum then yields 0.5. The
    // dropdown clamps 9 to 2, its last index. Lua leaves the order of a multiple assignment open,
    // so these results must hold in whichever order the values are stored.
    PlayLua(R"(
        local Engine = Host.Engine
        local object = Engine.SceneObject("Control")
        object.transform:SetParent(canvas, false)
        object:AddComponent(Engine.Image).color = Engine.Color(1, 0, 0)
        local heard = {}
        local function hear(value) heard[#heard + 1] = tostring(value) end

        local toggle = object:AddComponent(Engine.Toggle)
        toggle.onValueChanged:Add(hear)
        object:AddComponent(Engine.EventTrigger):AddListener(Engine.EventKind.PointerClick,
            function(event) hear(event.clickCount) end)
        toggle.isOn = false
        for _ = 1, 2 do
            Engine.InputQueue.TouchDown(0, Engine.Vector2(640, 360))
            Engine.InputQueue.TouchUp(0)
            for _ = 1, 3 do coroutine.yield() end
        end
        local hit = Engine.EventSystem.RaycastAll(Engine.Vector2(640, 360))[1]
        assert(Engine.EventDispatch.Send(hit.sceneObject, Engine.EventKind.Submit))

        local slider = object:AddComponent(Engine.Slider)
        slider.onValueChanged:Add(hear)
        slider.value, slider.value, slider.value = 7, 7, 0 / 0
        slider.maxValue = 0.5
        slider:SetValueWithoutNotify(0)

        local dropdown = object:AddComponent(Engine.Dropdown)
        dropdown.onValueChanged:Add(hear)
        dropdown:AddOptions({"a", "b", "c"})
        dropdown.value, dropdown.value = 9, 9
        assert(not pcall(dropdown.Show, dropdown))
        assert(table.concat(heard, " ") == "true 1 false 2 true 1.0 0.5 2", table.concat(heard, " "))
    )");
}

// A view 200 high over content 1200 high leaves 1000 units of travel. The members are initialised
// before the constructor body, so the listener can be attached there; the first frame's reports
// are then discarded to start every test at zero.
class Scrolling : public Testing::UiFixture {
public:
    Scrolling() {
        scroll->onValueChanged.Add([reports = reports](Vector2) { ++*reports; });
        Step();
        *reports = 0;
    }
    // Grows as the content moves up: 0 shows the top (normalized position 1) and 1000 the bottom
    // (normalized position 0).
    float offset() const { return scroll->content->anchoredPosition().y; }

    Ref<ScrollRect> scroll = Build(R"({"rect": {"size": [200, 200]},
        "components": {"Image": {}, "ScrollRect": {"content": "Content", "horizontal": false}},
        "children": [{"name": "Content", "rect": {"anchor": [0.5, 1], "pivot": [0.5, 1], "size": [200, 1200]}}]})")
                                 ->GetComponent<ScrollRect>();
    std::shared_ptr<int> reports = std::make_shared<int>();
};

TEST_F(Scrolling, ItReportsOnceAFrameForAnyChangeAndNeverWhileIdle) {
    // Moves the whole view by awkward fractions. Rounding in the resulting positions must not pass
    // for scrolling.
    canvas()->GetChild(0)->set_anchoredPosition({-5000.3f, 77.7f});
    Step(3);
    EXPECT_EQ(*reports, 0);
    EXPECT_EQ(scroll->verticalNormalizedPosition(), 1);

    scroll->set_verticalNormalizedPosition(0.25f);
    // The position is applied at once: (1 - 0.25) * 1000 = 750. The report waits for the frame, so
    // two changes before it yield one report.
    EXPECT_EQ(offset(), 750);
    scroll->content->set_anchoredPosition({0, 10});
    EXPECT_EQ(*reports, 0);
    Step(3);
    EXPECT_EQ(*reports, 1);
    // A new content height alters the travel from 1000 to 700, which counts as a change although
    // the offset is not written.
    scroll->content->set_sizeDelta({200, 900});
    Step(3);
    EXPECT_EQ(*reports, 2);
}

TEST_F(Scrolling, AFlickCoastsToRestEvenIfThePresentPositionIsWrittenBack) {
    Swipe(kMiddle, {40, 100});
    const float released = offset();
    // Writing back the current value, as a bound scrollbar might, must not stop the coasting.
    scroll->set_verticalNormalizedPosition(scroll->verticalNormalizedPosition());
    StepSeconds(5);
    EXPECT_GT(offset(), released + 100);
    // Horizontal scrolling is off, so the 40 pixels sideways are ignored.
    EXPECT_EQ(scroll->content->anchoredPosition().x, 0);
    *reports = 0;
    Step(3);
    EXPECT_EQ(*reports, 0);
}

// Unrestricted comes last because it rests at -100; the other two return to 0, which the next
// round needs as its start.
TEST_F(Scrolling, TheEndsSpringBackStopOrGiveWay) {
    for (const auto& [movement, pulled, rest] : {std::tuple(ScrollMovement::Elastic, -43.1f, 0.0f),
                                                 {ScrollMovement::Clamped, 0, 0},
                                                 {ScrollMovement::Unrestricted, -100, -100}}) {
        scroll->movementType = movement;
        scroll->inertia = false;
        TouchDown(kMiddle);
        // The first move starts the drag and the pull is counted from there, so the second one
        // amounts to 100 pixels. Elastic movement shows 43.1 of them and Clamped none.
        TouchMove(kMiddle - Vector2(0, 20));
        TouchMove(kMiddle - Vector2(0, 120));
        EXPECT_NEAR(offset(), pulled, 0.1f);
        // Past the top the normalized position exceeds 1, for example 1.1 at an offset of -100.
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - pulled / 1000, 0.001f);
        TouchUp();
        StepSeconds(1);
        EXPECT_NEAR(offset(), rest, 0.001f);
    }
}

TEST_F(Scrolling, TheWheelMovesItWithinItsEnds) {
    InputQueue::MouseMove(kMiddle);
    InputQueue::Scroll({0, -2});
    Step();
    // Two wheel units move 80, or 40 each. Five units back would reach -120, so the offset stops
    // at 0.
    EXPECT_EQ(offset(), 80);
    InputQueue::Scroll({0, 5});
    Step();
    EXPECT_EQ(offset(), 0);
}

} // namespace
