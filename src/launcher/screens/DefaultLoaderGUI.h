#pragma once

#include "engine/scene/Behaviour.h"
#include "launcher/screens/LoadingPictures.h"

namespace Engine {
class Archive;
class Camera;
class Image;
class Slider;
class Text;
} // namespace Engine

/// The loading screen: pictures, a bar with its counter, and three texts. The launcher and the content update drive it
/// first, the scripts later around their own loading. There is one; while it is closed the setters do nothing.
class DefaultLoaderGUI : public Engine::Behaviour {
public:
    using Action = Engine::Callback<void()>;

    /// The file name of the template's archive; see ScreenTemplate.
    static std::string s_AssetName;
    /// For the scripts' own use.
    static bool isShowSplash;
    /// Until this is set the screen opens with the configuration's pictures, afterwards with those of the scripts.
    static bool isEnterGame;
    /// Made on first use.
    static Ref<DefaultLoaderGUI> s_DefaultLoaderGUI();
    static void set_s_DefaultLoaderGUI(const Ref<DefaultLoaderGUI>& screen);

    /// Does nothing while the screen is shown. The action is never called.
    static void Open(const Action& initAction = nullptr);
    static void Close();

    /// Moves the bar, which is full at 1, to `value` over that many seconds. The counter follows at once.
    static void SetProgress(float value, float seconds);
    static void SetDescText(const std::string& text);
    static void SetContenText(const std::string& text);
    static void SetVerText(const std::string& text);
    /// Sets the text at that path of the template, if there is one.
    static void SetText(const std::string& path, const std::string& text);

    /// Loads NAME.png and, where they exist, NAME_title.png, NAME_careertitle.png and NAME_centertitle.png, for the
    /// next Open. `tran` is "x,y" of the career title. An empty name or "default" stands for the template's own look.
    static void SetImgBg(const std::string& name, const std::string& tran, const Action& callback = nullptr);
    /// Loads NAME.png of each, for the next Open to show in turn.
    static void SetImgBgGroup(const std::vector<std::string>& names, const Action& callback = nullptr);

    /// None while the screen is closed.
    Ref<Engine::SceneObject> instanceObject() const { return m_View.object; }
    Ref<Engine::Transform> instanceTransform() const { return m_View.object ? m_View.object->transform() : nullptr; }
    Ref<Engine::Slider> progressSlider() const { return m_View.progressSlider; }
    Ref<Engine::Text> progressText() const { return m_View.progressText; }
    Ref<Engine::Text> contentText() const { return m_View.contentText; }
    Ref<Engine::Text> verText() const { return m_View.verText; }
    Ref<Engine::Text> descText() const { return m_View.descText; }
    Ref<Engine::Camera> loaderCamera() const { return m_View.camera; }

private:
    /// The template's copy and its parts, any of which a template may lack.
    struct View {
        Ref<Engine::SceneObject> object;
        Ref<Engine::Slider> progressSlider;
        Ref<Engine::Text> progressText;
        Ref<Engine::Text> contentText;
        Ref<Engine::Text> verText;
        Ref<Engine::Text> descText;
        Ref<Engine::Camera> camera;
        Ref<Engine::Image> image;
        /// Keeps the last picture up while the next fades in; it is also the career title.
        Ref<Engine::Image> image2;
        Ref<Engine::Image> imageTitle;
        Ref<Engine::Image> imageTitle2;
    };

    void _Open();
    void _Close();
    void _SetProgress(float value, float seconds);

    void Load();
    void InitUI();
    void PlaceImages();
    void InitCameras();
    void ShowSlotPictures();
    void SetImgTran(const std::string& tran);

    void LoadImg(const std::string& name, const std::string& tran, const Action& callback);
    void LoadImgGroup(const std::vector<std::string>& names, const Action& callback);
    Engine::Routine LoadAsync(std::string name);
    Engine::Routine LoadGroupAsync(std::vector<std::string> names);
    void SetSpriteComplete();

    void TestPlay(float interval);
    void TestPlayEx();
    Engine::Routine AgentLoadUI(std::vector<std::string> pictures);
    void OnSwithUI(const Ref<Engine::Sprite>& picture, bool isFirst);

    View m_View;
    Ref<Engine::Archive> m_AssetBundle;
    Ref<LoadingPictures> m_Pictures = New<LoadingPictures>();
    /// Whether the last SetImgBg asked for the template's own look.
    bool m_UsesDefaultPictures = false;
    std::string m_Tran;
    Action m_OnComplete;
    /// The configuration's pictures that have been read.
    std::vector<Ref<Engine::Sprite>> m_StreamingImgs;
    int m_timerId = -1;
    int m_playIndex = -1;
};
