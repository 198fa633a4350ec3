/*
 * Builds small glTF models in memory, packs them and checks the assets that come out and the
 * messages for what is refused or left out. A Model pairs a JSON document with a binary buffer.
 * Accessors and buffer views are numbered in the order of the calls that add them, and the JSON
 * literals rely on those numbers. Text() or Binary() comes last and makes a file for
 * PackedContent, whose constructor packs it. Expected positions have x negated and triangles
 * reversed, because glTF is right-handed and the engine left-handed.
 */
#include "engine/animation/ClipPlayer.h"
#include "engine/base/Encoding.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/base/Strings.h"
#include "engine/content/Archive.h"
#include "engine/content/ArchiveFile.h"
#include "engine/content/ArchiveWriter.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/support/PackedContent.h"
#include "tests/support/Process.h"
#include "tests/support/RenderFixture.h"

#include <random>

namespace {

using namespace Engine;
using testing::ElementsAre;
using Testing::Near;
using Testing::PackedContent;

// The componentType codes of glTF, which are those of OpenGL. The first two are the unsigned
// types; Exported() adds the code of the signed short for itself.
constexpr int kByte = 5121, kShort = 5123, kFloat = 5126;

/// A glTF document to which accessors, numbered from 0, are added.
class Model {
public:
    // Both lists have to exist before the first Add or AddView, which look them up. They replace
    // lists of the same name in the text, so numbering starts from 0.
    explicit Model(std::string_view text) : json(Json::Parse(text)) {
        json.Set("asset", Json::Object{{"version", "2.0"}});
        json.Set("bufferViews", Json::Array());
        json.Set("accessors", Json::Array());
    }

    // `count` is the number of items, not of numbers: four VEC3 take 12 numbers. The two are not
    // compared, which lets a test write an accessor that does not fit its data. The result is the
    // new accessor, for adding members such as "normalized".
    template <class T> Json& Add(const char* type, int componentType, size_t count, const std::vector<T>& numbers) {
        return json.Find("accessors")
            ->Add(Json::Object{
                {"bufferView", AddView(numbers)}, {"type", type}, {"componentType", componentType}, {"count", count}});
    }

    // Adds bytes without an accessor, as pictures and the parts of a sparse accessor need, and
    // returns the number of the new view.
    template <class T> size_t AddView(const std::vector<T>& numbers) {
        const size_t offset = m_Buffer.size(), size = numbers.size() * sizeof(T);
        // The size is unsigned, so -size % 4 is the padding up to the next multiple of 4: 6 bytes
        // get 2 more, 12 get none. Each view thus starts at a multiple of 4, as floats require,
        // while byteLength leaves the padding out.
        m_Buffer.append(reinterpret_cast<const char*>(numbers.data()), size).append(-size % 4, 0);
        json.Find("bufferViews")->Add(Json::Object{{"buffer", 0}, {"byteOffset", offset}, {"byteLength", size}});
        return json["bufferViews"].size() - 1;
    }

    // Embeds the buffer as a data address. The buffer is described here and not earlier because
    // its length is known only once the views have been added.
    std::string Text() {
        const std::string uri = "data:application/octet-stream;base64," + Base64::Encode(AsBytes(m_Buffer));
        json.Set("buffers", Json::Array{Json::Object{{"byteLength", m_Buffer.size()}, {"uri", uri}}});
        return json.Dump();
    }

    std::string Binary() {
        // A buffer without an address is the one in the binary chunk. Setting it replaces the
        // description that an earlier Text() may have left.
        json.Set("buffers", Json::Array{Json::Object{{"byteLength", m_Buffer.size()}}});
        std::string text = json.Dump();
        // Chunks must be multiples of 4 long, and JSON is filled up with spaces: 21 bytes get 3.
        // The binary buffer needs no filling here, because AddView has padded it.
        text.append(-text.size() % 4, ' ');
        const auto word = [](uint32_t value) { return std::string(reinterpret_cast<const char*>(&value), 4); };
        // The chunk type "BIN" ends in a zero byte, which counts as its fourth, so the string is
        // given its length explicitly.
        const std::string chunks =
            word(text.size()) + "JSON" + text + word(m_Buffer.size()) + std::string("BIN\0", 4) + m_Buffer;
        // The header is 12 bytes: the magic, the version and the total length, which includes the
        // header itself.
        return "glTF" + word(2) + word(chunks.size() + 12) + chunks;
    }

    Json json;

private:
    std::string m_Buffer;
};

/// Red and green above blue and white.
Bytes Quarters() {
    // The rows of a Picture run from the bottom up, so blue and white come first.
    return Picture{.width = 2, .height = 2, .pixels = {{0, 0, 255}, {255, 255, 255}, {255, 0, 0}, {0, 255, 0}}}
        .EncodePng();
}

/// A square of 2 by 2 that faces +z and shows its picture upright.
Model Sign() {
    // The filter 9728 takes the nearest texel, which keeps the four colours unmixed up to their
    // borders so that single pixels can be compared.
    Model model(R"({"scenes": [{"nodes": [0]}], "nodes": [{"name": "Board", "mesh": 0}],
        "meshes": [{"name": "Board", "primitives": [
            {"attributes": {"POSITION": 0, "NORMAL": 1, "TEXCOORD_0": 2}, "indices": 3, "material": 0}]}],
        "materials": [{"name": "Paint", "pbrMetallicRoughness": {"baseColorTexture": {"index": 0}}}],
        "textures": [{"source": 0, "sampler": 0}], "samplers": [{"magFilter": 9728, "minFilter": 9728}],
        "images": [{"bufferView": 4, "mimeType": "image/png"}]})");
    model.Add<float>("VEC3", kFloat, 4, {-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0});
    model.Add<float>("VEC3", kFloat, 4, {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1});
    // The bytes are normalised, so 255 means 1. In glTF, v runs down from the top of the picture,
    // which is why the two lower corners have 255 and the upper ones 0.
    model.Add<uint8_t>("VEC2", kByte, 4, {0, 255, 255, 255, 255, 0, 0, 0}).Set("normalized", true);
    model.Add<uint16_t>("SCALAR", kShort, 6, {0, 1, 2, 0, 2, 3});
    // The four accessors have taken the views 0 to 3, so the picture becomes view 4, which
    // "images" refers to. It takes no accessor number: the next Add makes accessor 4 on view 5.
    model.AddView(Quarters());
    return model;
}

/// An arm along +x, whose clip raises it by a quarter turn.
Model Arm() {
    // The joints are listed as hand, then shoulder, against their order in the tree, so a mix-up
    // of node and joint numbers shows. Two nodes share the name "Hand.mesh", and the mesh has
    // none. The hand's matrix, written column by column, turns it a quarter about z, doubles its
    // size and moves it 2 along x.
    Model model(R"({"nodes": [{"name": "Shoulder", "translation": [1, 0, 0], "children": [1, 2]},
                              {"name": "Hand.mesh", "matrix": [0,2,0,0, -2,0,0,0, 0,0,2,0, 2,0,0,1]}, {"name": "Hand.mesh"},
                              {"name": "Skin", "mesh": 0, "skin": 0}],
        "skins": [{"joints": [1, 0], "inverseBindMatrices": 3}],
        "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "JOINTS_0": 1, "WEIGHTS_0": 2}, "mode": 5}]}],
        "animations": [{"name": "raise", "samplers": [{"input": 4, "output": 5}],
                        "channels": [{"sampler": 0, "target": {"node": 0, "path": "rotation"}}]}]})");
    // The last position, (9, 9, 9), is a decoy that the sparse part at the end replaces with (3,
    // 0, 0).
    model.Add<float>("VEC3", kFloat, 4, {1, 1, 0, 1, 0, 0, 3, 1, 0, 9, 9, 9});
    model.Add<uint8_t>("VEC4", kByte, 4, {1, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0});
    // The third vertex has the weights 3 and 1, which do not add up to 1 and must come out as 0.75
    // and 0.25.
    model.Add<float>("VEC4", kFloat, 4, {1, 0, 0, 0, 1, 0, 0, 0, 3, 1, 0, 0, 1, 0, 0, 0});
    // These undo the joints' places at rest. The hand stands at x = 1 + 2 = 3, turned and doubled,
    // so its matrix halves, turns back and carries (3, 0, 0) to the origin; the shoulder's moves
    // by -1 along x.
    model.Add<float>("MAT4", kFloat, 2, {0, -.5f, 0, 0, .5f, 0, 0, 0, 0, 0, .5f, 0, 0,  1.5f, 0, 1,
                                         1, 0,    0, 0, 0,   1, 0, 0, 0, 0, 1,   0, -1, 0,    0, 1});
    model.Add<float>("SCALAR", kFloat, 2, {0, 0.1f});
    // From no turn to a quarter turn about z, reached after 0.1 seconds.
    model.Add<float>("VEC4", kFloat, 2, {0, 0, 0, 1, 0, 0, std::sqrt(.5f), std::sqrt(.5f)});
    // The sparse part says that item 3 is (3, 0, 0). Its two views have no accessor of their own.
    const Json places = Json::Object{{"bufferView", model.AddView<uint8_t>({3})}, {"componentType", kByte}};
    const Json values = Json::Object{{"bufferView", model.AddView<float>({3, 0, 0})}};
    model.json.Find("accessors")
        ->AsArray()[0]
        .Set("sparse", Json::Object{{"count", 1}, {"indices", places}, {"values", values}});
    return model;
}

/// Names as modelling programs write them. A quantised fan in one interleaved view, a loose triangle whose positions
/// are all sparse, and a line; a cubic, a stepped and a one-key channel; a light, a camera and a morph target.
Model Exported() {
    // The scene to be used is the second, after an empty one, so taking the first would give no
    // model. The accessor numbers in this text follow the calls below: 0 to 2 share the
    // interleaved view, 3 is the sparse one, 4 to 8 belong to the animation and 9 and 10 are the
    // texture coordinates.
    Model model(R"({"extensionsRequired": ["KHR_mesh_quantization", "KHR_lights_punctual"],
        "extensions": {"KHR_lights_punctual": {"lights": [{"type": "point"}]}},
        "cameras": [{"type": "perspective", "perspective": {"yfov": 1, "znear": 0.1}}],
        "scene": 1, "scenes": [{"name": "Empty"}, {"nodes": [0, 1]}],
        "nodes": [{"name": "rig:Body #1.001", "mesh": 0}, {"camera": 0, "extensions": {"KHR_lights_punctual": {"light": 0}}}],
        "meshes": [{"name": "rig:Body #1.001", "weights": [0], "primitives": [
            {"attributes": {"POSITION": 0, "NORMAL": 1, "COLOR_0": 2, "TEXCOORD_0": 9, "TEXCOORD_1": 10},
             "mode": 6, "material": 0, "targets": [{"POSITION": 3}]},
            {"attributes": {"POSITION": 0}, "mode": 1},
            {"attributes": {"POSITION": 3}}]}],
        "materials": [{"name": "rig:叶子 #2/a.001", "alphaMode": "MASK", "alphaCutoff": 0.25, "pbrMetallicRoughness": {
            "baseColorTexture": {"index": 0,
                "extensions": {"KHR_texture_transform": {"offset": [0.5, 0], "rotation": 1.5707964, "scale": [2, 0.25], "texCoord": 1}}}}}],
        "textures": [{"source": 0}],
        "animations": [{"name": "Armature|Take 001.com",
            "samplers": [{"input": 4, "output": 5, "interpolation": "CUBICSPLINE"},
                         {"input": 4, "output": 6, "interpolation": "STEP"}, {"input": 7, "output": 8}, {"input": 4, "output": 4}],
            "channels": [{"sampler": 0, "target": {"node": 0, "path": "translation"}},
                         {"sampler": 1, "target": {"node": 0, "path": "rotation"}},
                         {"sampler": 2, "target": {"node": 0, "path": "scale"}},
                         {"sampler": 3, "target": {"node": 0, "path": "weights"}}]}]})");
    const std::string picture = "data:image/jpeg;base64," + Base64::Encode(Picture::Decode(Quarters()).EncodeJpeg(90));
    model.json.Set("images", Json::Array{Json::Object{{"uri", picture}}});

    constexpr int kSignedShort = 5122, kMost = 32767;
    std::vector<int16_t> vertices;
    // Each vertex is 12 shorts, which are 24 bytes: the position at byte 0, the normal at 8 and
    // the colour at 16, each filled up to 8 bytes. The normal's -32768 lies just beyond -1 when
    // divided by 32767 and has to be clamped. The colour's -1 has the bits of 65535, which is full
    // red when read as unsigned.
    for (const auto& [x, y] : {std::pair<int16_t, int16_t>{0, 0}, {2, 0}, {2, 1}, {0, 1}})
        vertices.insert(vertices.end(), {x, y, 0, 0, -kMost - 1, 0, 0, 0, -1, 0, 0, 0});
    model.Add("VEC3", kSignedShort, 4, vertices);
    // Add describes tightly packed items, so the stride is set afterwards on view 0, which the
    // next two accessors share.
    model.json.Find("bufferViews")->AsArray()[0].Set("byteStride", 24);
    Json& accessors = *model.json.Find("accessors");
    for (const auto& [offset, type] : {std::pair{8, kSignedShort}, {16, kShort}})
        accessors.Add(Json::Object{{"bufferView", 0},
                                   {"byteOffset", offset},
                                   {"type", "VEC3"},
                                   {"componentType", type},
                                   {"normalized", true},
                                   {"count", 4}});
    const Json places = Json::Object{{"bufferView", model.AddView<uint16_t>({1, 2})}, {"componentType", kShort}};
    const Json values = Json::Object{{"bufferView", model.AddView<float>({0, 0, 5, 5, 0, 0})}};
    // An accessor without a buffer view starts as zeros. Items 1 and 2 are replaced, which gives
    // (0, 0, 0), (0, 0, 5) and (5, 0, 0).
    accessors.Add(Json::Object{{"type", "VEC3"},
                               {"componentType", kFloat},
                               {"count", 3},
                               {"sparse", Json::Object{{"count", 2}, {"indices", places}, {"values", values}}}});

    model.Add<float>("SCALAR", kFloat, 2, {1, 3});
    // A cubic key has three items: the tangent going in, the value and the tangent going out. The
    // nines are the outermost tangents, which no part of the curve between the two keys uses.
    model.Add<float>("VEC3", kFloat, 6, {9, 9, 9, 0, 0, 0, 4, 0, 0, 0, 4, 0, 2, 0, 0, 9, 9, 9});
    // The first key is a quarter turn about y, since 23170 / 32767 is about 0.7071; the second is
    // no turn.
    model.Add<int16_t>("VEC4", kSignedShort, 2, {0, 23170, 0, 23170, 0, 0, 0, kMost}).Set("normalized", true);
    model.Add<float>("SCALAR", kFloat, 1, {0});
    model.Add<float>("VEC3", kFloat, 1, {1, 2, 3});
    // The first set is (0, 0) at each vertex and the second (0.25, 0.25), so the result tells
    // which set was read.
    for (const float u : {0.0f, 0.25f}) model.Add("VEC2", kFloat, 4, std::vector(8, u));
    return model;
}

using ModelTest = Testing::EngineFixture;

// The camera looks along -z, so larger x lies further left. It shows 9 by 3 units on 450 by 150
// pixels, 50 to a unit: the sign at x = 3 covers the columns 25 to 125, the one at 0 covers 175 to
// 275 and the one at -3 covers 325 to 425. The middle one is 150 away from the camera, halfway
// between the start and the end of the fog.
TEST_F(ModelTest, APackedSceneShowsItsModelUnmirroredLitAndFogged) {
    const PackedContent content({{"models/Sign.glb", Sign().Binary()}, {"town/Town.scene", R"({"objects": [
        {"position": [0, 0, 5], "rotation": [0, 180, 0], "components": {
            "Camera": {"orthographic": true, "orthographicSize": 1.5, "clearFlags": "SolidColor", "backgroundColor": [0, 0, 0]}}},
        {"rotation": [60, 180, 0], "components": {"Light": {}, "SceneLighting": {"settings": {"sun": ".", "ambientLight": [0.25, 0.25, 0.25],
            "fog": true, "fogColor": [1, 0, 1], "fogStartDistance": 100, "fogEndDistance": 200}}}},
        {"template": "Sign.glb", "position": [3, 0, 0]},
        {"template": "Sign.glb", "position": [0, 0, -145]},
        {"template": "Sign.glb", "position": [-3, 0, 0], "rotation": [0, 180, 0]}]})"}});
    const std::string script = scratchFolder() / "show.lua", screenshot = scratchFolder() / "town.png";
    // The scene's templates are in models.asset, so that archive is opened before loading starts.
    // The last yield gives the loaded scene a frame before the script ends.
    Files::WriteText(script, R"(
        local Engine, folder = Host.Engine, ...
        local town = Engine.Archive.OpenFile(folder .. "/town.asset")
        Engine.Archive.OpenFile(folder .. "/models.asset")
        local loading = town:LoadSceneAsync("town", Engine.SceneLoadMode.Single)
        while not loading.isDone do coroutine.yield() end
        coroutine.yield()
    )");
    // The picture comes from the client run as a process of its own, which covers the way from the
    // packed files to the screen.
    Testing::Process client("rudar", {"--headless", "--size", "450x150", "--storage", storageFolder(), "--screenshot",
                                      screenshot, "--script", script, content.serverFolder()});
    ASSERT_EQ(client.Wait(), 0) << client.output();

    // The ambient quarter, and half of a sun that stands 60 degrees high.
    constexpr uint8_t kLit = 191;
    const Picture picture = Picture::Decode(Files::ReadBytes(screenshot));
    // Red at the upper left and green to the right of it show that the picture is neither mirrored
    // nor upside down.
    EXPECT_TRUE(Near(picture.At(50, 100), {kLit, 0, 0}));
    EXPECT_TRUE(Near(picture.At(100, 100), {0, kLit, 0}));
    EXPECT_TRUE(Near(picture.At(50, 50), {0, 0, kLit}));
    EXPECT_TRUE(Near(picture.At(250, 100), {128, kLit / 2, 128})) << "half in the fog";
    EXPECT_TRUE(Near(picture.At(400, 100), {0, 0, 0})) << "seen from behind";
}

TEST_F(ModelTest, SkinsAndClipsAreMirroredWithTheirMesh) {
    // The entry for "raise" must win over the one for "*". With looping on, the arm would swing
    // back to its start instead of staying up.
    const PackedContent content(
        {{"m/Arm.gltf", Arm().Text()},
         {"m/Arm.gltf.import", R"({"clips": {"*": {"loop": true}, "raise": {"loop": false, "frameRate": 12}}})"},
         {"m/Waving.prefab", R"({"template": "Arm.gltf", "components": {"ClipPlayer": {"clip": "Arm_raise.anim"}}})"}});
    const Ref<Archive> archive = content.Open("m.asset");
    EXPECT_THAT(archive->GetAssetNames(),
                ElementsAre("arm.prefab", "arm_mesh0.mesh", "arm_raise.anim", "waving.prefab"));
    EXPECT_EQ(archive->Load<AnimationClip>("arm_raise")->frameRate(), 12);

    const Ref<SceneObject> arm = archive->Load<SceneObject>("waving")->Instantiate();
    const auto skin = arm->GetComponentInChildren<SkinnedMeshRenderer>();
    const Ref<Transform> shoulder = arm->transform()->Find("Shoulder");
    // Bones keep the order of the skin's joint list, where the hand comes first.
    EXPECT_THAT(skin->bones, ElementsAre(shoulder->GetChild(0), shoulder));
    EXPECT_EQ(skin->rootBone, shoulder);
    EXPECT_EQ(shoulder->GetChild(1)->name(), "Hand.mesh_2");

    // Without normals, each triangle of the strip has vertices of its own.
    const Ref<Mesh> mesh = skin->sharedMesh;
    EXPECT_THAT(mesh->normals(), testing::AllOf(testing::SizeIs(6), testing::Each(Vector3::forward())));
    // The source triangle 0, 1, 2 is stored as 0, 2, 1 to make up for the mirroring, so vertex 1
    // is the source's third, (3, 1, 0), with x negated. Its weights move along with it.
    EXPECT_EQ(mesh->vertices()[1], Vector3(-3, 1, 0));
    EXPECT_THAT(mesh->geometry().boneWeights[1].weights, ElementsAre(0.75f, 0.25f, 0, 0));
    const auto fingertip = [&] {
        // Takes the point that lies at (-4, 0, 0) at rest through the hand's bind pose and back
        // through the hand's present place.
        return skin->bones[0]->TransformPoint(mesh->bindposes()[0].MultiplyPoint({-4, 0, 0}));
    };
    // A position left at (9, 9, 9) would make the box larger than this, so the size also checks
    // the sparse replacement.
    EXPECT_EQ(mesh->bounds().size(), Vector3(2, 1, 0));
    EXPECT_EQ(fingertip(), Vector3(-4, 0, 0));
    Step(20);
    // The point lies 3 beyond the shoulder, which is at x = -1. After the quarter turn it stands 3
    // above it. A clip that was not mirrored would put it below.
    EXPECT_EQ(fingertip(), Vector3(-1, 3, 0));
}

TEST_F(ModelTest, GeometryAndMaterialsAreReadInTheFormsThatExportersWrite) {
    // The same model goes through both containers, and the loop expects the same result from each.
    const PackedContent content({{"m/Text.gltf", Exported().Text()}, {"m/Binary.glb", Exported().Binary()}});
    const Ref<Archive> archive = content.Open("m.asset");
    for (const char* name : {"text", "binary"}) {
        const Ref<SceneObject> model = archive->Load<SceneObject>(name);
        const Ref<Mesh> mesh = model->GetComponentInChildren<MeshFilter>()->sharedMesh;
        // The first four vertices are the fan, which keeps its vertices because it has normals.
        // The last three are the loose triangle, stored in reverse order. The line adds none.
        EXPECT_THAT(mesh->vertices(), ElementsAre(Vector3(), Vector3(-2, 0, 0), Vector3(-2, 1, 0), Vector3(0, 1, 0),
                                                  Vector3(), Vector3(-5, 0, 0), Vector3(0, 0, 5)));
        EXPECT_THAT(mesh->geometry().indices, ElementsAre(0, 2, 1, 0, 3, 2, 4, 5, 6));
        // The source normal points along -x, so mirroring turns it to +x. The next check is of a
        // normal made from the face, since the loose triangle has none.
        EXPECT_EQ(mesh->normals()[3], Vector3::right());
        EXPECT_EQ(mesh->normals()[4], Vector3::up());
        EXPECT_TRUE(Near(mesh->geometry().vertices[3].color, {255, 0, 0}));
        // The set that its picture is mapped by, scaled to (0.5, 0.0625), turned a quarter, moved, and rows flipped.
        const Vector2 uv = mesh->geometry().vertices[3].uv0;
        // Traced for (0.25, 0.25): scaling gives (0.5, 0.0625), the quarter turn (0.0625, -0.5),
        // the offset (0.5625, -0.5), and the flip of the rows takes v to 1 + 0.5 = 1.5.
        EXPECT_NEAR(uv.x, 0.5625f, 1e-6f);
        EXPECT_NEAR(uv.y, 1.5f, 1e-6f);

        const auto materials = model->GetComponentInChildren<Renderer>()->sharedMaterials();
        // One material for the fan and one for the loose triangle, which names none; the line that
        // is left out takes no place in the list.
        ASSERT_EQ(materials.size(), 2u);
        EXPECT_TRUE(materials[0]->mainTexture());
        EXPECT_EQ(materials[0]->GetFloat("_Cutoff"), 0.25f);
        EXPECT_EQ(materials[0]->GetVector("_MainTex_ST"), Vector4(1, 1, 0, 0)) << "not applied twice";
    }
}

TEST_F(ModelTest, AnOlderVersionIsRefusedAndWhatTheImportMendsIsWarnedOf) {
    Model old = Sign();
    old.json.Set("asset", Json::Object{{"version", "1.0"}});
    std::string oldBinary = Sign().Binary();
    // Byte 4 follows the magic "glTF" and is the lowest of the version number, so this turns 2
    // into 1. The JSON inside still says 2.0, which makes the container's version alone the reason
    // for the refusal.
    oldBinary[4] = 1;
    const std::tuple<std::string, std::string, const char*> cases[] = {
        {"m/Old.gltf", old.Text(), "m/Old.gltf: it is glTF 1.0, and only glTF 2.0 is read"},
        {"m/Old.glb", oldBinary, "m/Old.glb: it is binary glTF of version 1, and only glTF 2.0 is read"}};
    for (const auto& [path, text, message] : cases) {
        const PackedContent::Sources files{{path, text}};
        EXPECT_THAT([&] { PackedContent content(files); }, testing::ThrowsMessage<Error>(testing::HasSubstr(message)));
    }

    // The sign with two normals of no length, and its picture mapped by a set of coordinates that it lacks.
    Model sign = Sign();
    // Accessor 4 is the next one to be added, and two of its four normals are zero. The
    // coordinates of the sign are renamed to TEXCOORD_1, while its texture still asks for set 0.
    sign.json.Find("meshes")
        ->AsArray()[0]
        .Find("primitives")
        ->AsArray()[0]
        .Set("attributes", Json::Parse(R"({"POSITION": 0, "NORMAL": 4, "TEXCOORD_1": 2})"));
    sign.Add<float>("VEC3", kFloat, 4, {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1});
    const PackedContent content({{"m/Sign.gltf", sign.Text()}});
    EXPECT_THAT(
        content.warnings,
        testing::UnorderedElementsAre(
            "m/Sign.gltf: $.meshes[0].primitives[0]: the texture of the material \"Paint\" is mapped by "
            "TEXCOORD_0, which the primitive lacks (it has TEXCOORD_1), so one texel of it covers the primitive",
            "m/Sign.gltf: $.meshes[0]: 2 normals have no length, and are made from the faces"));
    const Ref<Mesh> mesh =
        content.Open("m.asset")->Load<SceneObject>("sign")->GetComponentInChildren<MeshFilter>()->sharedMesh;
    // The square is flat, so normals made from its faces must equal the sound ones beside them.
    EXPECT_THAT(mesh->normals(), testing::Each(mesh->normals()[1]));
    EXPECT_FLOAT_EQ(mesh->normals()[1].magnitude(), 1);
}

TEST_F(ModelTest, CubicSteppedAndSingleKeysKeepTheirMeaning) {
    const PackedContent content(
        {{"m/A.glb", Exported().Binary()},
         {"m/B.prefab",
          R"({"template": "A.glb", "components": {"ClipPlayer": {"clip": "A_Armature|Take 001.com.anim"}}})"}});
    const Ref<Archive> archive = content.Open("m.asset");
    const Ref<SceneObject> model = archive->Load<SceneObject>("b")->Instantiate();
    const Ref<Transform> body = model->transform()->Find("rig:Body #1.001");
    const auto player = model->GetComponent<ClipPlayer>();
    // The clip's own name has a dot in it, and ".com" must not be cut off as if it were a file
    // extension. Sample() applies the pose at the time set, without stepping a frame.
    player->Play("A_Armature|Take 001.com");
    player->GetState("A_Armature|Take 001.com")->time = 2;
    player->Sample();
    // Halfway between the keys at 1 and 3 seconds, the end values give (1, 0, 0), and the
    // tangents, scaled by the 2 seconds between the keys, add (1, 0, 0) and (0, -1, 0). The sum is
    // (2, -1, 0), and x is negated.
    EXPECT_EQ(body->localPosition(), Vector3(-2, -1, 0));
    // The stepped channel still holds its first key at 2 seconds. The quarter turn about y points
    // forward along +x in glTF, which is -x here.
    EXPECT_EQ(body->forward(), Vector3::left());
    // A channel with one key keeps its value for the whole clip.
    EXPECT_EQ(body->localScale(), Vector3(1, 2, 3));
}

TEST_F(ModelTest, ANodesMatrixMayMirrorOrBeInOtherUnits) {
    // A negative unit makes the matrix mirror. Its determinant is 6 times the cube of the unit,
    // about -6e-18 for the last one, so a fixed threshold for "no size" would wrongly reject it.
    for (const float unit : {1.0f, -1.0f, 100.0f, 0.001f, -0.000001f}) {
        Model sign = Sign();
        sign.json.Find("nodes")->AsArray()[0].Set(
            "matrix", Json::Array{unit, 0, 0, 0, 0, 0, -2 * unit, 0, 0, 3 * unit, 0, 0, 0, 0, 0, 1});
        const PackedContent content({{"m/Sign.glb", sign.Binary()}});
        const Ref<Archive> archive = content.Open("m.asset");
        const Ref<Transform> board = archive->Load<SceneObject>("sign")->transform()->GetChild(0);
        // The matrix takes (x, y, z) to (x, 3z, -2y) times the unit. Dividing the point by the
        // unit gives the same result for each of them.
        EXPECT_EQ(board->TransformPoint(Vector3::one() / unit), Vector3(1, 3, -2)) << unit;
        archive->Unload(true);
    }
}

TEST_F(ModelTest, AModelBringsItsBufferAndPictureFiles) {
    Model sign = Sign();
    sign.json.Set("images", Json::Parse(R"([{"uri": "Four%20Colours.png"}])"));
    Json json = Json::Parse(sign.Text());
    Json& buffer = json.Find("buffers")->AsArray()[0];
    // The bytes are what follows the comma of the data address. They are taken out before the
    // address is replaced by that of a file.
    const Bytes data = Base64::Decode(Strings::Split(buffer.GetString("uri"), ',')[1]);
    buffer.Set("uri", "Sign%20Data.bin");
    const PackedContent content({{"m/Sign.gltf", json.Dump()},
                                 {"m/Sign Data.bin", std::string(AsText(data))},
                                 {"m/Four Colours.png", std::string(AsText(Quarters()))}});
    // The picture becomes an asset under its own name, with the %20 read as a space, while the
    // buffer file does not become one.
    EXPECT_THAT(content.Open("m.asset")->GetAssetNames(),
                testing::UnorderedElementsAre("sign.prefab", "sign_board.mesh", "sign_paint.mat", "four colours.png"));
}

TEST_F(ModelTest, APictureWhoseAddressIsNotUtf8IsNamedAfterItsPlaceInTheModel) {
    Model sign = Sign();
    // %E9 stands for the single byte 0xE9, which is not UTF-8 on its own. The file below is found
    // by that byte, but its asset needs another name.
    sign.json.Set("images", Json::Parse(R"([{"uri": "Caf%E9.png"}])"));
    // The pattern takes just the model into the archive, so the picture gets there through the
    // model and not as a file of its own.
    const PackedContent content({{"pack.json", R"({"archives": [{"name": "m.asset", "files": "m/*.gltf"}]})"},
                                 {"m/Sign.gltf", sign.Text()},
                                 {"m/Caf\xE9.png", std::string(AsText(Quarters()))}});
    EXPECT_THAT(content.Open("m.asset")->GetAssetNames(), testing::Contains("sign_image0.png"));
}

TEST_F(ModelTest, AModelUsesPicturesAndMaterialsThatArePackedOnTheirOwn) {
    Model sign = Sign();
    sign.json.Set("images", Json::Parse(R"([{"uri": "../pictures/Four%20Colours.png"}])"));
    sign.json.Find("materials")->AsArray()[0].Set("alphaMode", "BLEND");
    const PackedContent content({{"m/A.gltf", sign.Text()},
                                 {"m/B.gltf", sign.Text()},
                                 {"m/B.gltf.import", R"({"materials": {"Paint": "A_Paint.mat"}})"},
                                 {"pictures/Four Colours.png", std::string(AsText(Quarters()))}});
    const Ref<Archive> models = content.Open("m.asset"), pictures = content.Open("pictures.asset");
    // B uses A's material by way of its import settings, so there is no "b_paint.mat". The picture
    // lies in an archive of its own, and neither model brings a copy.
    EXPECT_THAT(models->GetAssetNames(),
                ElementsAre("a.prefab", "a_board.mesh", "a_paint.mat", "b.prefab", "b_board.mesh"));
    const Ref<Material> material = models->Load<SceneObject>("b")->GetComponentInChildren<Renderer>()->sharedMaterial();
    EXPECT_EQ(material->mainTexture(), pictures->Load("four colours"));
    // Blending puts the material in queue 3000, while its picture is still found in the other
    // archive.
    EXPECT_EQ(material->renderQueue(), 3000);
}

TEST_F(ModelTest, ABrokenModelIsRefusedWithItsJsonPath) {
    // In an item of a list, or at the top when `list` is empty.
    const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
        {"accessors", "count", "1000",
         "m/Sign.glb: $.meshes[0].primitives[0].attributes.POSITION: $.accessors[0]: "
         "it reaches beyond its buffer view"},
        {"bufferViews", "byteOffset", "100000", "$.bufferViews[0]: it reaches beyond its buffer"},
        {"nodes", "children", "[0]", "$.nodes[0].children: node 0 is in the tree already"},
        {"nodes", "skin", "3", "$.nodes[0].skin: there is no skins[3]; there are 0"},
        {"textures", "source", "3", "$.textures[0].source: there is no images[3]; there are 1"},
        {"meshes", "primitives", R"({"attributes": {"POSITION": 0}})", "$.meshes[0].primitives: expected an array"},
        {"materials", "pbrMetallicRoughness", "[]", "$.materials[0].pbrMetallicRoughness: expected an object"},
        {"accessors", "count", "3", "$.meshes[0].primitives[0].attributes.NORMAL: accessor 1 has 4 items for 3"},
        {"accessors", "type", R"("VEC5")", "$.accessors[0].type: expected one of SCALAR, VEC2"},
        {"samplers", "wrapS", "1.5", "$.samplers[0].wrapS: expected one of"},
        {"", "scene", R"("hello")", "$.scene: expected the index of one of the scenes, not a string"},
        {"", "extensionsRequired", R"(["KHR_draco_mesh_compression"])",
         "$.extensionsRequired[0]: it needs the extension KHR_draco_mesh_compression"},
        {"images", "uri", R"("Gone%20Away.png")",
         "$.images[0].uri: there is no file \"Gone%20Away.png\" beside the model"},
    };
    // Each case starts from a fresh sign and changes one member. With a count of 3 on accessor 0,
    // for example, the positions become 3 while accessor 1 still has 4 normals, and the normals
    // are what the message names.
    for (const auto& [list, key, value, message] : cases) {
        Model sign = Sign();
        (*list ? sign.json.Find(list)->AsArray()[0] : sign.json).Set(key, Json::Parse(value));
        const PackedContent::Sources files{{"m/Sign.glb", sign.Binary()}};
        EXPECT_THAT([&] { PackedContent content(files); }, testing::ThrowsMessage<Error>(testing::HasSubstr(message)));
    }

    // Counts that do not make whole triangles, and indices and numbers that do not fit, with and without index lists.
    Model sign = Sign();
    // These become the accessors 4, 5 and 6: five corners, an index of 4 where 3 is the highest,
    // and a position that is infinite.
    sign.Add<uint16_t>("SCALAR", kShort, 5, {0, 1, 2, 0, 2});
    sign.Add<uint16_t>("SCALAR", kShort, 3, {0, 1, 4});
    sign.Add<float>("VEC3", kFloat, 1, {0, INFINITY, 0});
    const std::tuple<const char*, const char*, const char*> primitives[] = {
        {"indices", "4", "$.meshes[0].primitives[0].indices: 5 corners do not make a list of triangles"},
        {"indices", "5", "$.meshes[0].primitives[0].indices: item 2 of accessor 5 is 4, but there are 4 vertices"},
        {"attributes", R"({"POSITION": 6})",
         "$.meshes[0].primitives[0].attributes.POSITION: $.accessors[6]: it holds a number that is not finite"},
        {"mode", "5", ""},
        {"mode", "7", "$.meshes[0].primitives[0].mode: expected one of 0, 1, 2, 3, 4, 5, 6, not 7"},
    };
    for (const auto& [key, value, message] : primitives) {
        // The copy keeps the changes of one case out of the next.
        Model broken = sign;
        Json& primitive = broken.json.Find("meshes")->AsArray()[0].Find("primitives")->AsArray()[0];
        primitive.Set(key, Json::Parse(value));
        // For the case that replaces the attributes, the index list goes too, so that the
        // positions are also read without one.
        if (*key == 'a') primitive.Remove("indices");
        const PackedContent::Sources files{{"m/Sign.gltf", broken.Text()}};
        // An empty message marks a case that must pack: a strip may have 6 corners, as it may have
        // 5 or 7.
        if (*message)
            EXPECT_THAT([&] { PackedContent content(files); },
                        testing::ThrowsMessage<Error>(testing::HasSubstr(message)));
        else
            EXPECT_NO_THROW(PackedContent content(files)) << "a strip of 6 corners";
    }
}

TEST_F(ModelTest, WhatIsLeftOutIsWarnedOfByPath) {
    const PackedContent content({{"m/A.gltf", Exported().Text()}});
    // The match is exact, so a sixth warning would fail it.
    EXPECT_THAT(content.warnings, testing::UnorderedElementsAre(
                                      "m/A.gltf: $.cameras: cameras are left out",
                                      "m/A.gltf: $.extensions.KHR_lights_punctual.lights: lights are left out",
                                      "m/A.gltf: $.meshes[0].primitives[0].targets: morph targets are left out",
                                      "m/A.gltf: $.meshes[0].primitives[1].mode: points and lines are left out",
                                      "m/A.gltf: $.animations[0].channels[3].target.path: morph weights are left out"));

    // A clip of weights alone would have no length; it is left out like them.
    Model morph = Exported();
    Json& animation = morph.json.Find("animations")->AsArray()[0];
    // The three channels that move the node go, and the one for the weights stays.
    animation.Set("channels", Json::Parse(R"([{"sampler": 3, "target": {"node": 0, "path": "weights"}}])"));
    const PackedContent morphing({{"m/Morph.gltf", morph.Text()}});
    EXPECT_THAT(morphing.warnings, testing::Contains("m/Morph.gltf: $.animations[0]: it moves none of the nodes in the "
                                                     "scene, and is left out"));
    for (const std::string& name : morphing.Open("m.asset")->GetAssetNames()) EXPECT_FALSE(name.ends_with(".anim"));
}

TEST_F(ModelTest, MutatedPiecesOfAModelNeverCrash) {
    const PackedContent content({{"m/Sign.glb", Sign().Binary()}, {"m/Arm.glb", Arm().Binary()}});
    std::atomic<float> progress;
    // The archive is read piece by piece below the level of Archive, to get the name, the kind and
    // the bytes of each asset as they were packed.
    const ArchiveFile file(content.serverFolder() + "/m.asset", 0, progress);
    std::vector<PackedAsset> sound;
    for (int asset = 0; asset < file.assetCount(); ++asset)
        sound.push_back({std::string(file.NameOf(asset)), std::string(file.KindOf(asset)), file.Read(asset)});

    // The seed is fixed, so each run makes the same mutations and a failure can be repeated.
    std::mt19937 random(3);
    int refused = 0;
    for (size_t round = 0; round < 700; ++round) {
        std::vector<PackedAsset> assets = sound;
        // The assets take turns as the victim. The copy above starts again from sound bytes, so
        // damage does not add up over the rounds.
        PackedAsset& victim = assets[round % assets.size()];
        for (int count = 1 + random() % 3; count > 0; --count)
            victim.bytes[random() % victim.bytes.size()] = static_cast<uint8_t>(random());
        // Every tenth round also cuts the asset to a random shorter length, which may be 0.
        if (round % 10 == 0) victim.bytes.resize(random() % victim.bytes.size());
        // The archive is written anew around the changed bytes, so its own structure is sound and
        // the damage reaches the reader of the asset.
        const Ref<Archive> archive = Archive::OpenMemory(WriteArchive("m", assets));
        refused += !archive->Load(victim.name);
        archive->Unload(true);
        // Refusals are expected here, so the errors they report are taken away before the next
        // round.
        TakeErrors();
    }
    // A changed byte may still make a readable asset, so not every round has to be refused. The
    // lower limit shows that the mutations do reach the checks.
    EXPECT_GT(refused, 100);
}

} // namespace
