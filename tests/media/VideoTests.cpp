/*
 * Plays one small clip through XVideoPlayer, the engine's VideoPlayer and XVideoHelper, and checks
 * screen pixels, the heard tone, reported events and leftover asset references. The fixture serves
 * the clip under several paths, sets up a camera and starts the shared video manager. AddPlayer
 * builds a player from JSON and lets its callbacks append to the Lua string `events`, which the
 * tests compare as a whole, so order and repeats count too. As the clip turns from red to green
 * halfway, a pixel also tells how far it has played.
 */
#include "assets/AssetManager.h"
#include "assets/XAssetsFiles.h"
#include "core/AssetDefine.h"
#include "engine/base/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Time.h"
#include "media/video/XVideoManager.h"
#include "media/video/XVideoPlayer.h"
#include "tests/media/TestVideo.h"
#include "tests/support/AssetFixture.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/LuaFixture.h"
#include "tests/support/RenderFixture.h"
#include "tests/support/Tones.h"
#include "tests/support/UiFixture.h"

#include <gmock/gmock.h>

using namespace Engine;
using namespace Testing;
using AssetManagement::AssetDefine;

namespace {

const Color32 kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255), kBlack(0, 0, 0, 255);

class Video : public WithLua<WithUi<WithAssets<RenderFixture>>> {
protected:
    Video() {
        // The screen is square and the clip twice as wide as high, so keeping its shape leaves
        // bars above and below while stretching fills them.
        Screen::SetResolution(200, 200);
        const std::string video = TestVideo();
        // The cut file has only the first half of the bytes. The story is packed as .bytes, though
        // players ask for it as story.mp4.
        UseAssets({{"data/intro.mp4", video},
                   {"data/cut.mp4", video.substr(0, video.size() / 2)},
                   {"tv/story.bytes", video},
                   {"clips/Trailer.mp4", video}});
        camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        // White appears neither in the clip nor in its black bars, so a pixel the video missed
        // cannot pass for one.
        camera->backgroundColor = Color::white();
        XVideoManager::Initialize();
    }

    /// Its events collect in the global `events`.
    Ref<XVideoPlayer> AddPlayer(const std::string& components) {
        // The callbacks are attached after the build, so an event raised during it would not be
        // recorded. Each call clears `events` and points `player` at the newest player.
        const auto player =
            Build(R"({"rect": "stretch", "components": )" + components + "}")->GetComponent<XVideoPlayer>();
        SetGlobal("player", player);
        RunLua(R"(events = ""
            for _, name in ipairs{"onReady", "onFinish", "onError"} do
                player[name] = function() events = events .. name .. " " end
            end)");
        return player;
    }
    std::string Events() { return Eval<std::string>("events"); }
    // The tolerance of 12 absorbs what compression and colour conversion change. Pixel y counts
    // upward, so high values lie in the red or green half.
    static testing::AssertionResult Shows(int x, int y, Color32 color) { return Near(ScreenPixel(x, y), color, 12); }

    Ref<Camera> camera;
};

TEST_F(Video, ShowsItsPicturesWithItsSoundAndReportsItsStartAndEnd) {
    const auto player = AddPlayer(R"({"XVideoPlayer": {"fileName": "intro.mp4"}})");
    EXPECT_NEAR(Listen(*this, 10).pitch(), 600, 25);
    SaveScreenshot("video");
    EXPECT_EQ(Events(), "onReady ");
    // Opposite corners show that the picture covers the whole screen.
    EXPECT_TRUE(Shows(3, 196, kRed));
    EXPECT_TRUE(Shows(196, 3, kBlue));

    player->PlayerPause();
    // Listening for 40 while paused would carry a running clip past its red half; silence and a
    // red pixel show that sound and picture both stand still.
    EXPECT_LT(Listen(*this, 40).loudness(), 1e-4);
    EXPECT_TRUE(Shows(100, 150, kRed));
    player->PlayerPlay();
    const double full = Listen(*this).loudness();
    player->SetVolume(0.5f);
    EXPECT_NEAR(Listen(*this).loudness() / full, 0.5, 0.05);
    Step(20);
    EXPECT_TRUE(Shows(100, 150, kGreen));
    EXPECT_EQ(Events(), "onReady ");
    Step(20);
    EXPECT_EQ(Events(), "onReady onFinish ");
}

// Progress is not tied to a fixed step here, so the test waits for the events instead of counting
// steps. The last picture stays on screen after the end.
TEST_F(Video, PlaysToItsEndWithAWorkerDecoding) {
    Time::set_steppedDelta(0);
    AddPlayer(R"({"XVideoPlayer": {"fileName": "intro.mp4"}})");
    EXPECT_TRUE(StepUntil([&] { return Events() == "onReady onFinish "; }));
    EXPECT_TRUE(Shows(100, 150, kGreen));
}

// Both files are given to one player: a new fileName starts another attempt after a failure. The
// second listener throws, and its own error must reach the log instead of vanishing.
TEST_F(Video, ADamagedOrMissingFileRaisesTheErrorEventAndAFailingListenerIsLogged) {
    const auto player = AddPlayer(R"({"XVideoPlayer": {"fileName": "cut.mp4"}})");
    Step(5);
    EXPECT_EQ(Events(), "onError ");
    EXPECT_TRUE(Logged("cut.mp4"));
    RunLua(R"(player.onError = function() error("oops") end; player.fileName = "absent.mp4")");
    Step(5);
    EXPECT_TRUE(TakeError("oops"));
}

TEST_F(Video, AnArchiveVideoIsCachedFadesInAndLoops) {
    const auto player = AddPlayer(R"({"XVideoPlayer": {"fileName": "story.mp4", "pathType": "AssetBundle",
        "isLoop": true, "isFade": true, "floatBackColorChangeSpeed": 0.5}})");
    ASSERT_TRUE(StepUntil([&] { return Events() == "onReady "; }));
    // The fade has only begun when the player reports ready, so full red must not be there yet.
    EXPECT_FALSE(Shows(100, 150, kRed));
    // Sixty steps outlast the clip. Without the loop this would be green with an onFinish.
    Step(60);
    EXPECT_TRUE(Shows(100, 150, kRed));
    EXPECT_EQ(Events(), "onReady ");
    // Once the video is in the cache file, the packed asset has to be given back.
    EXPECT_THAT(OutstandingReferences(), testing::IsEmpty());

    const std::string cached =
        AssetDefine::TempVideoPath() + AssetManagement::AssetUtility::GetAssetMD5("story.bytes") + ".mp4";
    ASSERT_TRUE(Files::Exists(cached));
    player->sceneObject()->SetActive(false);
    // Replacing the cache file with text shows which source is used: re-enabling the player fails,
    // so it read the file as it stood and did not unpack the video over it.
    Files::WriteText(cached, "read again, not rewritten");
    player->sceneObject()->SetActive(true);
    Step(2);
    EXPECT_EQ(Events(), "onReady onError ");
}

TEST_F(Video, TheCacheFileOfAnArchiveVideoIsNamedOnlyByADigest) {
    const std::string bundle = AssetManagement::AssetManager::Options()->GetAssetBundleName("story.bytes");
    // A reference into the live manifest, so each later assignment changes what the player looks
    // up.
    std::string& md5 = (*XAssetsFiles::s_CurrentAssets->allFilesMap()->Find(bundle))->md5;
    const std::string unnamed = AssetDefine::TempVideoPath() + ".mp4";

    // Without a digest nothing tells an old cache file from a new one, so it is written again each time.
    md5.clear();
    Files::WriteText(unnamed, "another video's");
    const auto player = AddPlayer(R"({"XVideoPlayer": {"fileName": "story.mp4", "pathType": "AssetBundle"}})");
    ASSERT_TRUE(StepUntil([&] { return Events() == "onReady "; }));
    EXPECT_EQ(Files::ReadText(unnamed), TestVideo());

    // The first value would lead out of the cache folder; the second has the right length of 32
    // but ends in a letter that is not hexadecimal. Both must be refused before a path is made
    // from them.
    for (const char* damaged : {"../../../escaped", "0123456789abcdef0123456789abcdeg"}) {
        md5 = damaged;
        // Clearing the name first makes the second assignment a change, so the lookup runs again,
        // and the error is there without a step.
        RunLua("events = ''; player.fileName = ''; player.fileName = 'story.mp4'");
        EXPECT_EQ(Events(), "onError ") << damaged;
        EXPECT_TRUE(TakeError("asset is null story.bytes")) << damaged;
    }
    EXPECT_FALSE(Files::Exists(AssetDefine::TempVideoPath() + "../../../escaped.mp4"));
}

// The second player took over the shared one, so disabling the first must not stop it. Disabling
// the last enabled player switches it off within the call and clears the current name.
TEST_F(Video, TheSharedPlayerRunsWhileAnyPlayerIsEnabled) {
    const auto manager = XVideoManager::Instance();
    const auto first = AddPlayer(R"({"XVideoPlayer": {"fileName": "other.mp4"}})");
    const auto second = AddPlayer(R"({"XVideoPlayer": {"fileName": "intro.mp4"}})");
    first->set_enabled(false);
    Step(2);
    EXPECT_TRUE(manager->mediaPlayer()->isPlaying());
    second->set_enabled(false);
    EXPECT_FALSE(manager->mediaPlayer()->enabled());
    EXPECT_EQ(manager->curAssetName(), "");
}

TEST_F(Video, TheEnginePlayerDrawsBehindACameraOrIntoARawImage) {
    // The "." paths point the player at components on its own object. The raw image starts
    // disabled, so the picture goes to the camera.
    const auto player = AddPlayer(R"({"VideoPlayer": {}, "RawImage": {"enabled": false},
        "XVideoPlayer": {"videoPlayer": ".", "rawImage": ".", "fileName": "intro.mp4"}})");
    player->videoPlayer->targetCamera = camera;
    Step(3);
    SaveScreenshot("video-far-plane");
    // The clip keeps its shape here: 200 wide and 100 high, from y 50 to 150. So 125 lies in its
    // red half and 175 in the bar above.
    EXPECT_TRUE(Shows(3, 125, kRed));
    EXPECT_TRUE(Shows(100, 175, kBlack));

    player->rawImage->set_enabled(true);
    // WindowSize stretches the picture, so the points at 175 and 25, in the bars before, now show
    // the clip.
    player->SetSizeMode(XVideoPlayer::SizeMode::WindowSize);
    Step(60);
    EXPECT_TRUE(Shows(100, 175, kGreen));
    EXPECT_TRUE(Shows(100, 25, kBlue));
    EXPECT_EQ(Events(), "onReady onFinish ");

    HttpTestServer server;
    server.Serve("/welcome.mp4", TestVideo());
    // The address goes straight to the engine's player, yet a failure must still be reported
    // through XVideoPlayer, which listens to it.
    player->videoPlayer->set_url(server.Url("/welcome.mp4"));
    ASSERT_TRUE(StepUntil([&] { return player->videoPlayer->isPlaying(); }));
    EXPECT_TRUE(Shows(100, 175, kRed));
    player->videoPlayer->set_url(server.Url("/absent.mp4"));
    EXPECT_TRUE(StepUntil([&] { return TakeError("XVideoPlayer::videoplayer. err = cannot fetch"); }));
}

TEST_F(Video, TheHelperPlaysAPackedClipAndGivesItBack) {
    // The asset is asked for by file name alone, without its folder. With playOnEnable off,
    // playback starts only when the videoPrepared callback calls Play.
    SetGlobal("view",
              Build(R"({"rect": "stretch", "components": {"RawImage": {}, "VideoPlayer": {"playOnEnable": false},
        "XVideoHelper": {"videoPlayer": ".", "rawImage": ".", "assetName": "Trailer.mp4"}}})"));
    // `loads` counts each onComplete: 1 for the trailer, 2 for the empty name, 3 for the load
    // under fresh options, 4 for the unknown name. The empty name keeps the current loader, while
    // the third attempt clears it. The original options are put back before the last load, which
    // needs the manifest. The extra yield at the end catches a completion told twice.
    PlayLua(R"(
        helper = view:GetComponent(Host.XGUI.XVideoHelper)
        local loads, ended = 0, false
        helper.onComplete = function() loads = loads + 1 end
        helper.videoPrepared = function() helper:Play() end
        helper.videoCompleted = function() ended = true end
        repeat coroutine.yield() until ended
        -- A name that starts no load is told inside the call: an empty one, and any before the manifest is read.
        local trailer = helper.assetLoader
        helper:LoadAsset("")
        assert(loads == 2 and helper.assetLoader == trailer)
        local Assets = Host.AssetManagement.AssetManager.Instance
        local options = Assets.AssetLoaderOptions
        Assets:Initialize(Host.GameLoaderOptions())
        helper:LoadAsset("Trailer.mp4")
        Assets:Initialize(options)
        assert(loads == 3 and helper.assetLoader == nil)
        -- One that the manifest lacks fails as its load ends.
        helper:LoadAsset("Nowhere.mp4")
        assert(loads == 3)
        repeat coroutine.yield() until loads == 4
        coroutine.yield()
        assert(loads == 4))");
    EXPECT_TRUE(TakeError("资源不存在 assetName=Trailer.mp4"));
    // The trailer's last picture outlasts the failed loads that followed it.
    EXPECT_TRUE(Shows(100, 150, kGreen));
    // Destroying the view must release the clip at once, as no step follows before the check.
    RunLua("view.sceneObject:DestroyImmediate()");
    EXPECT_THAT(OutstandingReferences(), testing::IsEmpty());
}

} // namespace
