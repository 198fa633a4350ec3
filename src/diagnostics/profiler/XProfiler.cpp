/*
 * Runs the profiler overlay from copies of three client templates: a touch button, the overlay and
 * the download details. Each copy is made on first need and kept in a member; the button and the
 * overlay are then only switched active or inactive. Taps on the button are counted until the
 * overlay opens and the button hides, and the close button or Escape reverses that. m_IsShow
 * records whether the overlay is open, so every path that opens or closes it goes through Show.
 */
#include "diagnostics/profiler/XProfiler.h"

#include "core/EngineExtension.h"
#include "diagnostics/profiler/XProfilerLoggerPage.h"
#include "engine/content/BuiltinResources.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/Profiler.h"
#include "ui/UIExtension.h"
#include "ui/controls/XButton.h"

#include <optional>

using namespace Engine;

namespace {

constexpr const char* kTouchTemplate = "MobileTouch";
constexpr const char* kOverlayTemplate = "XProfiler";
constexpr const char* kDownloadTemplate = "DownloadDetails";
constexpr const char* kTouchButtonPath = "Canvas/Root/Button";
constexpr const char* kCloseButtonPath = "Canvas/Root/ListView/closeBtn";

// Empty until the first read or set. A value set before the first read therefore wins, and the
// screen is then not measured.
GameStatic<std::optional<Vector2>> s_Resolution;

/// A copy of the client's own template that survives scene loads; none, with a warning, without the template.
Ref<SceneObject> MakeLasting(const char* name) {
    const Ref<SceneObject> source = BuiltinResources::Load<SceneObject>(name);
    if (!source) {
        Log::Warning("XProfiler: the client has no template \"{0}\"", name);
        return nullptr;
    }
    const Ref<SceneObject> made = source->Instantiate();
    made->KeepAcrossScenes();
    return made;
}

} // namespace

void XProfiler::ActivedProfiler(bool value) {
    Ref<XProfiler> profiler;
    const std::vector<Ref<XProfiler>> present = SceneObject::FindComponents<XProfiler>();
    if (!present.empty()) profiler = present.front();
    if (!profiler) {
        const Ref<SceneObject> holder = SceneObject::Create("XProfiler");
        holder->KeepAcrossScenes();
        profiler = holder->AddComponent<XProfiler>();
    }
    // Applied to a found and a new profiler alike, so a call with false and none present still
    // makes one and then switches it off.
    profiler->EnabledProfiler(value);
}

Vector2 XProfiler::resolution() {
    std::optional<Vector2>& taken = *s_Resolution;
    if (!taken) taken = Vector2(float(Screen::width()), float(Screen::height()));
    return *taken;
}

void XProfiler::set_resolution(Vector2 value) {
    *s_Resolution = value;
}

void XProfiler::ActivedProfilingSdk() {
    const Ref<SceneObject> sdk = SceneObject::Create("ProfilingSdk");
    sdk->KeepAcrossScenes();
    sdk->AddComponent<ProfilingRecorder>();
}

void XProfiler::OnCreate() {
    // Called for its side effect: it stores the current screen size before anything changes it.
    resolution();
    XProfilerLoggerPage::EnableLogger();
    EnabledProfiler(true);
}

void XProfiler::EnabledProfiler(bool value) {
    m_IsEnabled = value;
    // The click handler is added only together with a new copy, so switching on repeatedly doesn't
    // count one tap twice. Without the template the member stays null and the next switch-on tries
    // again.
    if (!m_TouchSceneObject && value) {
        m_TouchSceneObject = MakeLasting(kTouchTemplate);
        if (m_TouchSceneObject)
            if (const Ref<Button> button =
                    EngineExtension::FindComponent<Button>(m_TouchSceneObject->transform(), kTouchButtonPath))
                button->onClick.Add(this, &XProfiler::OnTouchClick);
    }
    ShowTouchButton(value);
    if (!value) XProfilerLoggerPage::DisabledLogger();
}

void XProfiler::OnTouchClick() {
    // With a threshold of 5, taps 1 to 4 return below and the fifth opens the overlay and resets
    // the count to 0.
    if (!m_IsShow) ++m_ClickTouchCount;
    if (m_ClickTouchCount < m_ShowViewCount) return;
    Show();
    ShowDownloadDetails();
    m_ClickTouchCount = 0;
    ShowTouchButton(false);
}

void XProfiler::Show() {
    if (!m_UISceneObject) {
        m_UISceneObject = MakeLasting(kOverlayTemplate);
        if (!m_UISceneObject) return;
        if (const Ref<XGUI::XButton> close =
                EngineExtension::FindComponent<XGUI::XButton>(m_UISceneObject->transform(), kCloseButtonPath))
            UIExtension::AddClickEvent(close, Callback<void()>(this, &XProfiler::OnCloseClick));
    }
    // A toggle, reached only once the overlay exists; a missing template returns earlier and
    // leaves the flag unchanged.
    m_IsShow = !m_IsShow;
    m_UISceneObject->SetActive(m_IsShow);
}

void XProfiler::OnCloseClick() {
    Show();
    ShowTouchButton(true);
}

void XProfiler::ShowDownloadDetails() {
    if (!m_DownloadDetailsGO) m_DownloadDetailsGO = MakeLasting(kDownloadTemplate);
}

void XProfiler::ShowView() {
    Show();
    ShowDownloadDetails();
}

void XProfiler::OnUpdate() {
    if (!Input::GetKeyDown(KeyCode::Escape)) return;
    if (m_IsShow) {
        Show();
        ShowDownloadDetails();
    }
    // Tested after Show has flipped m_IsShow, so the Escape press that closes the overlay also
    // brings the button back, unless the profiler is off.
    if (m_IsEnabled && !m_IsShow) ShowTouchButton(true);
}

void XProfiler::ShowTouchButton(bool shown) const {
    if (m_TouchSceneObject) m_TouchSceneObject->SetActive(shown);
}
