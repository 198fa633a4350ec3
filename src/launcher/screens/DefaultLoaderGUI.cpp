#include "launcher/screens/DefaultLoaderGUI.h"

#include "core/EngineExtension.h"
#include "core/TimerManager.h"
#include "core/XConfig.h"
#include "core/XFileUtility.h"
#include "core/XLogger.h"
#include "engine/base/Strings.h"
#include "engine/content/Archive.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Frame.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "launcher/screens/ScreenTemplate.h"
#include "render/camera/CameraOverrides.h"
#include "ui/images/XImageAdapt.h"

using namespace Engine;

namespace {

constexpr const char* kArchiveName = "load_background";
/// Out of the sight of every other camera.
constexpr Vector3 kPlace(-5000, -5000, -5000);
constexpr Vector2 kPictureSize(1280, 720);
constexpr Vector2 kUsualCareerTitlePosition(17, -69);
constexpr Color color_alpha(1, 1, 1, 0);
constexpr float kFadeInSeconds = 1;
constexpr float kSecondsPerStartPicture = 1;
constexpr float kSecondsPerGroupPicture = 2;

GameStatic<Ref<DefaultLoaderGUI>> s_Screen;

const ShutdownTask s_Reset(ShutdownStage::Game, [] {
    DefaultLoaderGUI::s_AssetName = kArchiveName;
    DefaultLoaderGUI::isShowSplash = true;
    DefaultLoaderGUI::isEnterGame = false;
});

void Write(const Ref<Text>& widget, const std::string& text) {
    if (widget) widget->set_text(text);
}

void AnchorAt(Transform& rect, Vector2 point) {
    rect.AddRect();
    rect.set_anchorMin(point);
    rect.set_anchorMax(point);
    rect.set_pivot(point);
}

/// Shows the image with that sprite, or hides it for none. Says whether it is shown.
bool ShowOrHide(const Ref<Image>& image, const Ref<Sprite>& sprite) {
    EngineExtension::SetActive(image, bool(sprite));
    if (!image || !sprite) return false;
    image->set_sprite(sprite);
    return true;
}

void ShowAtOnce(const Ref<Image>& image, const Ref<Sprite>& picture) {
    if (!ShowOrHide(image, picture)) return;
    Tweens::Kill(image);
    image->set_color(Color::white());
}

void FadeIn(const Ref<Image>& image, const Ref<Sprite>& picture) {
    if (!ShowOrHide(image, picture)) return;
    Tweens::Kill(image);
    image->set_color(color_alpha);
    TweenShortcuts::TweenAlpha(*image, 1, kFadeInSeconds);
}

} // namespace

std::string DefaultLoaderGUI::s_AssetName = kArchiveName;
bool DefaultLoaderGUI::isShowSplash = true;
bool DefaultLoaderGUI::isEnterGame = false;

Ref<DefaultLoaderGUI> DefaultLoaderGUI::s_DefaultLoaderGUI() {
    if (!*s_Screen) {
        const Ref<SceneObject> object = SceneObject::Create("DefaultLoaderGUI");
        object->KeepAcrossScenes();
        if (const Ref<SceneObject> launcher = SceneObject::Find("rudar"))
            object->transform()->SetParent(launcher->transform());
        object->transform()->set_localPosition(kPlace);
        *s_Screen = object->AddComponent<DefaultLoaderGUI>();
    }
    return *s_Screen;
}

void DefaultLoaderGUI::set_s_DefaultLoaderGUI(const Ref<DefaultLoaderGUI>& screen) {
    *s_Screen = screen;
}

void DefaultLoaderGUI::Open(const Action&) {
    s_DefaultLoaderGUI()->_Open();
}

void DefaultLoaderGUI::Close() {
    if (*s_Screen) (*s_Screen)->_Close();
}

void DefaultLoaderGUI::SetProgress(float value, float seconds) {
    s_DefaultLoaderGUI()->_SetProgress(value, seconds);
}

void DefaultLoaderGUI::SetDescText(const std::string& text) {
    Write(s_DefaultLoaderGUI()->descText(), text);
}

void DefaultLoaderGUI::SetContenText(const std::string& text) {
    Write(s_DefaultLoaderGUI()->contentText(), text);
}

void DefaultLoaderGUI::SetVerText(const std::string& text) {
    Write(s_DefaultLoaderGUI()->verText(), text);
}

void DefaultLoaderGUI::SetText(const std::string& path, const std::string& text) {
    Write(EngineExtension::FindComponent<Text>(s_DefaultLoaderGUI()->instanceTransform(), path), text);
}

void DefaultLoaderGUI::SetImgBg(const std::string& name, const std::string& tran, const Action& callback) {
    s_DefaultLoaderGUI()->LoadImg(name, tran, callback);
}

void DefaultLoaderGUI::SetImgBgGroup(const std::vector<std::string>& names, const Action& callback) {
    s_DefaultLoaderGUI()->LoadImgGroup(names, callback);
}

void DefaultLoaderGUI::_Open() {
    if (!m_View.object) Load();
}

void DefaultLoaderGUI::_Close() {
    if (m_View.object == nullptr) return;
    const View view = std::exchange(m_View, {});
    for (const Ref<Object>& animated : std::initializer_list<Ref<Object>>{view.image, view.image2, view.progressSlider})
        if (animated) Tweens::Kill(animated);
    StopAllRoutines();
    TimerManager::DelTimer(std::exchange(m_timerId, -1));
    m_playIndex = -1;
    m_UsesDefaultPictures = false;
    m_OnComplete = nullptr;

    m_Pictures->Release();
    view.object->DestroyImmediate();
    if (const Ref<Archive> archive = std::exchange(m_AssetBundle, nullptr)) archive->Unload(true);
    for (const Ref<Sprite>& picture : std::exchange(m_StreamingImgs, {})) picture->texture()->Destroy();
}

void DefaultLoaderGUI::_SetProgress(float value, float seconds) {
    const Ref<Slider> slider = m_View.progressSlider;
    if (!slider) return;
    if (std::isnan(value)) value = 0;
    Tweens::Kill(slider);
    if (seconds > 0)
        TweenShortcuts::TweenValue(*slider, value, seconds);
    else
        slider->set_value(value);
    Write(m_View.progressText, Format("{0}/100", Math::ToInt(std::min(value, 1.f) * 100)));
}

void DefaultLoaderGUI::Load() {
    const ScreenTemplate loaded = ScreenTemplate::Load("DefaultLoaderGUI", s_AssetName, "StartLoading.prefab");
    m_AssetBundle = loaded.archive;
    m_View.object = loaded.source->Instantiate(transform());
    InitUI();
    ShowSlotPictures();

    _SetProgress(0, 0);
    EngineExtension::SetActive(m_View.progressSlider, true);
    for (const Ref<Text>& text : {m_View.progressText, m_View.descText, m_View.contentText})
        EngineExtension::SetActive(text, true);

    const Ref<XConfig> config = XConfig::defaultConfig();
    if (isEnterGame && !m_Pictures->group().empty())
        TestPlay(kSecondsPerGroupPicture);
    else if (!isEnterGame && config)
        StartRoutine(AgentLoadUI(config->startLoadImgs()));
}

void DefaultLoaderGUI::InitUI() {
    const Ref<Transform> root = instanceTransform();
    m_View.progressSlider = EngineExtension::FindComponent<Slider>(root, "Canvas/Slider");
    m_View.progressText = EngineExtension::FindComponent<Text>(root, "Canvas/progressText");
    m_View.contentText = EngineExtension::FindComponent<Text>(root, "Canvas/Text");
    m_View.verText = EngineExtension::FindComponent<Text>(root, "Canvas/Text_ver");
    m_View.descText = EngineExtension::FindComponent<Text>(root, "Canvas/descText");
    m_View.image = EngineExtension::FindComponent<Image>(root, "Canvas/Image_bg1");
    m_View.image2 = EngineExtension::FindComponent<Image>(root, "Canvas/Image_bg2");
    m_View.imageTitle = EngineExtension::FindComponent<Image>(root, "Canvas/Image_bg1_title");
    m_View.imageTitle2 = EngineExtension::FindComponent<Image>(root, "Canvas/Image_bg2_title");
    PlaceImages();
    InitCameras();
}

void DefaultLoaderGUI::PlaceImages() {
    if (m_View.image2) {
        const Ref<Transform> rect = m_View.image2->transform();
        AnchorAt(*rect, {0.5f, 0.5f});
        rect->set_sizeDelta(kPictureSize);
        rect->set_localPosition(Vector3::zero());
        rect->set_localRotation(Quaternion::identity());
        rect->set_localScale(Vector3::one());
    }
    for (const Ref<Image>& image : {m_View.image, m_View.image2})
        if (image) image->GetOrAddComponent<XImageAdapt>()->specialScale = true;
    if (m_View.imageTitle) {
        const float scale = float(Screen::height()) / float(Screen::width()) / (kPictureSize.y / kPictureSize.x);
        m_View.imageTitle->transform()->set_localScale(Vector3::one() * scale);
    }
    if (m_View.imageTitle2) {
        AnchorAt(*m_View.imageTitle2->transform(), {0.5f, 0});
        m_View.imageTitle2->transform()->set_anchoredPosition({0, 95});
    }
}

void DefaultLoaderGUI::InitCameras() {
    m_View.camera = m_View.object->GetComponentInChildren<Camera>();
    if (m_View.camera) m_View.camera->depth = 99;
    if (const auto backdrop = EngineExtension::FindComponent<Camera>(instanceTransform(), "ui_jiazaiye_stand/Camera")) {
        backdrop->depth = 98;
        backdrop->GetOrAddComponent<CameraNotFog>();
    }
}

void DefaultLoaderGUI::ShowSlotPictures() {
    using enum LoadingPictures::Slot;
    const auto picture = [&](auto slot) { return m_UsesDefaultPictures ? nullptr : m_Pictures->Show(slot); };
    if (const Ref<Sprite> background = picture(Background)) ShowOrHide(m_View.image, background);
    ShowOrHide(m_View.imageTitle, picture(Title));
    if (ShowOrHide(m_View.imageTitle2, picture(CenterTitle))) m_View.imageTitle2->SetNativeSize();
    if (ShowOrHide(m_View.image2, picture(CareerTitle))) {
        if (!m_Tran.empty()) SetImgTran(m_Tran);
        m_View.image2->SetNativeSize();
    }
}

void DefaultLoaderGUI::SetImgTran(const std::string& tran) {
    const std::vector<std::string> parts = Strings::Split(tran, ',');
    const std::optional<float> x = Strings::TryParseFloat(parts[0]);
    const std::optional<float> y = parts.size() > 1 ? Strings::TryParseFloat(parts[1]) : std::nullopt;
    m_View.image2->transform()->set_anchoredPosition(x && y ? Vector2(*x, *y) : kUsualCareerTitlePosition);
}

void DefaultLoaderGUI::LoadImg(const std::string& name, const std::string& tran, const Action& callback) {
    m_OnComplete = callback;
    m_UsesDefaultPictures = name.empty() || name == "default";
    if (m_UsesDefaultPictures) return SetSpriteComplete();
    if (!tran.empty()) m_Tran = tran;
    EngineExtension::SetActive(m_View.image2, false);
    StartRoutine(LoadAsync(name));
}

void DefaultLoaderGUI::LoadImgGroup(const std::vector<std::string>& names, const Action& callback) {
    m_Pictures->ClearGroup();
    m_OnComplete = callback;
    StartRoutine(LoadGroupAsync(names));
}

Routine DefaultLoaderGUI::LoadAsync(std::string name) {
    co_await m_Pictures->LoadSlots(name);
    SetSpriteComplete();
}

Routine DefaultLoaderGUI::LoadGroupAsync(std::vector<std::string> names) {
    co_await m_Pictures->LoadGroup(names);
    SetSpriteComplete();
}

void DefaultLoaderGUI::SetSpriteComplete() {
    std::exchange(m_OnComplete, nullptr)();
}

void DefaultLoaderGUI::TestPlay(float interval) {
    // Left on top, the second layer would hide the last picture of each round.
    if (m_View.image && m_View.image2) {
        const Ref<Transform> second = m_View.image2->transform();
        second->SetSiblingIndex(std::min(second->GetSiblingIndex(), m_View.image->transform()->GetSiblingIndex()));
    }
    TestPlayEx();
    m_timerId = TimerManager::AddTimer({this, &DefaultLoaderGUI::TestPlayEx}, interval, 0);
}

void DefaultLoaderGUI::TestPlayEx() {
    const int count = int(m_Pictures->group().size());
    if (count == 0) return;
    m_playIndex = m_playIndex + 1 < count ? m_playIndex + 1 : 0;
    const Ref<Sprite> picture = m_Pictures->group()[m_playIndex];
    m_playIndex == 0 ? ShowAtOnce(m_View.image, picture) : FadeIn(m_View.image, picture);
    if (m_playIndex < count - 1) ShowAtOnce(m_View.image2, picture);
}

Routine DefaultLoaderGUI::AgentLoadUI(std::vector<std::string> pictures) {
    for (size_t index = 0; index < pictures.size(); ++index) {
        XLogger::INFO_Format("AgentLoadUI {0}", pictures[index]);
        std::string error;
        const Ref<Sprite> picture = XFileUtility::ReadStreamingImgEx(pictures[index], error);
        if (!picture) continue;
        m_StreamingImgs.push_back(picture);
        XLogger::INFO_Format("OnSwithUI {0}", pictures[index]);
        OnSwithUI(picture, index == 0);
        if (index + 1 == pictures.size()) break;
        co_await Seconds(kSecondsPerStartPicture);
        ShowAtOnce(m_View.image2, picture);
    }
}

void DefaultLoaderGUI::OnSwithUI(const Ref<Sprite>& picture, bool isFirst) {
    if (m_View.image2) {
        m_View.image2->set_color(color_alpha);
        m_View.image2->sceneObject()->SetActive(true);
    }
    isFirst ? ShowAtOnce(m_View.image, picture) : FadeIn(m_View.image, picture);
}
