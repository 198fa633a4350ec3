#include "assets/XAssetManifest.h"
#include "assets/XAssetsFiles.h"
#include "engine/base/Crypto.h"
#include "engine/base/Digest.h"
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/content/Archive.h"
#include "engine/content/TextAsset.h"
#include "engine/navigation/Navigation.h"
#include "engine/render/Picture.h"
#include "engine/render/Sprite.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/PackedContent.h"
#include "tests/support/Process.h"

#include <elf.h>
#include <zip.h>

namespace {

using namespace Engine;
using testing::ElementsAre;
using testing::HasSubstr;
using Testing::PackedContent;

const std::string kScripts = "00/00000000000000000000000000000000.asset";

std::string Png(Color32 color) {
    return std::string(AsText(Picture{.width = 1, .height = 1, .pixels = {color}}.EncodePng()));
}

PackedContent::Sources Game() {
    return {
        {"pack.json", R"({
                "version": {"dev": "12", "art": "7", "date": "today"}, "data": "data",
                "imports": [{"files": "ui/*.png", "options": {"sprite": true, "pixelsPerUnit": 10}}],
                "scripts": {"folder": "scripts", "nested": ["scripts/game/rules/**", "scripts/game/config/*"], "assets": "tables/*"},
                "archives": [{"name": "01/ui.asset", "files": ["ui/**", "builtin:shaders/Unlit.shader"], "options": "BUILDING|LAUNCHDOWNLOAD"},
                             {"name": "world/{name}.asset", "files": "world/*", "tag": 3, "priority": 9},
                             {"name": "{folder}.asset", "files": "scenes/**"}]})"},
        {"data/default.xcfg", "{}"},
        {"scripts/game/Main.lua", "return 1"},
        {"scripts/game/config/launcher.lua", "return 2"},
        {"scripts/game/rules/fight.lua", "return 3"},
        {"tables/SportLibrary.asset", R"({"$type": "XAssetManifest"})"},
        {"ui/Icon.png", Png({255, 0, 0})},
        {"ui/Icon.png.import", R"({"pixelsPerUnit": 20})"},
        {"world/Bark.png", Png({0, 255, 0})},
        {"world/Wood.mat", R"({"shader": "Engine/Lit", "properties": {"_MainTex": "Bark.png"}})"},
        {"world/Tree.prefab", R"({"components": {"MeshRenderer": {"sharedMaterials": ["Wood.mat"]}}} // a comment)"},
        {"scenes/Town/Town.scene", R"({"objects": [{"template": "../../world/Tree.prefab"}]})"}};
}

std::map<std::string, std::string> DigestsOf(const std::string& folder) {
    std::map<std::string, std::string> digests;
    for (const std::string& path : Files::List(folder)) digests[path] = Md5::OfFile(Paths::Join(folder, path));
    return digests;
}

Ref<XAssetsFiles> FileListOf(const PackedContent& content) {
    const Ref<Archive> archive = content.Open("files");
    return XAssetsFiles::FromJson(archive->Load<TextAsset>(archive->GetAssetNames().at(0))->text());
}

bool IsSigned(const PackedContent& content, const std::string& path) {
    const std::string file = Paths::Join(content.serverFolder(), path);
    return Signature::Verify(Files::ReadBytes(content.dataFolder() + "/publisher.pub"), path, Files::ReadBytes(file),
                             Files::ReadBytes(file + ".sig"));
}

Bytes Unzip(const Bytes& bytes, const std::string& name) {
    zip_t* zip =
        zip_open_from_source(zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr), ZIP_RDONLY, nullptr);
    zip_file_t* file = zip ? zip_fopen(zip, name.c_str(), 0) : nullptr;
    if (!file) Fail("the zip has no {}", name);
    Bytes contents(1 << 16);
    contents.resize(zip_fread(file, contents.data(), contents.size()));
    zip_fclose(file);
    zip_discard(zip);
    return contents;
}

using PackerTest = Testing::EngineFixture;

TEST_F(PackerTest, TheListsDescribeTheServersTreeAndTheBuiltInPart) {
    const PackedContent content(Game());
    auto server = DigestsOf(content.serverFolder());
    const auto version = XVersionFile::FromJson(Files::ReadText(content.serverFolder() + "/version.txt"));
    EXPECT_EQ(version->p_ArtVersion.svnVer, "7");
    EXPECT_EQ(version->p_files_md5, server["files"]);
    EXPECT_EQ(version->p_manifest_md5, server["xassetmanifest"]);

    const Ref<XAssetsFiles> list = FileListOf(content);
    EXPECT_EQ(list->p_FileCount, std::ssize(server) - 3);
    for (const auto& file : *list->p_AllFiles) {
        EXPECT_EQ(file->md5, server[file->path]);
        EXPECT_EQ(file->size, Files::Size(Paths::Join(content.serverFolder(), file->path)));
    }
    const Ref<XAssetsFiles::FileStruct> tree = (*list->allFilesMap())["world/tree.asset"];
    EXPECT_EQ(std::tuple(tree->tag, tree->priority, tree->options), std::tuple(3, 9, XAssetsFiles::NONE));
    EXPECT_EQ((*list->allFilesMap())[kScripts + ".sig"]->options, 1 | 4 | 16);

    const std::string builtIn = content.dataFolder() + "/A_AssetBundles";
    EXPECT_THAT(Files::List(builtIn),
                ElementsAre(kScripts, kScripts + ".sig", "01/ui.asset", "files", "version.txt", "xassetmanifest"));
    for (const auto& [path, digest] : DigestsOf(builtIn)) EXPECT_EQ(digest, server[path]);
    EXPECT_EQ(Files::ReadText(content.dataFolder() + "/default.xcfg"), "{}");
    EXPECT_EQ(Json::Parse(Files::ReadText(content.dataFolder() + "/secrets.json")).GetString("aesKey").size(), 32u);
    EXPECT_FALSE(Files::Exists(content.dataFolder() + "/publisher.key"));
}

TEST_F(PackerTest, TheManifestHasRealCrcsAndTransitiveDependencies) {
    const PackedContent content(Game());
    const Ref<Archive> archive = content.Open("xassetmanifest");
    const auto manifest = archive->Load<XAssetManifest>(archive->GetAssetNames().at(0));
    EXPECT_EQ(manifest->GetAssetBundleNameAtAssetName("Town.scene"), "town.asset");
    EXPECT_EQ(manifest->GetAssetBundleNameAtAssetName("Unlit.shader"), "01/ui.asset");
    EXPECT_THAT(manifest->GetAllDependencies("town.asset"),
                ElementsAre("world/bark.asset", "world/tree.asset", "world/wood.asset"));
    EXPECT_THAT(manifest->GetAllDependencies("world/wood.asset"), ElementsAre("world/bark.asset"));
    EXPECT_EQ(manifest->GetAssetBundleCrc("town.asset"),
              Crc32(Files::ReadBytes(content.serverFolder() + "/town.asset")));

    const Ref<Archive> ui = content.Open("01/ui.asset");
    const Ref<Sprite> icon = ui->Load("icon").As<Sprite>();
    const Ref<Texture2D> texture = ui->Load<Texture2D>("icon");
    EXPECT_EQ(icon->pixelsPerUnit(), 20);
    EXPECT_EQ(icon->texture(), texture);
    icon->DestroyImmediate();
    EXPECT_TRUE(ui->Load("icon").As<Sprite>());
    EXPECT_EQ(ui->Load<Texture2D>("icon"), texture);
}

TEST_F(PackerTest, ScriptsAreSignedAndSplitBetweenTheMainAndTheNestedArchive) {
    const PackedContent content(Game());
    EXPECT_TRUE(IsSigned(content, kScripts));
    const Ref<Archive> main = content.Open(kScripts);
    EXPECT_THAT(main->GetAssetNames(), ElementsAre("game.main.bytes", "game.config.launcher.bytes", "tempcode.bytes"));

    Bytes bytes = main->Load<TextAsset>("tempcode")->bytes();
    EXPECT_NE(AsText(bytes).substr(0, 7), Archive::signature());
    std::ranges::copy(Archive::signature(), bytes.begin());
    const Ref<Archive> nested = Archive::OpenMemory(bytes);
    EXPECT_EQ(nested->Load<TextAsset>("game.rules.fight")->text(), "return 3");
    EXPECT_TRUE(nested->Load("SportLibrary"));
}

/// The head of an ELF file of that type, for that processor, and as many other bytes.
std::string Elf(uint16_t type, uint16_t machine, uint8_t wordSize = ELFCLASS64, size_t more = 64) {
    std::string bytes(std::max<size_t>(sizeof(Elf64_Ehdr), 20) + more, '\0');
    bytes.replace(0, 4, ELFMAG);
    bytes[EI_CLASS] = static_cast<char>(wordSize);
    bytes[EI_DATA] = ELFDATA2LSB;
    std::memcpy(&bytes[offsetof(Elf64_Ehdr, e_type)], &type, 2);
    std::memcpy(&bytes[offsetof(Elf64_Ehdr, e_machine)], &machine, 2);
    return bytes;
}

TEST_F(PackerTest, ThePatchIsAZipInAZipWithASignedDigestList) {
    PackedContent content(Game());
    content.job.patchLibrary = scratchFolder() / "library";
    content.job.patchAbi = "x86_64";
    const std::string library = Elf(ET_DYN, EM_X86_64);
    Files::WriteText(content.job.patchLibrary, library);
    content.Repack();

    const std::string patch = "00/00000000000000000000000000000002_x86_64.asset", digests = "00/natbin_md5_x86_64.txt";
    EXPECT_TRUE(IsSigned(content, patch) && IsSigned(content, digests));
    EXPECT_EQ((*FileListOf(content)->allFilesMap())[patch]->options, 2 | 16);
    EXPECT_EQ(Files::ReadText(content.serverFolder() + "/" + digests), "libnatbin.so=" + Md5::Of(library));
    const Bytes outer = content.Open(patch)->Load<TextAsset>("patch")->bytes();
    EXPECT_EQ(AsText(Unzip(Unzip(outer, "lib_x86_64_libnatbin.so.zip"), "libnatbin.so")), library);
}

TEST_F(PackerTest, ThePatchMustBeASharedLibraryForItsProcessor) {
    const std::tuple<std::string, const char*, const char*> cases[] = {
        {"code", "x86_64", "it is not a little-endian ELF file"},
        {Elf(ET_EXEC, EM_X86_64), "x86_64", "not a shared library, but an ELF file of another type"},
        {Elf(ET_DYN, EM_AARCH64), "x86_64", "a shared library for another processor than x86_64"},
        {Elf(ET_DYN, EM_ARM, ELFCLASS32), "arm64-v8a", "for another processor than arm64-v8a"},
        {Elf(ET_DYN, EM_X86_64), "../x86_64", "\"../x86_64\" is not a processor that the patch can be for"},
        {Elf(ET_DYN, EM_X86_64).substr(0, 30), "x86_64", "not a little-endian ELF file"},
    };
    PackedContent content(Game());
    content.job.patchLibrary = scratchFolder() / "library";
    const auto before = DigestsOf(content.job.outputFolder);
    for (const auto& [library, abi, message] : cases) {
        Files::WriteText(content.job.patchLibrary, library);
        content.job.patchAbi = abi;
        EXPECT_THAT([&] { content.Repack(); }, testing::ThrowsMessage<Error>(HasSubstr(message))) << abi;
    }
    EXPECT_EQ(DigestsOf(content.job.outputFolder), before);

    Files::WriteText(content.job.patchLibrary, Elf(ET_DYN, EM_ARM, ELFCLASS32));
    content.job.patchAbi = "armeabi-v7a";
    EXPECT_NO_THROW(content.Repack());
}

TEST_F(PackerTest, ChangingOneFileChangesOnlyItsArchiveAndTheLists) {
    PackedContent content(Game());
    auto before = DigestsOf(content.serverFolder());
    content.Repack({{"world/Bark.png", Png({0, 0, 255})}});
    std::vector<std::string> changed;
    for (const auto& [path, digest] : DigestsOf(content.serverFolder()))
        if (before[path] != digest) changed.push_back(path);
    EXPECT_THAT(changed, ElementsAre("files", "version.txt", "world/bark.asset", "xassetmanifest"));
}

TEST_F(PackerTest, AMistakeNamesFileAndPathAndLeavesTheOutputUntouched) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"world/Bad.prefab", R"({"components": {"Nothing": {}}})",
         "world/Bad.prefab: $.components.Nothing: there is no component"},
        {"world/Bad.prefab", R"({"components": {"MeshFilter": {"mash": 1}}})",
         "world/Bad.prefab: $.components.MeshFilter.mash: "},
        {"world/Bad.prefab", R"({"components": {"MeshFilter": {"sharedMesh": "Bark.png"}}})",
         "sharedMesh: there is no Mesh \"Bark.png\""},
        {"world/Bad.prefab", "{,}", "world/Bad.prefab: "},
        {"world/ICON.png", "", "world/ICON.png: the asset name is already taken by ui/Icon.png"},
        {"world/Bad.png", "no picture", "world/Bad.png: "},
        {"world/Bad.glb", "glTF", "world/Bad.glb: it is not valid glTF"},
        {"world/Bad.xyz", "", "world/Bad.xyz: no kind of asset"},
        {"world/Caf\xE9.png", "", "$.archives[1]: the name of \"world/Caf\\xE9.png\" is not UTF-8; rename the file"},
        {"scenes/Town/Second.scene", "{}", "town.asset already has a scene"},
        {"scenes/Town/Notes.txt", "",
         "town.asset: it holds the scene scenes/Town/Town.scene and also scenes/Town/Notes.txt"},
        {"scripts/game.main.lua", "", "the module name \"game.main\" is already taken"},
        {"scripts/game/Broken.lua", "local x = 1\nfunction f()\n",
         "the script does not compile: scripts/game/Broken.lua:3: 'end' expected (to close 'function' at line 2)"},
        {"scripts/game/rules/bad.lua", "return return",
         "scripts/game/rules/bad.lua:1: unexpected symbol near 'return'"},
        {"tables/Bad.prefab", R"({"template": "Tree.prefab"})", "the script archive must stand alone"},
        {"data/publisher.pub", "", "two files of the output are named \"publisher.pub\""},
        {"pack.json", R"({"archives": [{"name": "a", "files": ["ui/*", "*.png"]}]})",
         "pack.json: $.archives[0].files[1]: no file matches"},
        {"pack.json", R"({"archives": [{"name": "a", "files": "ui/*", "tag": 200}]})",
         "pack.json: $.archives[0].tag: "},
        {"pack.json", R"({"archives": [{"name": "../a", "files": "ui/*"}]})", "cannot be an archive's name"},
    };
    for (const auto& [path, text, message] : cases) {
        PackedContent content(Game());
        const auto before = DigestsOf(content.job.outputFolder);
        const PackedContent::Sources change{{path, text}};
        EXPECT_THAT([&] { content.Repack(change); }, testing::ThrowsMessage<Error>(HasSubstr(message)));
        EXPECT_EQ(DigestsOf(content.job.outputFolder), before);
    }
}

TEST_F(PackerTest, AnAssetCanBeBakedFromTheSceneThatRefersToIt) {
    const PackedContent content({{"paths/Town.navmesh", R"({"source": "Town.scene"})"},
                                 {"town/Town.scene", R"({"objects": [{"template": "Floor.prefab",
                                      "components": {"NavigationSurface": {"navigationMesh": "Town.navmesh"}}}]})"},
                                 {"props/Floor.prefab", R"({"components": {"BoxCollider": {"size": [10, 1, 10]}}})"}});
    content.Open("props.asset");
    content.Open("paths.asset");
    const Ref<SceneRequest> loading = content.Open("town.asset")->LoadSceneAsync("town", SceneLoadMode::Single);
    ASSERT_TRUE(StepUntil([&] { return loading->isDone(); }));
    NavigationHit hit;
    EXPECT_TRUE(Navigation::SamplePosition({3, 0.5f, 3}, hit, 0.5f));
}

TEST_F(PackerTest, RefusesAnOutputThatWouldReplaceItsSources) {
    PackedContent content(Game());
    content.job.outputFolder = content.job.contentFolder;
    EXPECT_THAT([&] { content.Repack(); }, testing::ThrowsMessage<Error>(HasSubstr("overlaps")));
}

TEST_F(PackerTest, TheProgramKeepsItsKeysShowsProgressAndCompilesShaders) {
    const PackedContent content(Game());
    const std::string out = scratchFolder() / "out";
    const std::vector<std::string> pack{"pack",   content.job.contentFolder, "--out", out,
                                        "--keys", content.job.keyFolder};
    EXPECT_EQ(Testing::Process("rudar-pack", {"keygen", content.job.keyFolder}).Wait(), 0);
    Testing::Process sound("rudar-pack", pack);
    EXPECT_EQ(sound.Wait(), 0) << sound.output();
    EXPECT_THAT(sound.output(), HasSubstr("Checking"));
    EXPECT_EQ(DigestsOf(out), DigestsOf(content.job.outputFolder));

    Files::WriteText(content.job.contentFolder + "/world/Eye.gltf", R"({"asset": {"version": "2.0"},
        "cameras": [{"type": "perspective", "perspective": {"yfov": 1, "znear": 0.1}}]})");
    Testing::Process warned("rudar-pack", pack);
    EXPECT_EQ(warned.Wait(), 0) << warned.output();
    EXPECT_THAT(warned.output(), HasSubstr("Warning: world/Eye.gltf: $.cameras: cameras are left out\n"));
    std::filesystem::remove(content.job.contentFolder + "/world/Eye.gltf");

    Files::WriteText(content.job.contentFolder + "/ui/Bad.shader",
                     "@shader Bad\n@vertex\nvoid main() { gl_Position = nonsense; }\n@fragment\nvoid main() {}\n");
    Testing::Process broken("rudar-pack", pack);
    EXPECT_EQ(broken.Wait(), 1);
    EXPECT_THAT(broken.output(), testing::AllOf(HasSubstr("ui/Bad.shader: "), HasSubstr("nonsense")));
}

TEST_F(PackerTest, TheDeveloperKeySignsCodeForTheDebugPage) {
    const PackedContent content(Game());
    const std::string keys = content.job.keyFolder;
    const Bytes developer = Files::ReadBytes(keys + "/developer.pub");
    EXPECT_EQ(Files::ReadBytes(content.dataFolder() + "/developer.pub"), developer);
    EXPECT_NE(developer, Files::ReadBytes(keys + "/publisher.pub"));

    const std::string file = scratchFolder() / "LuaMain.lua";
    Files::WriteText(file, "print('hello')");
    Testing::Process sign("rudar-pack", {"sign", keys, "res/Inject/LuaMain.lua", file});
    EXPECT_EQ(sign.Wait(), 0) << sign.output();
    const Bytes signature = Files::ReadBytes(file + ".sig");
    EXPECT_TRUE(Signature::Verify(developer, "res/Inject/LuaMain.lua", Files::ReadBytes(file), signature));
    EXPECT_FALSE(Signature::Verify(developer, "res/Other.lua", Files::ReadBytes(file), signature));
    EXPECT_EQ(Testing::Process("rudar-pack", {"sign", scratchFolder() / "none", "a.lua", file}).Wait(), 1);
}

} // namespace
