#include "assets/AssetDownloadManager.h"
#include "assets/AssetDownloader.h"
#include "diagnostics/profiler/XProfilerDownloadDetails.h"
#include "engine/content/BuiltinResources.h"
#include "engine/immediate/GUI.h"
#include "engine/render/Screen.h"
#include "engine/ui/controls/Toggle.h"
#include "tests/support/AssetFixture.h"
#include "tests/support/LuaFixture.h"
#include "tests/support/RenderFixture.h"
#include "tests/support/UiFixture.h"

#include <gmock/gmock.h>

using namespace Engine;
using namespace AssetManagement;

namespace {

/// A download that stands still at a given speed until the test ends, fails or aborts it.
class StandingDownload : public AssetDownloader {
public:
    // Shared by every instance and read again at each loading update, so a test can set it before
    // or after its requests. Left alone, it would carry over into the next test, hence the reset
    // in the DownloadPanel constructor.
    static inline int64_t speed = 0;

    // Asks the manager for the instance instead of constructing one, so that the download counts
    // among the manager's keys and falls under its limit on running downloads. Three requests
    // therefore give three DownloadingKeys, although only two may run at once.
    static Ref<StandingDownload> Request(const std::string& key) {
        const Ref<StandingDownload> download =
            AssetDownloadManager::Instance()->GetDownloadInstance<StandingDownload>(key, 0);
        download->Configure(key, "", "", "", 0, 0);
        return download;
    }
    /// At its next step, as a transfer fails.
    void Break() { m_Broken = true; }

protected:
    // There is no transfer to set up or to stop, so this override and StopTransfer are empty.
    void InitResetWebRequest() override {}
    // Reports the shared speed at each update and ends only after Break. Until then the download
    // keeps its place, which lets tests look at a stable state for as many frames as they like.
    void DoLoadingUpdate() override {
        secondByte = speed;
        // The path in the message keeps failed rows apart: the key broken.bundle gives the text
        // "broken broken.bundle", which the key view test compares exactly.
        if (m_Broken) End(State::Error, "broken " + m_AssetPath);
    }
    void StopTransfer() override {}

private:
    bool m_Broken = false;
};

class DownloadPanel : public Testing::WithLua<Testing::WithUi<Testing::WithAssets<Testing::RenderFixture>>> {
public:
    DownloadPanel() {
        // The picture test loads this text as "A.txt" to have an entry for the loads view.
        UseAssets({{"texts/A.txt", "a"}});
        AddEventSystem();
        StandingDownload::speed = 0;
    }

    Ref<XProfilerDownloadDetails> Open() {
        const Ref<SceneObject> overlay = BuiltinResources::Load<SceneObject>("DownloadDetails")->Instantiate();
        details = overlay->GetComponent<XProfilerDownloadDetails>();
        // Scripts use this global, so Open has to come before any PlayLua or RunLua that mentions
        // `details`.
        SetGlobal("details", details);
        Step();
        return details;
    }

    /// The texts of the immediate-mode labels of the last pass, in order.
    static std::vector<std::string> Labels() {
        std::vector<std::string> texts;
        // The pass also records other kinds of control, such as the dividing line's "Texture", so
        // the kind is checked before the text is taken.
        for (const GUIControl& control : GUI::lastControls())
            if (control.kind == "Label") texts.push_back(control.text);
        return texts;
    }

    Ref<XProfilerDownloadDetails> details;
};

TEST_F(DownloadPanel, TheHandleShowsQueuedKeysLimitAndSpeed) {
    Open();
    // Two of the three downloads run, each at 768 bytes, which makes 1536 bytes or "1.50 KB/s".
    // The third waits but is still counted, so the label starts with 3 keys over a limit of 2. The
    // script waits 90 frames before reading, which gives the displayed speed time to follow.
    StandingDownload::speed = 768;
    for (const char* key : {"a.bundle", "b.bundle", "c.bundle"}) StandingDownload::Request(key);
    Step(5);
    PlayLua(R"(
        local manager = Host.AssetManagement.AssetDownloadManager.Instance
        assert(manager.DownloadingKeys.Count == 3 and manager.MaxDownLoaderCount == 2)
        for i = 1, 90 do coroutine.yield() end
        local speed = details.btnLabel.text
        assert(speed == "3/2  1.50 KB/s", speed)
        assert(details.btnLabel2.text == "0/0 B", details.btnLabel2.text))");
}

TEST_F(DownloadPanel, LabelsScaleWithTheScreenHeight) {
    // The expected sizes equal the height divided by 48 and rounded down: 720 gives 15, 1080 gives
    // 22 from 22.5, and 1000 gives 20 from 20.8.
    for (const auto& [height, size] : {std::pair(720, 15), {1080, 22}, {1440, 30}, {1000, 20}})
        EXPECT_EQ(XProfilerDownloadDetails::LabelFontSize(height), size) << height;

    // The resolution is set before the overlay opens. At a height of 1440, the first control drawn
    // must have the size 30 from the table above.
    Screen::SetResolution(2560, 1440);
    Open();
    StandingDownload::Request("a.bundle");
    details->SetDetailsVisible(true);
    Step(3);
    ASSERT_FALSE(GUI::lastControls().empty());
    EXPECT_EQ(GUI::lastControls()[0].fontSize, 30);
}

// Both views end up with two rows. A list that redrew only when its row count changed would keep
// the failed downloads' texts after the switch to the aborted ones, so the script checks the texts
// themselves.
TEST_F(DownloadPanel, EachKeyViewShowsItsOwnTextsEvenWithEqualCounts) {
    Open();
    // The limit of two running downloads means this pair takes both places. It has to end before
    // the second pair can start.
    const Ref<StandingDownload> broken = StandingDownload::Request("broken.bundle");
    const Ref<StandingDownload> failed = StandingDownload::Request("failed.bundle");
    Step(5);
    // Break only sets a flag. The failure itself happens at a loading update within the next
    // Step(5), which also frees the places for the two downloads requested below.
    broken->Break();
    failed->Break();
    const Ref<StandingDownload> cut = StandingDownload::Request("cut.bundle");
    const Ref<StandingDownload> dropped = StandingDownload::Request("dropped.bundle");
    Step(5);
    cut->Abort();
    dropped->Abort();
    Step(2);
    details->SetDetailsVisible(true);
    PlayLua(R"(
        local function rows()
            local texts, items = {}, details.detailsList.listItems
            for i = 0, items.Count - 1 do texts[#texts + 1] = items[i].transform:Find("Text"):GetComponent(Host.Engine.Text).text end
            return table.concat(texts, ",")
        end
        details:OnSelectChange(1)
        for i = 1, 10 do coroutine.yield() end
        assert(rows() == "broken broken.bundle,broken failed.bundle", rows())
        details:OnSelectChange(2)
        for i = 1, 10 do coroutine.yield() end
        assert(rows():find("cut.bundle") and rows():find("dropped.bundle") and not rows():find("broken"), rows())
        assert(details.detailsList.sceneObject.activeSelf and not details.downGroupList.sceneObject.activeSelf))");
}

TEST_F(DownloadPanel, TheGroupViewShowsEachBackgroundGroup) {
    Open();
    details->SetDetailsVisible(true);
    // File i has 1024 * i bytes, so group 1 holds 1024 + 2048 and group 2 holds 3072: both read
    // 3.00 KB and differ only in their file counts, 0/2 and 0/1. From Lua, `toggles` is indexed
    // from 1 while selectIndex starts at 0, so the fifth toggle selects view 4.
    PlayLua(R"(
        local list = {}
        for i, tag in ipairs({1, 1, 2}) do
            local file = Host.XAssetsFiles.FileStruct()
            file.path, file.size, file.tag = "group" .. tag .. "/" .. i .. ".bundle", 1024 * i, tag
            list[i] = file
        end
        local queue = Host.AssetManagement.BackgroundDownloadQueue.Instance
        queue:SetFiles(list)
        assert(queue.allGroups.Count == 2, queue.allGroups.Count)
        details.toggles[5].isOn = true
        assert(details.selectIndex == 4 and not details.toggles[1].isOn, "a toggle chooses its view alone")
        for i = 1, 10 do coroutine.yield() end
        local function column(name)
            local texts, items = {}, details.downGroupList.listItems
            for i = 0, items.Count - 1 do texts[#texts + 1] = items[i].transform:Find(name):GetComponent(Host.Engine.Text).text end
            return table.concat(texts, ",")
        end
        assert(column("Text") == "分组:1 0/2,分组:2 0/1", column("Text"))
        assert(column("Textsize") == "0 B / 3.00 KB,0 B / 3.00 KB", column("Textsize"))
        assert(column("Textcurr") == "--,--", "no current file: grey and --"))");
}

TEST_F(DownloadPanel, TheLoadsViewDrawsTwoAreasWithALineBetween) {
    Open();
    details->SetDetailsVisible(true);
    // Selecting a list view first makes the details list active. Otherwise its being hidden in
    // view 5 would prove nothing about the switch.
    details->OnSelectChange(1);
    details->OnSelectChange(5);
    Step(2);
    // The loop keeps the last texture that was drawn and takes it for the line. It has to be one
    // unit high, as wide as the list area, and halfway down it.
    PlayLua(R"(
        assert(not details.detailsList.sceneObject.activeSelf and details.guiEnabled)
        local controls = Host.Engine.GUI.lastControls
        local line
        for _, control in ipairs(controls) do
            if control.kind == "Texture" then line = control end
        end
        local area = details.listRect
        assert(line and line.rect.height == 1 and line.rect.width == area.width, "the dividing line")
        assert(math.abs(line.rect.y - (area.y + area.height / 2)) < 0.01))");
}

TEST_F(DownloadPanel, DragsTheOverlayAndTheReleaseOpensNothing) {
    Open();
    const Ref<Transform> handle = details->root->Find("Handle");
    const Vector3 before = details->root->position();
    const Vector2 from = CentreOf(handle);
    TouchDown(from);
    // Each move is measured from the starting point and not from the previous one, so the fifth
    // ends at (100, -50), the shift expected of the root.
    for (int i = 1; i <= 5; ++i) TouchMove(from + Vector2(20, -10) * float(i));
    TouchUp();
    EXPECT_NEAR(details->root->position().x - before.x, 100, 1);
    EXPECT_NEAR(details->root->position().y - before.y, -50, 1);
    EXPECT_FALSE(details->isShowList);
    // A plain tap on the same handle still opens the list, so the check before it shows that the
    // drag suppressed the click and not that the handle is dead.
    Tap(handle);
    EXPECT_TRUE(details->isShowList);
}

TEST_F(DownloadPanel, TheTestSwitchSlowsBundleLoadsAndComesBack) {
    Open();
    // The switch writes to class-wide load settings that outlive the panel. Turning it off has to
    // bring back a delay of 0 and a loader limit of -1, or later loads would stay slowed.
    RunLua(R"(
        local Loader, Options = Host.AssetManagement.AssetBundleLoader, Host.GameLoaderOptions
        details.testLoadToggle.isOn = true
        assert(Loader.delayTest == 5 and Options.MAX_ABLOADER_NUM == 1)
        details.testLoadToggle.isOn = false
        assert(Loader.delayTest == 0 and Options.MAX_ABLOADER_NUM == -1))");
}

/// The panel over an interface, at both screen sizes of the phones that the game targets.
class DownloadPanelPicture : public DownloadPanel, public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(DownloadPanelPicture, DrawsDownloadsAndLoadsOverTheInterface) {
    const auto [width, height] = GetParam();
    Screen::SetResolution(width, height);
    Build(R"({"rect": "stretch", "components": {"Image": {"color": "#3A5A40"}},
              "children": [{"name": "Title", "rect": {"anchor": [0.5, 0.2], "size": [900, 80]},
                            "components": {"Text": {"text": "游戏界面 Game interface", "fontSize": 48,
                                                    "alignment": "MiddleCenter", "color": "#F0EAD8"}}}]})");
    Open();
    StandingDownload::speed = 40'000;
    for (const char* key : {"01/ui_login.bundle", "scene/主城.bundle", "role/hero.bundle"})
        StandingDownload::Request(key);
    details->SetDetailsVisible(true);
    Step(70);
    Testing::SaveScreenshot(fmt::format("download_panel_downloads_{}x{}", width, height));
    EXPECT_THAT(Labels(), testing::Contains(testing::HasSubstr("ui_login.bundle")));

    // Slows loading before the load below begins, so that A.txt is still listed three frames
    // later, when the picture is taken.
    details->testLoadToggle->set_isOn(true);
    AssetManagement::AssetUtility::LoadAsset<Object>("A.txt");
    details->OnSelectChange(5);
    Step(3);
    Testing::SaveScreenshot(fmt::format("download_panel_loads_{}x{}", width, height));
    EXPECT_THAT(Labels(), testing::Contains("A.txt"));
    // Puts the shared load settings back, then finishes the load started above so that it does not
    // outlast the test.
    details->testLoadToggle->set_isOn(false);
    FinishLoads();
}

INSTANTIATE_TEST_SUITE_P(Sizes, DownloadPanelPicture, testing::Values(std::pair(1280, 720), std::pair(2340, 1080)));

} // namespace
