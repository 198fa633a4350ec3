/*
 * Writes small archives, opens them from files or memory and follows their content through to
 * loaded assets, links between archives and running scenes. Most failures come back as an empty
 * reference plus a logged error, which the tests collect with TakeError or TakeErrors.
 * Asynchronous requests are finished by stepping the fixture until they are done. The last two
 * tests turn to damaged archives and to templates that would grow without bound, which have to end
 * in refusals and not in a crash.
 */
#include "engine/base/Digest.h"
#include "engine/base/Files.h"
#include "engine/content/ArchiveLayout.h"
#include "tests/engine/content/ContentSamples.h"
#include "tests/support/LuaFixture.h"

#include <random>

namespace {

using namespace Engine;
using namespace Samples;
using testing::ElementsAre;

/// Does not compress, so that an archive of it is too large to be read whole.
std::string Noise(size_t size, unsigned seed) {
    // The same seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(seed);
    std::string bytes(size, 0);
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

class ArchiveTest : public Testing::LuaFixture {
protected:
    // The path is the same for each call within a test, so a second Save replaces the file from
    // which an archive may still be open. The archive's own name is stored inside it and does not
    // come from the path.
    std::string Save(const Bytes& bytes) {
        const std::string path = scratchFolder() / "any name";
        Files::WriteBytes(path, bytes);
        return path;
    }

    // ASSERT_TRUE returns from this helper and not from the test, so after a wait that runs out
    // the test is marked as failed but its body goes on.
    void Await(const Ref<AsyncOperation>& operation) {
        ASSERT_TRUE(StepUntil([&] { return operation->isDone(); }));
    }
};

TEST_F(ArchiveTest, ScriptsLoadByNameAndType) {
    // The explicit length keeps the zero byte and what follows it, where a plain literal would
    // end.
    SetGlobal("path", Save(ArchiveOf({{"Game.Main.bytes", std::string("a\0b", 3)},
                                      {"Hero.txt", "\xEF\xBB\xBFtext"},
                                      {"Hero.asset", R"({"$type": "Table", "rows": [1, 2]})"}})));
    // Names ignore case and may lack their ending; among assets that share a name the requested
    // type decides, so hero is a text or a table whose sum is 1 + 2 = 3. Repeated loads give the
    // same object until it is destroyed, after which the archive makes a new one. A wrong type
    // gives nil without an error, while an unknown name also logs one. Unload(true) destroys the
    // archive together with what it loaded.
    PlayLua(R"(
        local Engine = Host.Engine
        local opening = Engine.Archive.OpenFileAsync(path)
        assert(opening.archive == nil and opening.progress < 1)
        while not opening.isDone do coroutine.yield() end
        local archive = opening.archive
        assert(archive.name == "sample" and opening.progress == 1 and not archive.holdsScenes)
        assert(table.concat(archive:GetAssetNames(), " ") == "game.main.bytes hero.txt hero.asset")
        assert(archive:Contains("GAME.main") and not archive:Contains("game") and not archive:Contains("hero.png"))

        local script = archive:Load("game.main")
        assert(script.name == "Game.Main" and script.bytes == "a\0b" and script == archive:Load("game.main.bytes"))
        assert(archive:Load("hero").text == "text" and archive:Load("hero", Host.Samples.Table).sum == 3)
        assert(archive:Load("hero.txt", Host.Samples.Table) == nil and archive:Load("nobody") == nil)
        assert(#archive:LoadAll(Engine.TextAsset) == 2)

        script:DestroyImmediate()
        local loaded
        archive:LoadAsync("game.main").onDone:Add(function(request) loaded = request.asset end)
        while not loaded do coroutine.yield() end
        assert(loaded ~= script and loaded.bytes == "a\0b")

        archive:Unload(true)
        assert(not Host.IsAlive(archive) and not Host.IsAlive(loaded) and not pcall(archive.Load, archive, "hero"))
    )");
    // The name that the archive lacks, once.
    EXPECT_THAT(TakeErrors(), ElementsAre(R"(The archive sample holds no asset "nobody")"));
}

TEST_F(ArchiveTest, RefusesAWrongCrcAndWhatIsNoWholeArchive) {
    const Bytes bytes = ArchiveOf({{"a.txt", Noise(3 << 20, 1)}});
    EXPECT_EQ(AsText(bytes).substr(0, 7), Archive::signature());
    EXPECT_TRUE(Archive::OpenFile(Save(bytes), Crc32(bytes)));

    // One more than the right CRC, so the checksum is all that is wrong.
    const Ref<ArchiveRequest> request = Archive::OpenMemoryAsync(bytes, Crc32(bytes) + 1);
    Await(request);
    EXPECT_FALSE(request->archive());
    EXPECT_TRUE(TakeError("its CRC is"));

    EXPECT_FALSE(Archive::OpenMemory({}));
    EXPECT_FALSE(Archive::OpenMemory(Bytes(bytes.begin(), bytes.end() - 1)));
    EXPECT_FALSE(Archive::OpenMemory(Bytes(100, 'x')));
    EXPECT_FALSE(Archive::OpenFile(scratchFolder()));
    // One error for each refusal: no bytes, an archive short of its last byte, plain letters, and
    // a folder in place of a file.
    EXPECT_EQ(TakeErrors().size(), 4u);
    EXPECT_FALSE(Archive::OpenFile("missing.asset"));
    EXPECT_TRUE(TakeError("missing.asset: No such file"));
}

TEST_F(ArchiveTest, ReferencesResolveWhenAnAssetLoadsWhateverTheOrderOfOpening) {
    // Opened before the archive that its links lead to, since links are looked up when an asset
    // loads. A folder in front of the name and a missing ending both still lead to Shared.txt, and
    // Ping and Pong link to each other across the two archives.
    const Ref<Archive> users = Open({{"A.asset", R"({"$type": "Table", "link": "../texts/Shared.txt"})"},
                                     {"B.prefab", R"({"components": {"Marker": {"text": "shared"}}})"},
                                     {"Ping.asset", R"({"$type": "Table", "link": "Pong.asset"})"},
                                     {"Late.asset", R"({"$type": "Table", "link": "Shared.txt"})"}});
    const Ref<Archive> shared =
        Open({{"Shared.txt", "s"}, {"Pong.asset", R"({"$type": "Table", "link": "Ping.asset"})"}});

    const Ref<TextAsset> text = shared->Load<TextAsset>("shared");
    const Ref<SceneObject> original = users->Load<SceneObject>("b");
    const Ref<SceneObject> copy = original->Instantiate();
    EXPECT_EQ(users->Load<Table>("a")->link, text);
    EXPECT_EQ(copy->GetComponent<Marker>()->text, text);
    const Ref<Table> ping = users->Load<Table>("ping");
    // Ping leads to Pong, and Pong back to the very same Ping, so an asset that is still being
    // loaded can already be linked to.
    EXPECT_EQ(ping->link.As<Table>()->link, ping);

    // Unload(false) closes the archive but leaves its loaded assets alive. Late is loaded after
    // that, so its link finds nothing: the asset comes without it, and an error is logged.
    shared->Unload(false);
    EXPECT_EQ(text->text(), "s");
    EXPECT_FALSE(users->Load<Table>("late")->link);
    EXPECT_TRUE(TakeError("Late.asset: there is no Object \"Shared.txt\""));

    // Pong has outlived the archive that it came from, so it is destroyed by hand.
    ping->link->DestroyImmediate();
    users->Unload(true);
    // Unloading twice is allowed, and the second call changes nothing.
    users->Unload(true);
    EXPECT_FALSE(original);
    // Unloading destroys the archive's original, but neither the copy made from it nor the text of
    // the other archive.
    EXPECT_TRUE(copy && text);
    EXPECT_TRUE(Archive::GetOpen().empty());
}

TEST_F(ArchiveTest, SurvivesUnloadingInFlightAndChangesToItsFile) {
    const std::string first = Noise(1 << 20, 1), second = Noise(1 << 20, 2);
    const std::string path = Save(ArchiveOf({{"big.bytes", first}}));
    const Ref<Archive> unloaded = Archive::OpenFile(path), old = Archive::OpenFile(path);
    const Ref<AssetRequest> abandoned = unloaded->LoadAsync("big");
    // The request is still under way. It must end all the same, without an asset, or a caller
    // waiting for it would hang.
    unloaded->Unload(true);

    // Puts other content at the path while old is open. Its load must still give the first bytes,
    // so an archive keeps to what it opened and not to what the path now leads to.
    Save(ArchiveOf({{"big.bytes", second}}));
    const Ref<AssetRequest> request = old->LoadAsync("big");
    Await(request);
    Await(abandoned);
    EXPECT_FALSE(abandoned->asset());
    // Compared inside EXPECT_TRUE, as EXPECT_EQ would print a megabyte of noise on failure.
    EXPECT_TRUE(AsText(request->asset().As<TextAsset>()->bytes()) == first);

    const Ref<Archive> truncated = Archive::OpenFile(path);
    // Cuts the very file that the archive has open, from over a million bytes to 1000, so the
    // asset's data is no longer all there when it is read.
    std::filesystem::resize_file(path, 1000);
    Await(truncated->LoadAsync("big"));
    EXPECT_TRUE(TakeError("big.bytes: its file has shrunk"));
}

TEST_F(ArchiveTest, ScenesLoadSinglyOrAdditivelyWithTheEventBetweenCreateAndStart) {
    const Ref<Archive> archive = Open({{"Town.scene", R"({"objects": [
        {"name": "A", "components": {"Marker": {"object": "/B/C"}}}, {"name": "B", "children": [{"name": "C"}]}]})"}});
    EXPECT_THAT(archive->GetSceneNames(), ElementsAre("town.scene"));
    const Ref<SceneObject> earlier = SceneObject::Create("Earlier");
    // The list is static and may hold calls from before.
    Marker::s_Calls.clear();
    // Writes to the same list as the markers, so that the order of the event and their hooks can
    // be seen: creation, event, start.
    Scenes::onLoaded = [](Ref<Scene> scene, SceneLoadMode) { Marker::s_Calls.push_back("loaded " + scene->name()); };

    const Ref<SceneRequest> single = archive->LoadSceneAsync("town.scene", SceneLoadMode::Single);
    Await(single);
    EXPECT_THAT(Marker::s_Calls, ElementsAre("create A", "loaded Town", "start A"));
    EXPECT_FALSE(earlier);
    // /B/C is a path from the scene's root, and it resolves although B comes after A in the
    // source.
    EXPECT_EQ(SceneObject::Find("A")->GetComponent<Marker>()->object, SceneObject::Find("C"));

    Await(archive->LoadSceneAsync("town", SceneLoadMode::Additive));
    const Ref<SceneRequest> missing = archive->LoadSceneAsync("village", SceneLoadMode::Single);
    // Unloads the archive before the request is awaited. The request still ends, and as no scene
    // was found, its Single mode removes nothing: both towns stay, each with one marker.
    archive->Unload(true);
    Await(missing);
    EXPECT_FALSE(missing->scene());
    EXPECT_TRUE(TakeError("no scene \"village\""));
    EXPECT_EQ(Scenes::active(), single->scene());
    EXPECT_EQ(SceneObject::FindComponents<Marker>().size(), 2u);
}

/// As an attacker would, so that the damage gets past the checksums to the code behind them.
void MendChecksums(Bytes& bytes, size_t indexSize, size_t assetCount) {
    using namespace ArchiveLayout;
    // Copied bytewise, as an offset into the array need not be aligned for a uint32_t.
    const auto put = [&](size_t offset, uint32_t crc) { std::memcpy(&bytes[offset], &crc, sizeof crc); };
    for (size_t asset = 0; asset < assetCount; ++asset) {
        // The records follow the header and the index head without gaps. Their offsets count from
        // the end of the index, so an offset of 0 means the byte at sizeof(Header) + indexSize.
        const size_t at = sizeof(Header) + sizeof(IndexHead) + asset * sizeof(ArchiveLayout::Record);
        ArchiveLayout::Record record;
        std::memcpy(&record, &bytes[at], sizeof record);
        const size_t start = sizeof(Header) + indexSize + record.offset;
        // A damaged offset or size may lead past the end. Such a record keeps its old checksum, as
        // there are no such bytes to sum.
        if (start + record.storedSize <= bytes.size())
            put(at + offsetof(ArchiveLayout::Record, storedCrc),
                Crc32(ByteView(bytes).subspan(start, record.storedSize)));
    }
    // Has to come last: this checksum covers the index, and with it the record checksums written
    // above.
    put(offsetof(Header, indexCrc), Crc32(ByteView(bytes).subspan(sizeof(Header), indexSize)));
}

TEST_F(ArchiveTest, MutatedArchivesNeverCrash) {
    const Sources sources{{"t.txt", std::string(500, 'a')},
                          {"d.asset", R"({"$type":"Table","rows":[1,2],"link":"p.prefab"})"},
                          {"p.prefab", R"({"components":{"Marker":{"text":"t.txt","other":"."}}})"},
                          {"s.scene", R"({"objects":[{"template":"p.prefab","scale":2}]})"}};
    const Bytes sound = ArchiveOf(sources);
    ArchiveLayout::Header header;
    std::memcpy(&header, sound.data(), sizeof header);
    std::mt19937 random(7);
    int opened = 0;
    for (int round = 0; round < 3000; ++round) {
        Bytes bytes = sound;
        // Changes one to three bytes anywhere, header included.
        for (int count = 1 + random() % 3; count > 0; --count) bytes[random() % bytes.size()] = uint8_t(random());
        // Three rounds in four get matching checksums, so that their damage reaches the parsing
        // code; in the others the checksums themselves are put to the test.
        if (round % 4 != 0) MendChecksums(bytes, header.indexSize, sources.size());
        // Cuts after mending, so the lost bytes are still covered by the sizes and checksums.
        if (round % 50 == 0) bytes.resize(random() % bytes.size());
        if (const Ref<Archive> archive = Archive::OpenMemory(bytes)) {
            ++opened;
            for (const std::string& name : archive->GetAssetNames()) archive->Load(name);
            archive->Unload(true);
        }
        TakeErrors();
    }
    // Guards the test itself: with too few archives opened the loading code would hardly be
    // reached, and with too many the damage would hardly be noticed.
    EXPECT_GT(opened, 500);
    EXPECT_LT(opened, 2500);
}

TEST_F(ArchiveTest, HostileChainsOfTemplatesAreRefused) {
    Sources doubling{{"t0.prefab", "{}"}}, chain{{"t0.prefab", "{}"}};
    // Each level of doubling holds eight copies of the one below, so t20 stands for 8^20, or about
    // 10^18, objects from a few short texts. The chain stays a single object wide but goes 1000
    // templates deep.
    for (int level = 1; level <= 1000; ++level) {
        const std::string name = fmt::format("t{}.prefab", level);
        const std::string node = fmt::format(R"({{"template": "t{}.prefab"}})", level - 1);
        doubling.emplace_back(name, fmt::format(R"({{"children": [{0}, {0}, {0}, {0}, {0}, {0}, {0}, {0}]}})", node));
        chain.emplace_back(name, node);
    }
    EXPECT_FALSE(Open(chain)->Load("t1000"));
    EXPECT_TRUE(TakeError("chain of more than"));
    // Twenty levels are far fewer than in the chain above, so here it is the number of objects
    // that is refused and not the depth.
    EXPECT_FALSE(Open(doubling)->Load("t20"));
    EXPECT_TRUE(TakeError("there are more than"));
    EXPECT_FALSE(Open({{"self.prefab", R"({"children": [{"template": "self.prefab"}]})"}})->Load("self"));
    EXPECT_TRUE(TakeError("made from itself"));
}

} // namespace
