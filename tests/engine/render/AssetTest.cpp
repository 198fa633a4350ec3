#include "engine/content/Archive.h"
#include "engine/content/ArchiveWriter.h"
#include "engine/content/AssetKind.h"
#include "engine/render/Sprite.h"
#include "tests/engine/render/Stage.h"

using namespace Engine;
using namespace Testing;

namespace {

struct SourceFile {
    std::string name;
    std::string bytes;
    std::string options = "{}";
};

class NoAssets : public AssetResolver {
    Ref<Object> Resolve(std::string_view, const Type&) override { return nullptr; }
};

Ref<Archive> Pack(const std::vector<SourceFile>& files) {
    NoAssets none;
    std::vector<PackedAsset> assets;
    for (const SourceFile& file : files) {
        const AssetKind& kind = *AssetKinds::ForFile(file.name);
        const Json options = Json::Parse(file.options);
        assets.push_back({file.name, kind.name,
                          kind.import ? kind.import({file.name, file.bytes, options, none}) : ToBytes(file.bytes)});
    }
    return Archive::OpenMemory(WriteArchive("test", assets));
}

std::string Png(Color32 color) {
    return std::string(AsText(Picture{4, 4, true, std::vector(16, color)}.EncodePng()));
}

using RenderAssets = Stage;

TEST_F(RenderAssets, APictureServesAsTextureOrSpriteByItsOptions) {
    const auto archive =
        Pack({{"Wall.png", Png(kRed)},
              {"Panel.png", Png(kBlue), R"({"sprite": true, "border": [1, 1, 1, 1], "filter": "Point"})"}});
    const auto wall = archive->Load("wall").As<Texture2D>();
    ASSERT_TRUE(wall);
    EXPECT_TRUE(wall->hasMipChain() && wall->wrapMode() == TextureWrapMode::Repeat);
    EXPECT_EQ(archive->Load<Sprite>("wall")->texture(), wall);

    const auto panel = archive->Load("panel").As<Sprite>();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->name(), "Panel");
    EXPECT_EQ(panel->innerUV(), Vector4(0.25f, 0.25f, 0.75f, 0.75f));
    EXPECT_TRUE(!panel->texture()->hasMipChain() && panel->texture()->filterMode() == FilterMode::Point);
    EXPECT_FALSE(archive->Load<Material>("panel"));
}

TEST_F(RenderAssets, APackedSceneIsDrawnAndSurvivesItsArchive) {
    const auto archive = Pack(
        {{"Yellow.png", Png({255, 255, 0})},
         {"Flat.shader",
          "@shader Game/Flat\n@property _Paint color 0 0 0 1\n@vertex\nvoid main() { gl_Position = ClipPosition(); }\n"
          "@fragment\nvoid main() { fragColor = _Paint; }"},
         {"Flat.mat", R"({"shader": "Flat.shader", "queue": 2100, "properties": {"_Paint": [0, 1, 0]}})"},
         {"Crate.mat", R"({"shader": "Engine/Lit", "properties": {"_MainTex": "Yellow.png", "_Color": "#FF00FF"}})"},
         {"Yard.scene", R"({"objects": [
            {"name": "Sun", "components": {"Light": {}, "SceneLighting": {"settings":
                {"fog": true, "fogColor": [0, 0, 1], "fogEndDistance": 19, "ambientLight": [0, 0, 0]}}}},
            {"position": [0, 0, -10], "components": {"Camera": {"orthographic": true, "orthographicSize": 4,
                                                                "backgroundColor": [0, 0, 0]}}},
            {"components": {"MeshFilter": {"sharedMesh": "Cube.mesh"}, "MeshRenderer": {"sharedMaterials": ["Crate.mat"]}}},
            {"position": [2, 0, 0],
             "components": {"MeshFilter": {"sharedMesh": "Sphere.mesh"}, "MeshRenderer": {"sharedMaterials": ["Flat.mat"]}}}
        ]})"}});
    const auto request = archive->LoadSceneAsync("yard", SceneLoadMode::Single);
    ASSERT_TRUE(StepUntil([&] { return request->isDone(); }));
    EXPECT_TRUE(Near(Next(), {128, 0, 128}));
    EXPECT_TRUE(Near(At(2), kGreen));
    EXPECT_EQ(Shader::Find("Game/Flat"), archive->Load("flat.shader"));

    archive->Unload(true);
    EXPECT_TRUE(Near(Next(), kBlack));
    EXPECT_FALSE(Shader::Find("Game/Flat"));
}

TEST_F(RenderAssets, MistakesAreLoggedWithTheirPlace) {
    const std::pair<SourceFile, const char*> cases[] = {
        {{"A.mat", R"({"shader": "Engine/Lit", "properties": {"_Color": "#nonsense"}})"}, "$.properties._Color"},
        {{"B.mat", R"({"shader": "Engine/Lit", "colour": 1})"}, "colour"},
        {{"C.png", Png(kRed), R"({"wrap": "Round"})"}, "$.wrap"},
        {{"D.png", "not a picture"}, "neither PNG nor JPEG"},
        {{"E.mesh", "MSH1"}, "cut short"},
        {{"F.shader", "@shader F\n@nonsense"}, "line 2"},
    };
    for (const auto& [file, reason] : cases) {
        const auto archive = Pack({file});
        EXPECT_FALSE(archive->Load(file.name)) << file.name;
        EXPECT_TRUE(TakeError(reason)) << file.name;
        archive->Unload(true);
    }
}

} // namespace
