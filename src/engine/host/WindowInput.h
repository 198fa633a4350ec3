#pragma once

#include "engine/base/Markers.h"

#include <cstdint>
#include <optional>
#include <vector>

union SDL_Event;

namespace Engine {

class Window;

/// Turns the window's events into those of `InputQueue`.
class HOST_ONLY WindowInput {
public:
    /// Ignores events that are not input.
    void Handle(const SDL_Event& event, const Window& window);
    /// Turns the input method or on-screen keyboard on exactly while a text is being edited.
    void FollowTextEntry();

private:
    void HandleFinger(const SDL_Event& event);

    /// The system's ids of the fingers that are down; the index is the finger id that scripts see.
    std::vector<std::optional<int64_t>> m_Fingers;
};

} // namespace Engine
