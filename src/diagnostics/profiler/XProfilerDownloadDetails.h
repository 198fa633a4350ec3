#pragma once

#include "engine/base/List.h"
#include "engine/base/Rect.h"
#include "engine/immediate/GUIStyle.h"
#include "engine/scene/Behaviour.h"
#include "ui/lists/ListViewCore.h"

#include <array>
#include <optional>

namespace Engine {
class CanvasGroup;
class Image;
class PointerEvent;
class Text;
class Toggle;
} // namespace Engine
namespace XGUI {
class XListView;
}
class XProfilerDragButton;

/// The profiler's second overlay: a draggable handle that shows the download throughput, and a details panel that a
/// click on the handle opens and closes. Six views, chosen by toggles, show the downloads in progress (0), failed (1),
/// aborted (2) and completed (3), the background download groups (4), and the asset and bundle loads in flight (5).
/// Views 0 and 5 are drawn each frame by the immediate-mode layer inside `listTs`; the others are lists. Nothing here
/// changes the asset system except the slow-loading test switch.
class XProfilerDownloadDetails : public Engine::Behaviour {
public:
    /// Set in the template.
    STORED Ref<Engine::Text> btnLabel;
    STORED Ref<Engine::Text> btnLabel2;
    STORED Ref<Engine::Transform> root;
    STORED Ref<XProfilerDragButton> drag;
    STORED Ref<Engine::Transform> listTs;
    STORED Ref<Engine::CanvasGroup> toggleGroup;
    STORED Ref<Engine::CanvasGroup> listGroup;
    /// The keys of views 1 to 3; rows have a child "Text".
    STORED Ref<XGUI::XListView> detailsList;
    STORED Ref<XGUI::XListView> downGroupList;
    /// Toggle i selects view i.
    STORED std::vector<Ref<Engine::Toggle>> toggles;
    /// Optional.
    STORED Ref<Engine::Toggle> testLoadToggle;
    STORED Ref<Engine::Image> unState;
    STORED Ref<Engine::Text> unNum;

    /// The keys that views 1 to 3 show, refreshed only when their view is selected.
    Ref<Engine::List<std::string>> resultKeys = New<Engine::List<std::string>>();
    int selectIndex = 0;
    /// Whether the current view is drawn by the immediate-mode layer.
    bool guiEnabled = true;
    bool isShowList = true;
    /// The area of `listTs` in GUI coordinates, recomputed each frame.
    Engine::Rect listRect;
    Engine::Color backColor{0, 0, 0, 0.3f};

    void SetDetailsVisible(bool visible);
    void OnSelectChange(int index);
    /// Makes every bundle load last at least 5 s and steps one bundle loader a frame, or undoes both.
    void OnTestLoad(bool on);
    /// The handle's texts, and the group list while view 4 is selected; nothing without the download manager.
    void Refresh();
    void onUpdateRenderer(Ref<XGUI::ListViewCore::ListItemRenderer> renderer);
    void onDwonlaodGroupUpdateRenderer(Ref<XGUI::ListViewCore::ListItemRenderer> renderer);
    /// Moves the overlay by the pointer's movement.
    void onDrag(Ref<Engine::PointerEvent> event);
    /// The whole-number part of screen height / 720 x 15: 15 at 720 pixels, 22 at 1,080.
    static int LabelFontSize(int screenHeight);

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnImmediateGui() override;

    Engine::Routine RefreshEverySecond();
    void UpdateListRect();
    void UpdateUnloadState();
    void DrawLoads();
    void DrawDownloads();
    void ProgressRow(const std::string& progress, const std::string& name, std::optional<Engine::Color> tint);
    const Engine::GUIStyle& labelStyle();

    std::optional<Engine::GUIStyle> m_BackgroundStyle;
    std::optional<Engine::GUIStyle> m_LabelStyle;
    int m_LabelStyleHeight = 0;
    std::array<Engine::Vector3, 4> corners{};
};
