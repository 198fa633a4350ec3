/*
 * Opens the loading screen, the alert and the splash on their own, without the launcher, and
 * checks them by pixels, by their controls and by the asset references still held. Pictures are
 * single pixels of plain colour, so the middle of the screen tells which one is showing. Several
 * tests drive the screens from Lua: code run by PlayLua may yield to let frames pass, which is how
 * it waits for a picture to load. The reference tests compare what is outstanding after a screen
 * closes with what the test itself still holds.
 */
#include "core/AssetDefine.h"
#include "core/UpdateConst.h"
#include "core/XConfig.h"
#include "engine/base/Files.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "launcher/screens/DefaultAlertGUI.h"
#include "launcher/screens/DefaultLoaderGUI.h"
#include "launcher/screens/LauncherJugglery.h"
#include "tests/support/AssetFixture.h"
#include "tests/support/LuaFixture.h"
#include "tests/support/RenderFixture.h"
#include "tests/support/UiFixture.h"
#include "ui/controls/XButton.h"

#include <gmock/gmock.h>

namespace {

using namespace Engine;
using namespace Testing;
using AssetManagement::AssetUtility;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr Color32 kRed(255, 0, 0), kGreen(0, 255, 0), kBlue(0, 0, 255);

std::string Png(Color32 color) {
    return std::string(AsText(Picture{1, 1, false, {color}}.EncodePng()));
}

class StartScreens : public WithLua<WithAssets<WithUi<RenderFixture>>> {
protected:
    // Shows reads pixel (80, 45), the middle of a screen of this size. A test that changes the
    // resolution cannot rely on it.
    StartScreens() { Screen::SetResolution(160, 90); }

    /// With the pictures "red.png" and "green.png" in the data folder.
    void Configure(const std::string& members) {
        Files::WriteText(dataFolder() + "/red.png", Png(kRed));
        Files::WriteText(dataFolder() + "/green.png", Png(kGreen));
        // `members` follows a comma inside the object, so it must hold at least one member and
        // must not end in a comma. The file is written before ReadConfigAtFile, which takes the
        // configuration from it.
        Files::WriteText(XConfig::c_Path(), R"({"m_TestDownloadUrls": ["http://127.0.0.1/"], )" + members + "}");
        XConfig::ReadConfigAtFile();
    }

    static testing::AssertionResult Shows(Color32 color) { return Near(ScreenPixel(80, 45), color); }
};

TEST_F(StartScreens, TheDefaultTemplatesFitPhonesAndDesktops) {
    // The shapes are 16:9, 20:9 and 4:3, so the layout is tried on screens both wider and narrower
    // than the usual one.
    for (const auto& [width, height] : {std::pair(1280, 720), {2400, 1080}, {1024, 768}}) {
        Screen::SetResolution(width, height);
        DefaultLoaderGUI::Open();
        DefaultLoaderGUI::SetProgress(0.62f, 0);
        DefaultLoaderGUI::SetContenText(Format(UpdateConst::GetLanguage(11006), "6.2 MB", "10 MB", 3, 8, "1.5 MB"));
        DefaultLoaderGUI::SetVerText("Art     1.0.0.7\nDev   1.0.0.12<color=#00ff00> - 13</color>");
        DefaultLoaderGUI::SetDescText("小提示：点击地面即可移动");
        Step(2);
        SaveScreenshot(fmt::format("start-loading-{}", width));
        // The bar's row is 65 on a screen 720 high and grows with the height: 97 at 1080 and 69 at
        // 768.
        const int barHeight = 65 * height / 720;
        // At a progress of 0.62 the filled part must end between 58% and 61% of the width, which
        // is between columns 742 and 780 on a screen 1280 wide.
        EXPECT_TRUE(Near(ScreenPixel(width * 58 / 100, barHeight), Color32(0xF6, 0xB8, 0x5C)));
        EXPECT_FALSE(Near(ScreenPixel(width * 61 / 100, barHeight), Color32(0xF6, 0xB8, 0x5C)));

        // Six hundred characters make a message long enough to outgrow the alert if it did not
        // adapt. The text must fit its own box, with one unit to spare for rounding, and the
        // button must stay above the screen's lower edge.
        const auto alert = DefaultAlertGUI::Open("", Format(UpdateConst::GetLanguage(11306), std::string(600, 'x')), "",
                                                 "", DefaultAlertGUI::ButtonOpt::All);
        Step(2);
        SaveScreenshot(fmt::format("start-alert-{}", width));
        EXPECT_LE(alert->contentText()->preferredHeight(), alert->contentText()->transform()->rect().height + 1);
        EXPECT_GT(CentreOf(alert->sureBtn()->transform()).y, 0);
        DefaultAlertGUI::Close();
        DefaultLoaderGUI::Close();
    }
}

TEST_F(StartScreens, TheAlertReportsThePressedButtonAndOnlyAPressEndsAWait) {
    Screen::SetResolution(640, 360);
    AddEventSystem();
    // The second Open replaces the first alert rather than adding to it, hence the single child.
    // An empty title or button text falls back to the default wording, and the buttons left out of
    // the value 12 are hidden.
    RunLua(R"(
        Alert = Host.DefaultAlertGUI
        Alert.Open("first", "", "", "", Alert.ButtonOpt.All)
        alert = Alert.Open("", "text", "", "never", 12)
        assert(alert.transform.childCount == 1 and not alert.closeBtn.sceneObject.activeSelf)
        assert(alert.titleText.text == "提示" and alert.sureBtn:GetComponentInChildren("Text").text == "确 定")
        alert.onClick = function(result) pressed = result end
        alert:AddComponent(Host.LuaRoutine):YieldAndCallback(alert:Wait(), function() waited = true end)
        Alert.Close())");
    Step(3);
    // Close without a press must leave the wait running. The alert is opened again so that a
    // button can end that same wait.
    RunLua("assert(not waited); Alert.Open('', '', '', '', 12)");
    Step();
    Tap(DefaultAlertGUI::s_DefaultAlertGUI()->cancelBtn()->transform());
    Step();
    // The cancel button reports 8 both to onClick and in btnResult, and the press also takes the
    // alert off the screen.
    RunLua("assert(waited and pressed == 8 and alert.btnResult == 8 and not alert.instanceObject)");
}

TEST_F(StartScreens, ATemplateArchiveReplacesTheDefaultUnlessItIsOfNoUse) {
    // One archive holds a usable template with nothing but a text, the other holds no scene object
    // at all.
    const PackedContent content(
        PackedContent::Sources{{"own/Own.prefab", R"({"children": [{"name": "Canvas", "children": [
                                      {"name": "Text", "components": {"Text": {}}}]}]})"},
                               {"notes/Notes.txt", "no template"}});
    const auto openedWith = [&](const std::string& archive, const std::string& folder) {
        // The screen is closed first, so that Open builds a new instance from the archive just
        // copied. Progress is set as well, because a template without a bar must put up with it.
        DefaultLoaderGUI::Close();
        Files::Copy(content.serverFolder() + "/" + archive, folder + "/load_background");
        DefaultLoaderGUI::Open();
        DefaultLoaderGUI::SetProgress(0.5f, 0);
        DefaultLoaderGUI::SetText("Canvas/Text", "hello");
        EXPECT_EQ(DefaultLoaderGUI::s_DefaultLoaderGUI()->contentText()->text(), "hello");
        return DefaultLoaderGUI::s_DefaultLoaderGUI()->instanceObject()->name();
    };
    // An archive without a scene object is logged and the built-in template is used, with its text
    // still reachable under the same path.
    EXPECT_EQ(openedWith("notes.asset", dataFolder()), "StartLoading(Clone)");
    EXPECT_TRUE(Logged("is not a scene object"));
    EXPECT_EQ(openedWith("own.asset", dataFolder()), "Own(Clone)");
    // The data folder gets the useless archive back, so the name "Own(Clone)" can only come from
    // the external folder, which must therefore be tried first.
    Files::Copy(content.serverFolder() + "/notes.asset", dataFolder() + "/load_background");
    EXPECT_EQ(openedWith("own.asset", AssetManagement::AssetDefine::ExternalSDCardsPath()), "Own(Clone)");
}

TEST_F(StartScreens, TheCounterJumpsAheadOfTheBarAndStopsAtAHundred) {
    // Progress may be set before the screen is open. The counter rounds down, 0.999 giving 99, and
    // is held at 100 for 1.5. The call with 0.5 must overrule the slow one before it: the counter
    // shows 50 at once while the bar still stands at 0 and gets there within ten frames.
    PlayLua(R"(
        local Loader = Host.DefaultLoaderGUI
        Loader.SetProgress(0.5, 0)
        Loader.Open()
        local screen = Loader.s_DefaultLoaderGUI
        for value, counter in pairs({[0.999] = "99/100", [1.5] = "100/100", [0] = "0/100"}) do
            Loader.SetProgress(value, 0)
            assert(screen.progressText.text == counter, screen.progressText.text)
        end
        Loader.SetProgress(0, 0)
        Loader.SetProgress(1, 5)
        Loader.SetProgress(0.5, 0.1)
        assert(screen.progressText.text == "50/100" and screen.progressSlider.value == 0)
        for _ = 1, 10 do coroutine.yield() end
        assert(screen.progressSlider.value == 0.5 and screen.loaderCamera.depth == 99))");
}

TEST_F(StartScreens, TheLoadingScreenShowsTheConfiguredPicturesInTurn) {
    Configure(R"("m_startLoadImgs": ["red.png", "absent.png", "green.png"])");
    DefaultLoaderGUI::Open();
    Step(2);
    EXPECT_TRUE(Shows(kRed));
    // A picture stays for about two seconds. Green already shows after this step, so the missing
    // file is passed over without a turn of its own.
    StepSeconds(2.1);
    EXPECT_TRUE(Shows(kGreen));
}

TEST_F(StartScreens, EachReferenceOfASlotPictureGoesBackExactlyOnce) {
    UseAssets({{"art/Cave.png", Png(kRed)}, {"art/Cave_careertitle.png", Png(kGreen)}, {"art/Sea.png", Png(kBlue)}});
    // The test takes a reference of its own to the title picture. That is the "x1" expected below,
    // and the screen must never give it back.
    const Ref<Sprite> others =
        assets().Finish(AssetUtility::LoadAsset<Sprite>("Cave_careertitle.png"))->GetRawObject<Sprite>();
    // `choose` yields until the picture has been set, so it can only be called from PlayLua.
    RunLua(R"(
        Loader = Host.DefaultLoaderGUI
        Loader.isEnterGame = true
        function choose(name)
            local done
            Loader.SetImgBg(name, ",5", function() done = true end)
            while not done do coroutine.yield() end
        end)");
    // The second round opens the screen without choosing again, so the choice has to outlast a
    // close and its pictures have to be loaded afresh.
    for (int showing = 0; showing < 2; ++showing) {
        PlayLua(showing == 0 ? "choose('Cave'); Loader.Open()" : "Loader.Open()");
        const auto title = DefaultLoaderGUI::s_DefaultLoaderGUI()->instanceTransform()->Find("Canvas/Image_bg2");
        EXPECT_EQ(title->GetComponent<Image>()->sprite(), others);
        EXPECT_EQ(title->anchoredPosition(), Vector2(17, -69));
        DefaultLoaderGUI::Close();
        // A title reference given back twice would empty this list. One not given back would show
        // as x2, and a forgotten background as an entry for Cave.png.
        EXPECT_THAT(OutstandingReferences(), ElementsAre("Cave_careertitle.png x1"));
    }
    PlayLua("choose('Sea'); Loader.Open()");
    Step(2);
    EXPECT_TRUE(Shows(kBlue));
    // Choosing "default" must take the slot picture away and release it, or Sea.png would be
    // listed below.
    PlayLua("Loader.Close(); choose('default'); Loader.Open()");
    Step(2);
    EXPECT_FALSE(Shows(kBlue));
    EXPECT_THAT(OutstandingReferences(), ElementsAre("Cave_careertitle.png x1"));
    TakeErrors();
}

TEST_F(StartScreens, APictureGroupCyclesUntilTheScreenCloses) {
    UseAssets({{"art/A.png", Png(kRed)}, {"art/B.png", Png(kGreen)}});
    // The second group replaces the first, whose reference to B must not be left over. In it the
    // missing name is dropped and the repeated A gets only one turn, leaving A and B.
    PlayLua(R"(
        local Loader = Host.DefaultLoaderGUI
        Loader.isEnterGame = true
        for _, names in ipairs({{"B"}, {"A", "Absent", "A", "B"}}) do
            local done
            Loader.SetImgBgGroup(names, function() done = true end)
            while not done do coroutine.yield() end
        end
        Loader.Open())");
    // Starting at 1.5 seconds puts the checks at 1.5, 3.5 and 5.5, each inside a turn of two
    // seconds. A second turn for A would still show red at 3.5.
    StepSeconds(1.5);
    for (const Color32 color : {kRed, kGreen, kRed}) {
        EXPECT_TRUE(Shows(color));
        StepSeconds(2);
    }
    DefaultLoaderGUI::Close();
    // This is longer than a turn, so a cycle that went on after the close would load a picture
    // again and show up in the references.
    StepSeconds(3);
    EXPECT_THAT(OutstandingReferences(), IsEmpty());
    TakeErrors();
}

TEST_F(StartScreens, TheSplashShowsEachReadableImageForTwoSeconds) {
    Configure(R"("m_startScreenImgs": ["red.png", "absent.png", "green.png"])");
    // This is what runs when the pictures are over, so it is set before Open. Here it removes the
    // splash, whose objects must be gone at the end.
    LauncherJugglery::ContinueFun() = &LauncherJugglery::Destroy;
    LauncherJugglery::Open();
    Step();
    EXPECT_TRUE(Shows(kRed));
    // The corner is red as well as the middle, so the picture covers the whole screen.
    EXPECT_TRUE(Near(ScreenPixel(0, 0), kRed));
    // By 2.2 seconds red is gone but green is not fully there. It is at 3.8, and by 4.2 everything
    // is over: two turns of two seconds, with none for the missing file.
    StepSeconds(2.2);
    EXPECT_FALSE(Shows(kRed) || Shows(kGreen));
    StepSeconds(1.6);
    EXPECT_TRUE(Shows(kGreen));
    StepSeconds(0.4);
    EXPECT_FALSE(SceneObject::Find("ScreenImage") || SceneObject::Find("Camera"));
}

} // namespace
