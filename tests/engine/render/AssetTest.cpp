/*
 * Source files given as strings are imported, packed into an archive in memory, loaded back and
 * judged by the pixels they draw. Import turns each file into a packed asset, and Pack wraps the
 * result in an archive. The tests cover import options, a whole scene, the wording of errors, and
 * assets whose bytes are damaged at random between importing and packing. The stage draws a frame
 * on Next, while At reads another point of the frame already drawn.
 */
#include "engine/content/Archive.h"
#include "engine/content/ArchiveWriter.h"
#include "engine/content/AssetKind.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Sprite.h"
#include "tests/engine/render/Stage.h"

#include <random>

using namespace Engine;
using namespace Testing;

namespace {

// A file as it would lie on disk, with its import options as JSON text. The default is an empty
// object, so a file without options still parses.
struct SourceFile {
    std::string name;
    std::string bytes;
    std::string options = "{}";
};

// Finds nothing, so importers run without other assets at hand. References such as a material's
// shader are resolved when the archive loads them.
class NoAssets : public AssetResolver {
    Ref<Object> Resolve(std::string_view, const Type&) override { return nullptr; }
};

// Runs the importer of each file's kind. A kind without one keeps its bytes as they are. The kind
// is dereferenced unchecked, so every name must be one that AssetKinds knows.
std::vector<PackedAsset> Import(const std::vector<SourceFile>& files) {
    NoAssets none;
    std::vector<PackedAsset> assets;
    for (const SourceFile& file : files) {
        const AssetKind& kind = *AssetKinds::ForFile(file.name);
        const Json options = Json::Parse(file.options);
        assets.push_back({file.name, kind.name,
                          kind.import ? kind.import({file.name, file.bytes, options, none}) : ToBytes(file.bytes)});
    }
    return assets;
}

Ref<Archive> Pack(const std::vector<SourceFile>& files) {
    return Archive::OpenMemory(WriteArchive("test", Import(files)));
}

// A picture of 4 by 4 equal pixels, so a sprite border of 1 pixel is a quarter of its width.
std::string Png(Color32 color) {
    return std::string(AsText(Picture{4, 4, true, std::vector(16, color)}.EncodePng()));
}

using RenderAssets = Stage;

TEST_F(RenderAssets, APictureServesAsTextureOrSpriteByItsOptions) {
    const auto archive =
        Pack({{"Wall.png", Png(kRed)},
              {"Panel.png", Png(kBlue), R"({"sprite": true, "border": [1, 1, 1, 1], "filter": "Point"})"}});
    // Assets are asked for in lower case and without their extension, though they were packed as
    // "Wall.png".
    const auto wall = archive->Load("wall").As<Texture2D>();
    ASSERT_TRUE(wall);
    EXPECT_TRUE(wall->hasMipChain() && wall->wrapMode() == TextureWrapMode::Repeat);
    // A picture imported without the sprite option still yields a sprite when one is asked for,
    // and that sprite shares the texture loaded above instead of making a second one.
    EXPECT_EQ(archive->Load<Sprite>("wall")->texture(), wall);

    const auto panel = archive->Load("panel").As<Sprite>();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->name(), "Panel");
    // The border of 1 pixel in 4 leaves the inside from 1/4 to 3/4 on both axes.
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
    // The scene loads over several frames, so the stage is stepped until the request is done.
    const auto request = archive->LoadSceneAsync("yard", SceneLoadMode::Single);
    ASSERT_TRUE(StepUntil([&] { return request->isDone(); }));
    // Yellow times magenta leaves red. The cube's front face lies at z -0.5, which is 9.5 from the
    // camera and half of the fog's end distance of 19, so red and blue fog mix evenly.
    EXPECT_TRUE(Near(Next(), {128, 0, 128}));
    // The flat shader applies neither light nor fog. Its _Paint defaults to black, so green proves
    // that the material's own value arrived.
    EXPECT_TRUE(Near(At(2), kGreen));
    EXPECT_EQ(Shader::Find("Game/Flat"), archive->Load("flat.shader"));

    // Unloading with true also destroys what was loaded from the archive. The scene must still
    // draw without its assets, leaving the black background, and the shader must no longer be
    // found by name.
    archive->Unload(true);
    EXPECT_TRUE(Near(Next(), kBlack));
    EXPECT_FALSE(Shader::Find("Game/Flat"));
}

TEST_F(RenderAssets, MistakesAreLoggedWithTheirPlace) {
    // Each broken file is paired with a text that its logged error must contain: a JSON path, the
    // offending key, a line number or a plain reason.
    const std::pair<SourceFile, const char*> cases[] = {
        {{"A.mat", R"({"shader": "Engine/Lit", "properties": {"_Color": "#nonsense"}})"}, "$.properties._Color"},
        {{"B.mat", R"({"shader": "Engine/Lit", "colour": 1})"}, "colour"},
        {{"C.png", Png(kRed), R"({"wrap": "Round"})"}, "$.wrap"},
        {{"D.png", "not a picture"}, "neither PNG nor JPEG"},
        {{"E.mesh", "MSH1"}, "cut short"},
        {{"F.shader", "@shader F\n@nonsense"}, "line 2"},
    };
    for (const auto& [file, reason] : cases) {
        // Packing must get through even with a broken file. The mistake shows as an empty result
        // from Load together with the logged error.
        const auto archive = Pack({file});
        EXPECT_FALSE(archive->Load(file.name)) << file.name;
        EXPECT_TRUE(TakeError(reason)) << file.name;
        archive->Unload(true);
    }
}

/// A skinned quad whose weights name more bones than it has bind poses.
std::string SkinnedQuad() {
    // Works on a copy, since the built-in quad is shared. Vertex i hangs on bone i, but only bone
    // 0 gets a bind pose, so bones 1 to 3 point past the end.
    const auto mesh = Instantiate(Mesh::Primitive(PrimitiveShape::Quad));
    mesh->SetBoneWeights({{{0}}, {{1}}, {{2}}, {{3}}});
    mesh->set_bindposes({Matrix4x4::Translate({1, 0, 0})});
    return std::string(AsText(mesh->Encode()));
}

// First proves that the undamaged set draws, then damages one asset per round and loads, draws and
// unloads everything. A load may fail, but nothing may crash.
TEST_F(RenderAssets, DamagedAssetsLoadOrFailButNeverCrashWhenDrawn) {
    const Picture quarters{2, 2, true, {kRed, kGreen, kBlue, kWhite}};
    // Imported once and copied in each round, so damage never adds up. The assets lean on each
    // other: the prefab uses the mesh, the material and the sprite, and the material uses the
    // shader and the wall.
    const std::vector<PackedAsset> sound = Import({
        {"Wall.png", Png(kRed)},
        {"Photo.jpg", std::string(AsText(quarters.EncodeJpeg(90)))},
        {"Panel.png", Png(kBlue), R"({"sprite": true, "border": [1, 1, 1, 1]})"},
        {"Skin.mesh", SkinnedQuad()},
        {"Flat.shader", "@shader Game/Damaged\n@property _Paint color 0 1 0 1\n@property _MainTex texture white\n"
                        "varying vec2 vUv;\n@vertex\nvoid main() { gl_Position = ClipPosition(); vUv = aUv0; }\n"
                        "@fragment\nvoid main() { fragColor = _Paint * texture(_MainTex, vUv); }"},
        {"Flat.mat",
         R"({"shader": "Flat.shader", "keywords": ["_A"], "properties": {"_Paint": [1, 1, 0], "_MainTex": "Wall.png"}})"},
        {"Crate.prefab", R"({"components": {"MeshFilter": {"sharedMesh": "Skin.mesh"},
            "MeshRenderer": {"sharedMaterials": ["Flat.mat", "Flat.mat"]}},
            "children": [{"components": {"SkinnedMeshRenderer": {"sharedMesh": "Skin.mesh", "bones": ["."],
                          "sharedMaterials": ["Flat.mat"]}}},
                         {"components": {"SpriteRenderer": {"sprite": "Panel.png"}}}]})"},
    });
    {
        const Ref<Archive> archive = Archive::OpenMemory(WriteArchive("sound", sound));
        const Ref<SceneObject> copy = archive->Load<SceneObject>("crate")->Instantiate();
        // The yellow _Paint times the red wall texture gives red.
        EXPECT_TRUE(Near(Next(0.25f, 0.25f), kRed));
        archive->Unload(true);
        copy->DestroyImmediate();
    }

    // The damage is done before packing, so that it reaches the decoders past the archive's checksums.
    std::mt19937 random(5);
    // Counts the rounds in which the prefab still loaded and was drawn.
    int drawn = 0;
    for (int round = 0; round < 400; ++round) {
        std::vector<PackedAsset> assets = sound;
        // The 7 assets take turns, so each is damaged at least 57 times in 400 rounds.
        Bytes& bytes = assets[size_t(round) % assets.size()].bytes;
        // Overwrites 1 to 3 bytes. The modulo needs bytes that are not empty, which holds because
        // the cutting comes afterwards and only touches this round's copy.
        for (int count = 1 + int(random() % 3); count > 0; --count) bytes[random() % bytes.size()] = uint8_t(random());
        // Every fifth round also cuts the asset to a shorter length, possibly to nothing. As 5 and
        // 7 share no factor, the cut reaches every asset in time.
        if (round % 5 == 0) bytes.resize(random() % bytes.size());

        const Ref<Archive> archive = Archive::OpenMemory(WriteArchive("damaged", assets));
        ASSERT_TRUE(archive);
        for (const std::string& name : archive->GetAssetNames()) {
            // The results are dropped on purpose. Each name is loaded plainly and then as four
            // types, so that mismatched requests run over damaged bytes too.
            archive->Load(name);
            for (const Type* type : {&Reflect::ClassOf<Texture2D>(), &Reflect::ClassOf<Sprite>(),
                                     &Reflect::ClassOf<Mesh>(), &Reflect::ClassOf<Material>()})
                archive->Load(name, *type);
        }
        if (const Ref<SceneObject> crate = archive->Load<SceneObject>("crate")) {
            const Ref<SceneObject> copy = crate->Instantiate();
            // Drawn once with its assets loaded and once after they are destroyed, while the copy
            // is still in the scene.
            Next();
            drawn += 1;
            archive->Unload(true);
            Next();
            copy->DestroyImmediate();
        } else {
            archive->Unload(true);
        }
        TakeErrors();
    }
    // Guards against a test that passes because every damaged set is refused: more than a quarter
    // of the rounds must have drawn.
    EXPECT_GT(drawn, 100);
    EXPECT_TRUE(Near(Next(), kBlack));
}

} // namespace
