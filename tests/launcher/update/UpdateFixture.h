/*
 * Plays starts of the client inside the test's own process, against a server and a data folder
 * that Publish sets up. Publish comes first, because `game` is empty until then. Launch begins a
 * start, the alert helpers step frames until something shows, and Start runs it all to the end of
 * the background download. Downloads stay on the device between starts, so each start continues
 * from the last.
 */
#pragma once

#include "assets/BackgroundDownloadQueue.h"
#include "core/AssetDefine.h"
#include "engine/base/Digest.h"
#include "engine/content/ArchiveWriter.h"
#include "engine/host/Application.h"
#include "engine/ui/text/Text.h"
#include "launcher/Launcher.h"
#include "launcher/screens/DefaultAlertGUI.h"
#include "script/LuaEnvironment.h"
#include "tests/launcher/update/PublishedGame.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LuaFixture.h"
#include "ui/controls/XButton.h"

#include <gtest/gtest.h>

namespace Testing {

/// Starts of the client against a PublishedGame, pressing the alerts that come up on the way.
class HOST_ONLY UpdateFixture : public WithLua<EngineFixture> {
protected:
    using Json = Engine::Json;
    using Texts = std::vector<std::string>;

    ~UpdateFixture() override { TakeError("IsSupports"); }

    void Publish(const Json::Object& config = {}) { game.emplace(dataFolder(), config); }

    void Launch(bool checkUpdate = true) {
        Restart();
        Engine::SceneObject::Create("rudar")->AddComponent<Launcher>()->checkUpdate = checkUpdate;
    }

    /// Presses every alert until the scripts run or the application quits, and gives the alerts' texts.
    Texts PlayThrough() {
        // The limit of ten ends a start that keeps coming back to its retry alert. The last
        // condition tells an alert from the end of the start, as StepUntil stops for both. The
        // check after the loop then fails if neither end was reached.
        Texts alerts;
        const auto isOver = [] {
            return Engine::Application::isQuitting() ||
                   (LuaEnvironment::Instance() && LuaEnvironment::Instance()->initProgress == 10);
        };
        while (alerts.size() < 10 && StepUntil([&] { return IsAlertShown() || isOver(); }) && IsAlertShown())
            alerts.push_back(PressAlert());
        EXPECT_TRUE(isOver()) << testing::PrintToString(alerts);
        return alerts;
    }

    /// A whole start, background downloads included.
    Texts Start() {
        Launch();
        const Texts alerts = PlayThrough();
        EXPECT_TRUE(StepUntil([] {
            return Engine::Application::isQuitting() ||
                   !AssetManagement::BackgroundDownloadQueue::Instance()->isRuning();
        }));
        return alerts;
    }

    static Ref<DefaultAlertGUI> alert() { return DefaultAlertGUI::s_DefaultAlertGUI(); }
    static bool IsAlertShown() { return bool(alert()->instanceObject()); }
    // When no alert comes in time, the words "no alert" stand in for its text, so a comparison
    // fails with a readable message.
    std::string NextAlert() { return StepUntil(IsAlertShown) ? alert()->contentText()->text() : "no alert"; }
    std::string PressAlert() {
        // Read before the press, which may close the alert or bring up another.
        const std::string text = NextAlert();
        if (IsAlertShown()) alert()->sureBtn()->onClick();
        return text;
    }

    static std::string External(const std::string& name = "") {
        return AssetManagement::AssetDefine::ExternalSDCardsPath() + name;
    }
    bool IsCurrent(const std::string& name) const { return game->IsCurrentIn(External(), name); }
    void ExpectRelease(const std::string& name) { RunLua("assert(release == '" + name + "', release)"); }

    /// Replaces the server's list, with a version record to match.
    void ServeList(const std::string& text) {
        // The archive is written before its digest is taken for the version record. Without the
        // new digest the client would not accept the list.
        const Engine::PackedAsset list{"files.txt", "text", Engine::ToBytes(text)};
        Engine::Files::WriteBytes(game->ServerFile("files"), Engine::WriteArchive("files", {&list, 1}));
        Json version = Json::Parse(Engine::Files::ReadText(game->ServerFile("version.txt")));
        version.Set("p_files_md5", Engine::Md5::OfFile(game->ServerFile("files")));
        Engine::Files::WriteText(game->ServerFile("version.txt"), version.Dump());
    }

    std::optional<PublishedGame> game;
};

} // namespace Testing
