#pragma once

#include "engine/base/Vector2.h"
#include "engine/scene/Behaviour.h"

/// The entry to the profiler overlay. It puts a small touch button over the game; five taps on it open the overlay, a
/// menu of pages, together with the download details. The instances it makes survive scene loads and stay for the run.
/// Making it starts the log capture, which keeps what is logged before the log page first opens.
class XProfiler : public Engine::Behaviour {
public:
    /// Switches the first active profiler of the loaded scenes on or off, and makes one, on an object of its own that
    /// survives scene loads, when there is none.
    static void ActivedProfiler(bool value);
    /// The screen's size in pixels when the class was first used, unless a script set another; the debug page's
    /// resolution editor scales from it.
    static Engine::Vector2 resolution();
    static void set_resolution(Engine::Vector2 value);
    /// Starts recording the engine's profiling figures, on a new object "ProfilingSdk".
    static void ActivedProfilingSdk();
    /// Does nothing: the recordings stay under the storage folder.
    static void ActivedProfilingSdkUploader() {}

    /// Shows or hides the touch button. Switching off also stops the log capture, which only a new profiler starts
    /// again, and leaves an open overlay open.
    void EnabledProfiler(bool value);
    /// Opens the overlay, or closes it when it is open.
    void Show();
    /// Makes the download details once.
    void ShowDownloadDetails();
    void ShowView();

    bool isEnabled() const { return m_IsEnabled; }
    bool isShow() const { return m_IsShow; }

private:
    static constexpr int kShowViewCount = 5;

    void OnCreate() override;
    void OnUpdate() override;
    void OnTouchClick();
    void OnCloseClick();
    void ShowTouchButton(bool shown) const;

    bool m_IsEnabled = true;
    Ref<Engine::SceneObject> m_UISceneObject;
    Ref<Engine::SceneObject> m_DownloadDetailsGO;
    Ref<Engine::SceneObject> m_TouchSceneObject;
    bool m_IsShow = false;
    int m_ClickTouchCount = 0;
    int m_ShowViewCount = kShowViewCount;
};
