#pragma once

#include "engine/scene/Behaviour.h"

namespace Engine {
class Camera;
class Image;
} // namespace Engine

/// The splash of builds with the publisher SDK: the configuration's start images, two seconds each, on a camera and a
/// canvas of its own. An image that cannot be read is skipped.
class LauncherJugglery : public Engine::Behaviour {
public:
    /// Raised when the images have been shown; with no images, inside Open.
    static Engine::Event<void()>& ContinueFun();

    static void Open();
    /// Removes the splash, if there is one, and clears ContinueFun.
    static void Destroy();

    void StartJugglery();
    /// An invisible image that fills the canvas.
    Ref<Engine::Image> CreateImage(const std::string& ObjName);

private:
    void OnDestroy() override;

    Engine::Routine StartLogin();
    Engine::Routine StartSplashscreen(std::vector<std::string> imgs);
    Engine::Routine ShowSceenImg(std::vector<std::string> imgs);

    Ref<Engine::Image> m_image;
    /// Over `m_image`, with the picture before.
    Ref<Engine::Image> m_imagePre;
    Ref<Engine::Camera> m_camera;
};
