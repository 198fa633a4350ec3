#pragma once

#include "engine/scene/Behaviour.h"

#include <optional>

namespace Engine {
class Image;
class Texture2D;
} // namespace Engine

/// Shows a picture file from anywhere on the device, such as a photo. Failures are only logged.
class XLoadExImage : public Engine::Behaviour {
public:
    using LoadComplete = Engine::Callback<void(Ref<Engine::Texture2D> texture)>;

    LoadComplete loadComplete;
    STORED Ref<Engine::Image> loadImage;

    /// Takes an absolute path, and abandons an earlier load.
    void StartLoadImage(const std::optional<std::string>& imagePath);

private:
    Engine::Routine LoadImage(std::string imagePath);
};
