/*
 * SDL events are pushed into the queue by hand, a frame is stepped, and Input is asked what
 * arrived. Positions change on the way from SDL's top-left origin to a bottom-left one, which the
 * expected numbers show.
 */
#include "engine/input/Input.h"
#include "tests/support/RenderFixture.h"

#include <SDL2/SDL.h>

namespace Engine {
namespace {

using WindowInputTest = Testing::RenderFixture;

void Push(SDL_Event event) {
    ASSERT_EQ(SDL_PushEvent(&event), 1);
}

void PushFinger(Uint32 type, SDL_FingerID id, float x, float y) {
    Push({.tfinger = {.type = type, .touchId = 1, .fingerId = id, .x = x, .y = y}});
}

TEST_F(WindowInputTest, FingersGetSmallIdsAndScreenPositions) {
    PushFinger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f);
    PushFinger(SDL_FINGERDOWN, 77, 0.5f, 1);
    // SDL also reports touches as mouse events with this id; they must not count as a mouse.
    Push({.button = {.type = SDL_MOUSEBUTTONDOWN, .which = SDL_TOUCH_MOUSEID, .button = SDL_BUTTON_LEFT}});
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    // A quarter of 1280 is 320; a quarter down from the top of 720 leaves 540 from the bottom.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(320, 540));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_FALSE(Input::mouse().isPresent);

    PushFinger(SDL_FINGERUP, 9001, 0.25f, 0.25f);
    PushFinger(SDL_FINGERDOWN, 5, 0, 0);
    Step(2);
    ASSERT_EQ(Input::touchCount(), 2);
    // The lifted finger's id 0 is free again and goes to the new finger, which is listed after
    // finger 1.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
}

TEST_F(WindowInputTest, MouseKeysAndTextArrive) {
    Input::set_isEnteringText(true);
    Step();
    Push({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_RIGHT, .x = 10, .y = 20}});
    Push({.key = {.type = SDL_KEYDOWN, .keysym = {.sym = SDLK_LCTRL}}});
    Push({.key = {.type = SDL_KEYDOWN, .keysym = {.sym = SDLK_F3}}});
    SDL_Event typed{.text = {.type = SDL_TEXTINPUT}};
    std::strcpy(typed.text.text, "好");
    Push(typed);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::mousePosition(), Vector2(10, 700));
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftControl) && Input::GetKeyDown(KeyCode::F3));
    EXPECT_EQ(Input::typedText(), "好");
}

} // namespace
} // namespace Engine
