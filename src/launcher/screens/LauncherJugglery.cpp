#include "launcher/screens/LauncherJugglery.h"

#include "core/EngineExtension.h"
#include "core/XConfig.h"
#include "core/XFileUtility.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Frame.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/graphics/Image.h"

using namespace Engine;

namespace {

constexpr Color color_1(1, 1, 1, 0);
constexpr float kSecondsPerImage = 2;
constexpr float kFadeOutSeconds = 0.1f;
constexpr float kFadeInSeconds = 0.5f;

struct Statics {
    Ref<LauncherJugglery> m_Jugglery;
    Event<void()> continueFun;
};

GameStatic<Statics> s_Statics;

} // namespace

Event<void()>& LauncherJugglery::ContinueFun() {
    return s_Statics->continueFun;
}

void LauncherJugglery::Open() {
    const auto splash = SceneObject::Create("ScreenImage")->AddComponent<LauncherJugglery>();
    s_Statics->m_Jugglery = splash;
    splash->transform()->set_localPosition({-5000, -5000, -5000});
    splash->StartJugglery();
}

void LauncherJugglery::Destroy() {
    if (const auto splash = std::exchange(s_Statics->m_Jugglery, nullptr)) splash->sceneObject()->Destroy();
    ContinueFun().Clear();
}

void LauncherJugglery::StartJugglery() {
    StartRoutine(StartLogin());
}

Routine LauncherJugglery::StartLogin() {
    const std::vector<std::string> imgs = XConfig::defaultConfig()->startScreenImgs();
    if (!imgs.empty()) co_await StartSplashscreen(imgs);
    ContinueFun()();
}

Routine LauncherJugglery::StartSplashscreen(std::vector<std::string> imgs) {
    m_camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    EngineExtension::SetMask(m_camera, {"UI"});
    m_camera->clearFlags = CameraClearFlags::SolidColor;
    m_camera->backgroundColor = Color::black();

    EngineExtension::AddCanvas(sceneObject(), 0);
    GetComponent<Canvas>()->set_renderMode(CanvasMode::Camera);
    GetComponent<Canvas>()->set_worldCamera(m_camera);
    m_image = CreateImage("Image1");
    m_imagePre = CreateImage("Image2");
    EngineExtension::SetLayer(transform(), "UI", true);
    co_await ShowSceenImg(imgs);
}

Ref<Image> LauncherJugglery::CreateImage(const std::string& ObjName) {
    const auto image = SceneObject::Create(ObjName)->AddComponent<Image>();
    image->set_color(color_1);
    const Ref<Transform> rect = image->transform();
    EngineExtension::SetParentOEx(rect, transform());
    rect->set_anchorMin(Vector2::zero());
    rect->set_anchorMax(Vector2::one());
    rect->set_sizeDelta(Vector2::zero());
    rect->set_anchoredPosition(Vector2::zero());
    return image;
}

Routine LauncherJugglery::ShowSceenImg(std::vector<std::string> imgs) {
    for (size_t index = 0; index < imgs.size(); ++index) {
        std::string error;
        const Ref<Sprite> sprite = XFileUtility::ReadStreamingImgEx(imgs[index], error);
        if (!error.empty()) continue;
        m_image->set_sprite(sprite);
        m_image->set_color(index == 0 ? Color::white() : color_1);
        if (index > 0) {
            TweenShortcuts::TweenAlpha(*m_imagePre, 0, kFadeOutSeconds);
            TweenShortcuts::TweenAlpha(*m_image, 1, kFadeInSeconds);
        }
        co_await Seconds(kSecondsPerImage);
        m_imagePre->set_sprite(sprite);
        m_imagePre->set_color(Color::white());
    }
}

void LauncherJugglery::OnDestroy() {
    for (const Ref<Image>& image : {m_image, m_imagePre})
        if (image) Tweens::Kill(image);
    m_image = m_imagePre = nullptr;
    if (const Ref<Camera> camera = std::exchange(m_camera, nullptr)) camera->sceneObject()->DestroyImmediate();
}
