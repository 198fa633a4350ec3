#include "diagnostics/profiler/XProfilerDownloadDetails.h"

#include "assets/AssetBundleLoader.h"
#include "assets/AssetBundleManager.h"
#include "assets/AssetDownloadManager.h"
#include "assets/AssetManager.h"
#include "assets/BackgroundDownloadQueue.h"
#include "assets/GameLoaderOptions.h"
#include "core/EngineExtension.h"
#include "core/XUtility.h"
#include "diagnostics/profiler/XProfilerDragButton.h"
#include "engine/base/Format.h"
#include "engine/content/AsyncOperation.h"
#include "engine/immediate/GUI.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "ui/lists/XListView.h"

#include <cmath>

using namespace Engine;
using namespace AssetManagement;

namespace {

enum View { kDownloading = 0, kFailed = 1, kAborted = 2, kCompleted = 3, kGroups = 4, kLoads = 5 };

constexpr float kReferenceHeight = 720;
constexpr float kReferenceFontSize = 15;
constexpr float kProgressCellWidth = 150;
constexpr float kDividerHeight = 1;
/// The slow-loading test: no bundle load is done in under this many seconds, and one loader is stepped a frame.
constexpr float kTestLoadDelay = 5;
constexpr int kTestLoaderCount = 1;
constexpr int kAllLoaders = -1;

const Color kGrey = Color::gray();

void ShowText(const Ref<Text>& text, const std::string& value) {
    if (text) text->set_text(value);
}

Ref<Text> TextAt(const Ref<Transform>& item, const std::string& path) {
    return EngineExtension::FindComponent<Text>(item, path);
}

} // namespace

int XProfilerDownloadDetails::LabelFontSize(int screenHeight) {
    return int(float(screenHeight) / kReferenceHeight * kReferenceFontSize);
}

void XProfilerDownloadDetails::OnStart() {
    if (detailsList) detailsList->onUpdateRenderer().Add(this, &XProfilerDownloadDetails::onUpdateRenderer);
    if (downGroupList)
        downGroupList->onUpdateRenderer().Add(this, &XProfilerDownloadDetails::onDwonlaodGroupUpdateRenderer);
    SetDetailsVisible(false);
    if (drag) {
        // Chained, so that whoever set the handle's own callback still hears of each drag.
        Callback<void(Ref<PointerEvent>)> previous = drag->onDrag;
        const WeakRef<XProfilerDownloadDetails> self(this);
        drag->onDrag = Callback<void(Ref<PointerEvent>)>([previous, self](Ref<PointerEvent> event) {
            if (previous) previous(event);
            if (const Ref<XProfilerDownloadDetails> details = self.Lock()) details->onDrag(event);
        });
        drag->onClick.Add(Callback<void()>([self] {
            if (const Ref<XProfilerDownloadDetails> details = self.Lock())
                details->SetDetailsVisible(!details->isShowList);
        }));
    }
    StartRoutine(RefreshEverySecond(), "RefreshEverySecond");
    for (size_t index = 0; index < toggles.size(); ++index) {
        if (!toggles[index]) continue;
        const WeakRef<XProfilerDownloadDetails> self(this);
        toggles[index]->onValueChanged.Add(Callback<void(bool)>([self, index](bool isOn) {
            const Ref<XProfilerDownloadDetails> details = self.Lock();
            if (isOn && details) details->OnSelectChange(int(index));
        }));
    }
    OnSelectChange(kDownloading);
    if (testLoadToggle) testLoadToggle->onValueChanged.Add(this, &XProfilerDownloadDetails::OnTestLoad);
}

Routine XProfilerDownloadDetails::RefreshEverySecond() {
    for (;;) {
        co_await Seconds(1);
        Refresh();
    }
}

void XProfilerDownloadDetails::SetDetailsVisible(bool visible) {
    if (isShowList == visible) return;
    isShowList = visible;
    for (const Ref<CanvasGroup>& group : {toggleGroup, listGroup}) {
        if (!group) continue;
        group->set_alpha(visible ? 1.0f : 0.0f);
        group->set_interactable(visible);
        group->set_blocksRaycasts(visible);
    }
}

void XProfilerDownloadDetails::OnSelectChange(int index) {
    selectIndex = index;
    if (detailsList) EngineExtension::SetActive(detailsList, index >= kFailed && index <= kCompleted);
    if (downGroupList) EngineExtension::SetActive(downGroupList, index == kGroups);
    guiEnabled = index == kDownloading || index == kLoads;
    // The toggles have no group of their own: the others go off so that one view shows as chosen.
    for (size_t other = 0; other < toggles.size(); ++other)
        if (toggles[other] && int(other) != index && toggles[other]->isOn())
            toggles[other]->SetIsOnWithoutNotify(false);

    const Ref<AssetDownloadManager> downloads = AssetDownloadManager::Instance();
    resultKeys->Clear();
    if (downloads) {
        if (index == kFailed)
            for (const auto& [key, error] : *downloads->AllError()) resultKeys->Add(key);
        else if (index == kAborted)
            for (const auto& [key, downloader] : *downloads->Aborting()) resultKeys->Add(key);
        else if (index == kCompleted)
            for (const std::string& url : downloads->alreadyDownlaod()->items) resultKeys->Add(url);
    }
    if (index == kGroups) {
        const Ref<BackgroundDownloadQueue::GroupList> groups = BackgroundDownloadQueue::Instance()->allGroups();
        if (groups && downGroupList) downGroupList->set_dataCount(groups->Count());
    }
    if (index != kDownloading && index != kGroups && index != kLoads && detailsList) {
        detailsList->set_dataCount(resultKeys->Count());
        // Views 1 to 3 share the list: with as many keys as the last view its rows would keep that view's texts.
        detailsList->ForceRefresh();
    }
}

void XProfilerDownloadDetails::OnTestLoad(bool on) {
    AssetBundleLoader::delayTest = on ? kTestLoadDelay : 0;
    GameLoaderOptions::MAX_ABLOADER_NUM = on ? kTestLoaderCount : kAllLoaders;
}

void XProfilerDownloadDetails::Refresh() {
    const Ref<AssetDownloadManager> downloads = AssetDownloadManager::Instance();
    // Early in the start, before the asset system has its options, there is no limit to show yet.
    if (!downloads || !AssetManager::Options()) return;
    ShowText(btnLabel, Format("{0}/{1}  {2}/s", downloads->DownloadingKeys()->Count(), downloads->MaxDownLoaderCount(),
                              XUtility::FormatBytes(downloads->secondByte())));
    ShowText(btnLabel2,
             Format("{0}/{1}", downloads->downloadTotalCount(), XUtility::FormatBytes(downloads->totalByteSize())));
    const Ref<BackgroundDownloadQueue::GroupList> groups = BackgroundDownloadQueue::Instance()->allGroups();
    if (groups && selectIndex == kGroups && downGroupList) {
        downGroupList->set_dataCount(groups->Count());
        downGroupList->ForceRefresh();
    }
}

void XProfilerDownloadDetails::onUpdateRenderer(Ref<XGUI::ListViewCore::ListItemRenderer> renderer) {
    // The list may still bind an index that the keys no longer have.
    if (!renderer || renderer->index() < 0 || renderer->index() >= resultKeys->Count()) return;
    const std::string& key = (*resultKeys)[renderer->index()];
    std::string shown;
    if (selectIndex == kCompleted) {
        shown = key;
    } else if (const Ref<AssetDownloadManager> downloads = AssetDownloadManager::Instance()) {
        if (selectIndex == kAborted) {
            if (const Ref<AssetDownloader>* downloader = downloads->Aborting()->Find(key))
                shown = (*downloader)->WebUrl();
        } else if (selectIndex == kFailed) {
            if (const std::string* error = downloads->AllError()->Find(key)) shown = *error;
        }
    }
    ShowText(TextAt(renderer->transform(), "Text"), shown);
}

void XProfilerDownloadDetails::onDwonlaodGroupUpdateRenderer(Ref<XGUI::ListViewCore::ListItemRenderer> renderer) {
    const Ref<BackgroundDownloadQueue> queue = BackgroundDownloadQueue::Instance();
    const Ref<BackgroundDownloadQueue::GroupList> groups = queue->allGroups();
    if (!renderer || !groups || renderer->index() < 0 || renderer->index() >= groups->Count()) return;
    const Ref<BackgroundDownloadQueue::DownloadGroup> group = (*groups)[renderer->index()];
    const Ref<Transform> item = renderer->transform();
    ShowText(TextAt(item, "Text"),
             Format("分组:{0} {1}/{2}", group->donwloadtag, group->donwloadedFileCount, group->totalFileCount));
    ShowText(TextAt(item, "Textsize"), Format("{0} / {1}", XUtility::FormatBytes(group->donwloadedBtyes),
                                              XUtility::FormatBytes(group->totalBytes)));
    if (const Ref<Slider> slider = EngineExtension::FindComponent<Slider>(item, "Slider")) {
        // A total of 0 with bytes counted is an infinite ratio, which shows as a full slider.
        const float ratio = group->donwloadedBtyes == 0 ? 0.0f
                            : group->totalBytes == 0
                                ? INFINITY
                                : float(double(group->donwloadedBtyes) / double(group->totalBytes));
        slider->set_value(ratio);
    }
    const Ref<AssetFileDownloadQueue::File> current = queue->currentFS();
    const bool isCurrent = current && current->tag == group->donwloadtag;
    if (const Ref<Image> state = EngineExtension::FindComponent<Image>(item, "Imagestate"))
        state->set_color(isCurrent ? Color::green() : kGrey);
    ShowText(TextAt(item, "Textcurr"), isCurrent ? current->path : "--");
}

void XProfilerDownloadDetails::onDrag(Ref<PointerEvent> event) {
    if (!root || !event) return;
    root->set_position(root->position() + Vector3(event->delta.x, event->delta.y, 0));
}

void XProfilerDownloadDetails::OnUpdate() {
    UpdateListRect();
    UpdateUnloadState();
}

void XProfilerDownloadDetails::UpdateListRect() {
    if (!listTs) return;
    listTs->GetWorldCorners(corners);
    const float height = float(Screen::height());
    const float topLeftY = height - corners[1].y;
    const float bottomLeftY = height - corners[0].y;
    listRect = Rect(corners[1].x, topLeftY, corners[2].x - corners[1].x, bottomLeftY - topLeftY);
}

void XProfilerDownloadDetails::UpdateUnloadState() {
    const Ref<AssetManager> assets = AssetManager::Instance();
    if (!assets) return;
    ShowText(unNum, Format("{0}/{1} - {2}", assets->unloadResCount, assets->unloadBundleCount,
                           AssetManager::unloadBundleCountGC));
    if (!unState) return;
    unState->set_color(!assets->isStartUnloadUnusedRoutine ? kGrey
                       : assets->isUnloadUnusedAssetsing   ? Color::red()
                                                           : Color::green());
}

const GUIStyle& XProfilerDownloadDetails::labelStyle() {
    const int height = Screen::height();
    if (!m_LabelStyle || m_LabelStyleHeight != height) {
        m_LabelStyle = GUI::skin().label;
        m_LabelStyle->fontSize = LabelFontSize(height);
        m_LabelStyleHeight = height;
    }
    if (!m_BackgroundStyle) {
        m_BackgroundStyle = GUIStyle{};
        m_BackgroundStyle->normalBackground = Texture2D::whiteTexture();
    }
    return *m_LabelStyle;
}

void XProfilerDownloadDetails::OnImmediateGui() {
    if (!guiEnabled || !isShowList || !AssetDownloadManager::Instance()) return;
    const Color background = GUI::backgroundColor();
    GUI::set_backgroundColor(backColor);
    if (selectIndex == kLoads)
        DrawLoads();
    else
        DrawDownloads();
    GUI::set_backgroundColor(background);
}

void XProfilerDownloadDetails::ProgressRow(const std::string& progress, const std::string& name,
                                           std::optional<Color> tint) {
    const Color content = GUI::contentColor();
    if (tint) GUI::set_contentColor(*tint);
    GUILayout::BeginHorizontal();
    GUILayout::Label(GUIContent{.text = progress, .image = m_BackgroundStyle->normalBackground}, labelStyle(),
                     kProgressCellWidth);
    GUILayout::Label(GUIContent{.text = name}, labelStyle());
    GUILayout::EndHorizontal();
    GUI::set_contentColor(content);
}

void XProfilerDownloadDetails::DrawLoads() {
    labelStyle();
    const Rect upper(listRect.x, listRect.y, listRect.width, listRect.height / 2);
    GUILayout::BeginArea(upper);
    if (const Ref<AssetManager> assets = AssetManager::Instance()) {
        for (const std::string& key : assets->assetLoader()->mList()->items) {
            const Ref<AssetInternalLoader>* loader = assets->assetLoader()->Find(key);
            const Ref<AsyncOperation> request = loader ? (*loader)->asyncOperation() : nullptr;
            ProgressRow(Format("{0:N2}", request ? request->progress() : 0.0f), key,
                        request ? std::optional(Color::green()) : std::nullopt);
        }
    }
    GUILayout::EndArea();

    const float lineY = upper.y + upper.height;
    GUI::DrawTexture(Rect(listRect.x, lineY, listRect.width, kDividerHeight), Texture2D::whiteTexture());

    const float lowerY = lineY + kDividerHeight;
    GUILayout::BeginArea(Rect(listRect.x, lowerY, listRect.width, listRect.y + listRect.height - lowerY));
    if (const Ref<AssetBundleManager> bundles = AssetBundleManager::Instance()) {
        for (const std::string& key : bundles->AssetLoading()->mList()->items) {
            const Ref<AssetBundleLoader>* loader = bundles->AssetLoading()->Find(key);
            if (!loader) continue;
            ProgressRow(Format("{0:N2}", (*loader)->GetProgress()), key,
                        (*loader)->isLoading ? std::optional(Color::green()) : std::nullopt);
        }
    }
    GUILayout::EndArea();
}

void XProfilerDownloadDetails::DrawDownloads() {
    labelStyle();
    const Ref<AssetDownloadManager> downloads = AssetDownloadManager::Instance();
    GUILayout::BeginArea(listRect);
    for (const std::string& key : downloads->DownloadingKeys()->items) {
        const Ref<AssetDownloader>* found = downloads->Downloading()->Find(key);
        if (!found) continue;
        const Ref<AssetDownloader>& downloader = *found;
        std::optional<Color> tint;
        if (downloader->state() == AssetDownloader::State::Processing)
            tint = Color::green();
        else if (downloader->state() == AssetDownloader::State::Pause)
            tint = Color::yellow();
        ProgressRow(Format("{0}/{1} ", XUtility::FormatBytes(downloader->bytesReceived),
                           XUtility::FormatBytes(downloader->totalByteSize())),
                    downloader->WebUrl(), tint);
    }
    GUILayout::EndArea();
}
