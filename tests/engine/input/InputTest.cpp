/*
 * Raw events go into InputQueue and become visible through Input only when a frame is stepped.
 * Events that would hide one another, such as a press and a release of the same finger, are spread
 * over several frames, and the checks step frame by frame to see this. Virtual buttons and axes
 * answer at once, without a step.
 */
#include "engine/input/Input.h"
#include "engine/base/Error.h"
#include "engine/input/InputQueue.h"
#include "engine/input/VirtualInput.h"
#include "tests/support/LuaFixture.h"

namespace Engine {
namespace {

using InputTest = Testing::LuaFixture;

TEST_F(InputTest, ASwipeQuickerThanAFrameStillShowsEveryPhase) {
    InputQueue::TouchDown(3, {10, 10});
    InputQueue::TouchMove(3, {20, 10});
    InputQueue::TouchMove(3, {40, 15});
    InputQueue::TouchUp(3);
    EXPECT_EQ(Input::touchCount(), 0);

    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(10, 10));
    Step();
    // Both moves fall into one frame: from (10, 10) to (40, 15) is (30, 5).
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30, 5));
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Step();
    EXPECT_THROW(Input::GetTouch(0), Error);
}

TEST_F(InputTest, OnlyTheFirstFingerStandsInForTheMouse) {
    InputQueue::TouchDown(0, {10, 10});
    InputQueue::TouchDown(1, {90, 90});
    Step();
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // mouse() tells of the real mouse only; the finger shows through GetMouseButton and its kin.
    EXPECT_FALSE(Input::mouse().buttons[0].isHeld);

    InputQueue::TouchUp(0);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    Step();
    // The second finger is still down, yet it does not take over the button or the position.
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(10, 10));
}

TEST_F(InputTest, AClickIsSeenWhereItHappened) {
    InputQueue::MouseMove({5, 5});
    InputQueue::MouseDown(1);
    InputQueue::MouseMove({55, 5});
    InputQueue::Scroll({0, -2});
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    // The move after the press waits for the next frame, so the click keeps the place where it was
    // made.
    EXPECT_EQ(Input::mousePosition(), Vector2(5, 5));
    Step();
    // The 50 units moved come out as 5, a tenth.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 5);
    EXPECT_LT(Input::GetAxis("Mouse ScrollWheel"), 0);
    Step();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0);
    EXPECT_THROW(InputQueue::MouseDown(3), Error);
}

TEST_F(InputTest, KeysSteerUnlessTextIsBeingEntered) {
    InputQueue::KeyDown(KeyCode::A);
    InputQueue::KeyDown(KeyCode::Up);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    EXPECT_EQ(Input::GetAxis("Horizontal"), -1);
    EXPECT_EQ(Input::GetAxis("Vertical"), 1);

    // A second press without a release is a repeat: it gives no new GetKeyDown but still counts as
    // a keystroke.
    InputQueue::KeyDown(KeyCode::A);
    Input::set_isEnteringText(true);
    Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::A)) << "a repeat";
    EXPECT_EQ(Input::keystrokes().size(), 1u);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
}

TEST_F(InputTest, LosingTheFocusReleasesEvenWhatWasJustPressed) {
    InputQueue::TouchDown(0, {1, 1});
    InputQueue::KeyDown(KeyCode::W);
    InputQueue::ReleaseAll();
    Step();
    EXPECT_TRUE(Input::anyKey());
    Step();
    // The release waits a frame behind the press, and the touch ends as Canceled, not Ended.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputTest, ScriptsInjectTouchesAndText) {
    // The yield lets a frame pass, without which the queued events would not be visible yet.
    PlayLua(R"(
        local Engine = Host.Engine
        Engine.InputQueue.TouchDown(2, Engine.Vector2(7, 8))
        Engine.InputQueue.EnterText("你好")
        coroutine.yield()
        local touch = Engine.Input.GetTouch(0)
        assert(touch.fingerId == 2 and touch.phase == Engine.TouchPhase.Began and touch.position.y == 8)
        assert(Engine.Input.typedText == "你好" and Engine.KeyCode.LeftControl == 306)
    )");
}

TEST_F(InputTest, VirtualButtonsDriveAxesThatReadZeroWhenUnregistered) {
    EXPECT_EQ(VirtualInput::GetAxis("VectorZ"), 0);
    const auto button = New<VirtualButton>("Rise", "VectorZ", 2.0f);
    VirtualInput::RegisterButton(button);
    button->Press();
    EXPECT_TRUE(VirtualInput::GetButton("Rise"));
    EXPECT_EQ(VirtualInput::GetAxis("VectorZ"), 2);
    button->Release();
    EXPECT_EQ(VirtualInput::GetAxis("VectorZ"), 0);

    const auto axis = VirtualInput::FindAxis("VectorZ");
    VirtualInput::RemoveAxis("VectorZ");
    // The removed axis still exists through this reference, but its value no longer reaches
    // GetAxis.
    axis->value = 1;
    EXPECT_EQ(VirtualInput::GetAxis("VectorZ"), 0);
}

} // namespace
} // namespace Engine
