/*
 * Sets the start-up update against a server whose answers are endless, cut off, silent, swapped or
 * contradictory. A case arms the server, launches the client and reads the alert that ends the
 * update. It then looks at the download folder, which outlives the launch, and lets a later start
 * finish from what is there. Faults that are to last through the client's own retries are injected
 * with kAlways and must be cleared before that start. The last test needs no server and gives
 * paths straight to the layout check of the list reader.
 */
#include "assets/AssetDownloadManager.h"
#include "engine/base/Strings.h"
#include "engine/scene/Time.h"
#include "launcher/screens/DefaultLoaderGUI.h"
#include "launcher/update/FileListReader.h"
#include "launcher/update/UpdateUtility.h"
#include "tests/launcher/update/UpdateFixture.h"
#include "tests/support/DiskLimit.h"

#include <gmock/gmock.h>

namespace {

using namespace Engine;
using namespace Testing;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using Fault = HttpTestServer::Fault;

const auto kConfirmation = HasSubstr("游戏发现新内容");

/// A content server that turns against the start-up update.
class UpdateAttack : public UpdateFixture {
protected:
    /// The first alert after the player has confirmed the size, if it is asked.
    std::string AlertAfterConfirmation() {
        // A failure of the version record or the list comes before the player is asked about the
        // size, so the first alert may already be the one wanted.
        const std::string text = NextAlert();
        if (text.find("游戏发现新内容") == text.npos) return text;
        PressAlert();
        return NextAlert();
    }

    /// Every file that the update has put in the download folder is whole: no part of a transfer, and no content
    /// file that differs from the server's. So the folder holds no more than the listed sizes.
    void ExpectNothingPartial() const {
        // A file that the server does not have, such as the client's own log, is only checked for
        // its ending. One that the server has must match it byte for byte.
        for (const std::string& name : Files::List(External())) {
            EXPECT_FALSE(name.ends_with("temp")) << name;
            EXPECT_TRUE(!Files::Exists(game->ServerFile(name)) || IsCurrent(name)) << name;
        }
    }

    /// The server's list as it is now.
    Json ServerList() const {
        // The list is an archive on the server, so it is unpacked to its text before it is parsed.
        return Json::Parse(UpdateUtility::ReadAssetList(Archive::OpenFile(game->ServerFile("files"))).value());
    }
};

TEST_F(UpdateAttack, EachAttackOnADownloadEndsOnTheRetryAlertAndTheNextStartRepairsIt) {
    Publish();
    game->PublishRelease("second");
    // Measured when an attack runs, on the second release. A reset at size - 1 leaves exactly one
    // byte missing.
    const auto sizeOf = [&](const std::string& name) { return size_t(Files::Size(game->ServerFile(name))); };
    const std::string now = "now.asset", base = "base.asset";
    // `code` is the part of the alert that names the step that failed. `frameSeconds` is raised
    // only for the silent cases, so that their time-outs pass in fewer frames.
    const struct {
        std::string name;
        std::function<void()> attack;
        std::string code;
        double frameSeconds = EngineFixture::kFrameSeconds;
    } cases[] = {
        {"endless", [&] { game->server.Inject("/" + now, Fault::Endless(), HttpTestServer::kAlways); },
         "DownloaderHotUpdateError"},
        {"reset at once", [&] { game->server.Inject("/" + now, Fault::Reset(0), HttpTestServer::kAlways); },
         "DownloaderHotUpdateError"},
        {"reset halfway",
         [&] { game->server.Inject("/" + now, Fault::Reset(sizeOf(now) / 2), HttpTestServer::kAlways); },
         "DownloaderHotUpdateError"},
        {"reset before the last byte",
         [&] { game->server.Inject("/" + now, Fault::Reset(sizeOf(now) - 1), HttpTestServer::kAlways); },
         "DownloaderHotUpdateError"},
        // Its time-outs pass at a quarter of a second in each frame.
        {"a byte, then silence", [&] { game->server.Inject("/" + now, Fault::Trickle(), HttpTestServer::kAlways); },
         "DownloaderHotUpdateError", 0.25},
        {"swapped archives",
         [&] {
             // Both archives are whole but stand under each other's name, so only a check of the
             // content against the list can tell.
             game->server.Serve("/" + now, Files::ReadText(game->ServerFile(base)));
             game->server.Serve("/" + base, Files::ReadText(game->ServerFile(now)));
         },
         "DownloaderHotUpdateError"},
        {"a silent version record",
         [&] { game->server.Inject("/version.txt", Fault::Silence(), HttpTestServer::kAlways); },
         "RemoteVerDownloaderError", 0.25},
        {"an endless list", [&] { game->server.Inject("/files", Fault::Endless(), HttpTestServer::kAlways); },
         "RemoteFileListDownloaderError"},
        {"an endless manifest",
         [&] { game->server.Inject("/xassetmanifest", Fault::Endless(), HttpTestServer::kAlways); },
         "ManifestDownloaderError"},
    };
    for (const auto& [name, attack, code, frameSeconds] : cases) {
        SCOPED_TRACE(name);
        // Without its downloads the client must ask for the version, the list, the manifest and
        // the archives again, so each attacked path is sure to be requested.
        Files::DeleteFolder(External());
        attack();
        Launch();
        {
            // Neither the list nor the manifest has a listed size: a full disk ends them.
            const DiskLimit disk(16 << 20);
            Time::set_steppedDelta(frameSeconds);
            EXPECT_THAT(AlertAfterConfirmation(), HasSubstr(code));
            // Put back at once, since the repairing start is meant to run at the usual frame
            // length.
            Time::set_steppedDelta(EngineFixture::kFrameSeconds);
        }
        ExpectNothingPartial();
        EXPECT_FALSE(Files::Exists(External("version.txt"))) << "the next start must see the update as unfinished";
        TakeErrors();

        game->server.ClearFaults();
        // Puts the server folder's own copies back under their names, which undoes the swap.
        for (const std::string& file : {now, base})
            game->server.Serve("/" + file, Files::ReadText(game->ServerFile(file)));
        // One confirmation and no other alert: the update completes at the first go. Start also
        // waits for the background download, so "later.asset" can be checked below.
        EXPECT_THAT(Start(), ElementsAre(kConfirmation));
        ExpectRelease("second");
        ExpectNothingPartial();
        for (const char* file : {"files", "xassetmanifest", "base.asset", "now.asset", "later.asset"})
            EXPECT_TRUE(IsCurrent(file)) << file;
    }
}

TEST_F(UpdateAttack, AByteASecondShowsOnTheLoadingScreenAndArrivesWhole) {
    Publish();
    const auto size = int64_t(Files::Size(game->ServerFile("now.asset")));
    game->server.Inject("/now.asset", Fault::Trickle());
    Launch();
    EXPECT_THAT(PressAlert(), kConfirmation);
    // Gives -1 while no download of that name is listed, which is the case both before it begins
    // and after it has ended.
    const auto received = [] {
        const auto downloads = AssetManagement::AssetDownloadManager::Instance()->Downloading();
        const auto* now = downloads->Find("now.asset");
        return now ? (*now)->bytesReceived : -1;
    };
    // The first byte comes by itself and each Release lets one more through. After the last byte
    // the download may leave the list before it is seen at its full size, so -1 also counts there.
    for (int64_t byte = 1; byte <= size; ++byte) {
        if (byte > 1) game->server.Release();
        ASSERT_TRUE(StepUntil([&] { return received() == byte || (byte == size && received() == -1); })) << byte;
        // A second passes between any two bytes, so the whole transfer takes at least as many
        // seconds as the file has bytes. The single request counted below shows that progress,
        // however slow, holds the time-out off.
        StepSeconds(1);
        // Checked once, at the half rounded down: byte 150 of 301.
        if (byte == size / 2) {
            EXPECT_THAT(DefaultLoaderGUI::s_DefaultLoaderGUI()->contentText()->text(),
                        HasSubstr(Format("{0} B/{1} B", byte, size)));
        }
    }
    EXPECT_THAT(PlayThrough(), testing::IsEmpty());
    EXPECT_EQ(game->server.RequestCount("/now.asset"), 1) << "no time-out came";
    ExpectRelease("first");
    EXPECT_TRUE(IsCurrent("now.asset"));
}

TEST_F(UpdateAttack, AListWhoseEntriesContradictOrEscapeIsRefusedWholeAndNothingIsLost) {
    Publish();
    Start();
    // The first release's archive is what the device has to lose. It is compared after each
    // refusal.
    const Bytes first = Files::ReadBytes(External("now.asset"));
    game->PublishRelease("second");
    const Json list = ServerList();
    // Gives the list's entry for the path, or a default Json when there is none.
    const auto entry = [&](const std::string& path) {
        for (const Json& file : list["p_AllFiles"].AsArray())
            if (file["path"].AsString() == path) return file;
        return Json();
    };
    // An entry of the real list with one field replaced, so that nothing but this field
    // contradicts the others.
    const auto changed = [&](const std::string& path, const std::string& key, Json value) {
        Json file = entry(path);
        file.Set(key, std::move(value));
        return file;
    };
    // The first two share a path but not its content. The third needs "now.asset" to be a folder
    // while the list has it as a file. The last climbs out of "now" and then out of the download
    // folder.
    const struct {
        std::string name;
        Json added;
        std::string error;
    } cases[] = {
        {"a path twice with another digest", changed("now.asset", "md5", Md5::Of("other")), "listed twice"},
        {"a path twice with another size", changed("now.asset", "size", 1), "listed twice"},
        {"a file that is a folder", changed("now.asset", "path", "now.asset/inner"), "as a file and as a folder"},
        {"a path outside", changed("now.asset", "path", "now/../../victim"), "names no file"},
    };
    for (const auto& [name, added, error] : cases) {
        SCOPED_TRACE(name);
        Json spoiled = list;
        Json::Array& files = spoiled.Find("p_AllFiles")->AsArray();
        // Before and after the entries that it contradicts.
        files.insert(files.begin(), added);
        files.push_back(added);
        // The version record gets the digest of the spoiled list, so the list passes as the one
        // announced and is judged by its entries.
        ServeList(spoiled.Dump());
        Launch();
        EXPECT_THAT(NextAlert(), AllOf(HasSubstr("RemoteFileListDecodeError"), HasSubstr(error)));
        EXPECT_TRUE(TakeError(error));
        EXPECT_TRUE(Files::ReadBytes(External("now.asset")) == first) << "nothing is deleted for a refused list";
    }

    // This entry agrees with the one already there in every field. The same storage, untouched by
    // the refusals, now takes the update.
    Json repeated = list;
    repeated.Find("p_AllFiles")->Add(entry("now.asset"));
    ServeList(repeated.Dump());
    EXPECT_THAT(Start(), ElementsAre(kConfirmation)) << "a repeated entry does no harm";
    ExpectRelease("second");
    EXPECT_TRUE(IsCurrent("now.asset"));
}

// The refused rows name a path both as a file and as the folder of another, such as "a/b" beside
// "a/b/c". In the last row "a/b" is only ever a folder, and "a/b/c" may come twice because the
// entries are equal.
TEST(FileListLayout, AFileInTheFolderOfAnotherIsFoundAtAnyDepthAndInAnyOrder) {
    const struct {
        std::vector<std::string> paths;
        bool refused;
    } cases[] = {
        {{"a/x", "a/b/c", "a/b"}, true},
        {{"a/b/c", "a/b"}, true},
        {{"a/b", "a/b/c"}, true},
        {{"a/x", "a/b/c", "a"}, true},
        {{"a/x", "a/b/c", "a/b/d", "a/b/c"}, false},
    };
    for (const auto& [paths, refused] : cases) {
        SCOPED_TRACE(Strings::Join(paths, " "));
        // The layout remembers what it has been given, so each row needs a new one.
        FileListReader::Layout layout;
        bool failed = false;
        for (const std::string& path : paths) {
            XAssetsFiles::FileStruct file;
            file.path = path;
            // Adding goes on after a refusal, so `failed` tells whether any of the row's paths was
            // refused, whichever it was.
            try {
                layout.Add(file);
            } catch (const Error& error) {
                EXPECT_THAT(error.what(), HasSubstr("as a file and as a folder"));
                failed = true;
            }
        }
        EXPECT_EQ(failed, refused);
    }
}

} // namespace
