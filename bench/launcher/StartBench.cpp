/*
 * Three timings around starting the game: the longest frame while an update compares long file
 * lists, the cost that kept scripts add to such a comparison, and a whole warm start of the sample
 * in a process of its own. The first publishes a game in temporary folders and steps frames until
 * LaunchUpdate reports completion. The second runs FileComparison directly, without stepping
 * frames.
 */
#include "assets/AssetManager.h"
#include "assets/BackgroundDownloadQueue.h"
#include "assets/GameLoaderOptions.h"
#include "bench/support/Bench.h"
#include "core/AssetDefine.h"
#include "core/GameSdkData.h"
#include "core/XConfig.h"
#include "engine/base/Digest.h"
#include "engine/base/Folders.h"
#include "engine/base/Log.h"
#include "engine/content/ArchiveWriter.h"
#include "engine/scene/Frame.h"
#include "launcher/screens/DefaultLoaderGUI.h"
#include "launcher/update/FileComparison.h"
#include "launcher/update/LaunchUpdate.h"
#include "tests/launcher/update/PublishedGame.h"
#include "tests/support/Process.h"

#include <thread>

namespace {

using namespace AssetManagement;
using namespace Engine;
using namespace Testing;

constexpr int kEntries = 10'000;

// Spreads the entries over 100 folders of 100 files: entry 1234 is in folder 34, named by its
// number padded to 32 digits.
std::string PathOf(int entry) {
    return fmt::format("{:02}/{:032}.asset", entry % 100, entry);
}

/// In each release every second file has another digest.
Bytes ListArchive(int release) {
    const auto list = New<XAssetsFiles>();
    for (int entry = 0; entry < kEntries; ++entry) {
        const auto file = New<XAssetsFiles::FileStruct>();
        file->path = PathOf(entry);
        // An even entry hashes the same text in every release, as entry 8 does with "8 0"; entry 7
        // hashes "7 1", "7 2" and "7 3".
        file->md5 = Md5::Of(AsBytes(fmt::format("{} {}", entry, entry % 2 * release)));
        list->p_AllFiles->Add(file);
    }
    const PackedAsset text{"files.txt", "text", ToBytes(list->ToJson())};
    return WriteArchive("files", {&text, 1});
}

// Release 1 is built in, release 2 is in the device's storage with all its files present but
// empty, and release 3 is on the server. The version file carries the digest of the served
// archive, so it is written after it.
void PrepareLongLists(const PublishedGame& game) {
    Files::WriteBytes(AssetDefine::BuildinAssetPath() + "files", ListArchive(1));
    Files::WriteBytes(AssetDefine::ExternalSDCardsPath() + "files", ListArchive(2));
    for (int entry = 0; entry < kEntries; ++entry)
        Files::WriteText(AssetDefine::ExternalSDCardsPath() + PathOf(entry), "");
    Files::WriteBytes(game.ServerFile("files"), ListArchive(3));
    const auto version = New<XVersionFile>();
    version->p_files_md5 = Md5::OfFile(game.ServerFile("files"));
    Files::WriteText(game.ServerFile("version.txt"), version->ToJson());
}

/// Of a whole update that reads three long lists and compares them, by the wall clock.
double LongestUpdateFrame() {
    const TempFolder device;
    Folders::SetRoots(device / "data", device / "storage");
    const PublishedGame game(device / "data", {{"m_BackgroundDownload", false}});
    PrepareLongLists(game);
    XConfig::ReadConfigAtFile();
    GameSdkData::sdCardPermission = true;
    AssetManager::Instance()->Initialize(New<GameLoaderOptions>());
    DefaultLoaderGUI::Open();
    Frame::Step();

    bool isComplete = false;
    SceneObject::Create("rudar")->AddComponent<LaunchUpdate>()->onUpdateComplete = [&] { isComplete = true; };
    double longest = 0;
    for (int frame = 0; !isComplete && frame < 10'000; ++frame) {
        longest = std::max(longest, Bench::WallSeconds([] { Frame::Step(); }, 1));
        // The pause lies outside the timed step and leaves other threads time to work. With it,
        // giving up after 10,000 frames means at least 50 s of waiting.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The odd half of the files differs between releases 2 and 3, so exactly 5,000 must be queued.
    // An update that skipped the comparison fails here instead of reporting a fine time.
    if (!isComplete || BackgroundDownloadQueue::Instance()->totalNeedDownload()->Count() != kEntries / 2)
        Fail("the update did not find the changed files");
    Frame::Shutdown();
    return longest;
}

BENCH(FileListComparison) {
    Log::set_consoleEnabled(false);
    // No frame may be held up, so the worst of three runs counts.
    const double longest = std::max({LongestUpdateFrame(), LongestUpdateFrame(), LongestUpdateFrame()});
    Bench::Report("longest frame of an update, lists of 10,000 files", longest * 1000, "ms", 10);
}

BENCH(KeptScriptsInTheComparison) {
    const TempFolder device;
    const std::string folder = device / "";
    std::vector<FileComparison::Entry> entries;
    for (int entry = 0; entry < kEntries; ++entry) {
        entries.push_back({PathOf(entry), "1", 0, -1, XAssetsFiles::LUA});
        Files::WriteText(folder + PathOf(entry), "");
    }
    std::unique_ptr<FileComparison> comparison;
    // The files are current, but for those of the kept copies, which stay in place as the comparison lists them.
    const auto prepare = [&](int kept) {
        // The count is copied because the returned function outlives this call; what it refers to
        // lives as long as the bench.
        return [&, kept] {
            // Each round gets a fresh object, so no run starts from the results of the one before.
            comparison = std::make_unique<FileComparison>();
            comparison->folder = folder;
            comparison->current = comparison->local = entries;
            for (int entry = 0; entry < kept; ++entry) comparison->kept[entries[entry].path] = "0";
        };
    };
    const auto compare = [&] { comparison->Run(); };
    const std::vector<double> seconds = Bench::CpuSecondsByTurns({{prepare(2), compare}, {prepare(0), compare}}, 40);
    Bench::Compare("comparison of 10,000 current files with two scripts kept, against none", seconds[0] * 1e3,
                   seconds[1] * 1e3, "ms", 1.1);
}

#ifndef RUDAR_SHIPPING
BENCH(WarmStart) {
    const TempFolder run;
    // Stands in for the player: confirms any alert that is showing until the game's main module is
    // loaded, then ends.
    Files::WriteText(run / "player.lua", R"(
        while not package.loaded["game.main"] do
            local alert = Host.DefaultAlertGUI.s_DefaultAlertGUI
            if alert.instanceObject then alert.sureBtn.onClick:Invoke() end
            coroutine.yield()
        end)");
    const auto start = [&] {
        Process client("/usr/bin/env", {"RUN_FOLDER=" + run.path(), SourceFolder() / "sample/run.sh",
                                        BinaryFolder().parent_path(), "--headless", "--drive", run / "player.lua"});
        if (client.Wait() != 0) Fail("the sample did not start: {}", client.output());
    };
    // An untimed first run in the same folder, so that the timed one is not the first to use it.
    start();
    Bench::Report("warm start of the sample, to \"game.main\" and out", Bench::WallSeconds(start), "s", 3);
}
#endif

} // namespace
