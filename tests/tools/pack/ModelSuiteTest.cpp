// The public glTF 2.0 test models that Debian's assimp-testmodels package installs: sound files, broken ones and
// files with features that the packer leaves out, from exporters other than ours.

#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/content/Archive.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "tests/support/PackedContent.h"
#include "tests/support/RenderFixture.h"

namespace {

using namespace Engine;
using Testing::PackedContent;

// The models are read from their installed place, and the paths in the cases below are relative to
// this folder.
const std::string kSuite = "/usr/share/assimp/models/glTF2";

// How packing a file must end: Packed without a single warning, Warned with the expected text in
// at least one warning, Refused with an Error thrown while PackedContent is constructed. Packed
// and Warned models both go on to be loaded and drawn.
enum class Outcome { Packed, Warned, Refused };

// Both strings are borrowed. The fixed cases point at literals, but the generated ones take `file`
// from the test's `names`, which has to outlive them.
struct Case {
    const char* file;
    Outcome outcome;
    /// For a warning, part of one; for a refusal, the message from its JSON path on.
    const char* message = "";
};

// These 30 cases and the 16 generated in the test must add up to the number of models found in the
// suite, so a new model needs a row here.
const Case kCases[] = {
    {"2CylinderEngine-glTF-Binary/2CylinderEngine.glb", Outcome::Warned, "$.cameras: cameras are left out"},
    {"BoxBadNormals-glTF-Binary/BoxBadNormals.glb", Outcome::Warned,
     "$.meshes[0]: 4 normals have no length, and are made from the faces"},
    {"BoxTexcoords-glTF/boxTexcoords.gltf", Outcome::Warned,
     "$.materials[0].pbrMetallicRoughness.metallicRoughnessTexture: only the base colour"},
    {"BoxTextured-glTF-Binary/BoxTextured.glb", Outcome::Packed},
    {"BoxTextured-glTF-Embedded/BoxTextured.gltf", Outcome::Packed},
    {"BoxTextured-glTF-pbrSpecularGlossiness/BoxTextured.gltf", Outcome::Warned,
     "$.extensionsUsed[0]: the extension KHR_materials_pbrSpecularGlossiness is not supported"},
    {"BoxTextured-glTF-techniqueWebGL/BoxTextured.gltf", Outcome::Refused,
     "$.extensionsRequired[0]: it needs the extension KHR_technique_webgl"},
    {"BoxTextured-glTF/BoxTextured.gltf", Outcome::Packed},
    {"BoxWithInfinites-glTF-Binary/BoxWithInfinites.glb", Outcome::Refused,
     "$.meshes[0].primitives[0].attributes.POSITION: $.accessors[2]: it holds a number that is not finite"},
    {"ClearCoat-glTF/ClearCoatTest.gltf", Outcome::Warned, "the extension KHR_materials_clearcoat is not supported"},
    {"IncorrectVertexArrays/Cube.gltf", Outcome::Refused,
     "$.meshes[1].primitives[0].attributes.POSITION: 35 corners do not make a list of triangles"},
    {"IndexOutOfRange/AllIndicesOutOfRange.gltf", Outcome::Refused,
     "$.meshes[0].primitives[0].indices: item 0 of accessor 0 is 65535, but there are 24 vertices"},
    {"IndexOutOfRange/IndexOutOfRange.gltf", Outcome::Refused,
     "$.meshes[0].primitives[0].indices: item 0 of accessor 0 is 255, but there are 24 vertices"},
    {"MissingBin/BoxTextured.gltf", Outcome::Refused,
     "$.buffers[0].uri: there is no file \"BoxTextured0.bin\" beside the model"},
    {"RecursiveNodes/RecursiveNodes.gltf", Outcome::Refused,
     "$.nodes[1].children: node 0 is in the tree already, under another parent or above itself"},
    {"SchemaFailures/sceneWrongType.gltf", Outcome::Refused,
     "$.scene: expected the index of one of the scenes, not a string"},
    {"TestNoRootNode/NoScene.gltf", Outcome::Refused, "$.scene: there is no scenes[0]; there are 0"},
    {"TestNoRootNode/SceneWithoutNodes.gltf", Outcome::Packed},
    {"cameras/Cameras.gltf", Outcome::Warned, "$.cameras: cameras are left out"},
    {"draco/2CylinderEngine.gltf", Outcome::Refused,
     "$.extensionsRequired[0]: it needs the extension KHR_draco_mesh_compression"},
    {"glTF-Sample-Models/AnimatedMorphCube-glTF/AnimatedMorphCube.gltf", Outcome::Warned,
     "$.animations[0]: it moves none of the nodes in the scene, and is left out"},
    {"issue_3269/texcoord_crash.gltf", Outcome::Warned,
     "$.meshes[0].primitives[0]: the texture of the material \"TopRightMat\" is mapped by TEXCOORD_0, which the "
     "primitive lacks (it has TEXCOORD_1)"},
    {"simple_skin/simple_skin.gltf", Outcome::Packed},
    {"textureTransform/TextureTransformTest.gltf", Outcome::Packed},
    {"wrongTypes/badArray.gltf", Outcome::Refused, "$.meshes[0].primitives: expected an array, not an object"},
    {"wrongTypes/badExtension.gltf", Outcome::Refused,
     "$.materials[0].pbrMetallicRoughness.baseColorTexture.extensions.KHR_texture_transform: expected an object"},
    {"wrongTypes/badNumber.gltf", Outcome::Refused, "$.materials[0].normalTexture: it lacks the member \"index\""},
    {"wrongTypes/badObject.gltf", Outcome::Refused,
     "$.materials[0].pbrMetallicRoughness: expected an object, not an array"},
    {"wrongTypes/badString.gltf", Outcome::Refused, "$.scenes[0].name: expected a text, not a number"},
    {"wrongTypes/badUint.gltf", Outcome::Refused,
     "$.materials[0].pbrMetallicRoughness.baseColorTexture.index: there is no textures[-1]; there are 1"},
};

/// Points and lines, without indices and with them, are left out.
Outcome OutcomeOfPrimitiveMode(int number) {
    // Numbers 0 to 3 are points and the three line modes without indices, and 7 to 10 are the same
    // four with them. The others are triangles, strips and fans, so 6 gives Packed, 7 gives
    // Warned, and the sixteen split evenly.
    return number < 4 || (number >= 7 && number <= 10) ? Outcome::Warned : Outcome::Packed;
}

/// The model with the buffers and pictures beside it.
PackedContent::Sources SourcesOf(const std::string& file) {
    // The suite's own folders are dropped: the model becomes "m/<name>", so it is packed into
    // m.asset, and the relative addresses in it find their files under "m/".
    PackedContent::Sources sources{{"m/" + Paths::Name(file), Files::ReadText(Paths::Join(kSuite, file))}};
    const std::string folder = Paths::Folder(Paths::Join(kSuite, file));
    // The listing goes into subfolders too, so a path with a slash is passed over and what remains
    // lies right beside the model. A file that the model names but that does not exist stays
    // missing, as MissingBin needs.
    for (const std::string& path : Files::List(folder))
        for (const char* extension : {".bin", ".png", ".jpg"})
            if (path.ends_with(extension) && path.find('/') == path.npos)
                sources["m/" + path] = Files::ReadText(Paths::Join(folder, path));
    return sources;
}

// Holds one camera and one sun for the whole run through the suite. Models are shown one at a
// time, and the camera is moved to fit the current one.
class ModelSuite : public Testing::RenderFixture {
protected:
    /// Frames the model from above and to the front and says how many pixels show it.
    int DrawnPixels(const Ref<SceneObject>& model, const std::string& name) {
        // The box starts as the first renderer's own bounds. Starting from an empty box at the
        // origin would stretch the view of a model that lies far from it.
        std::optional<Bounds> bounds;
        for (const Ref<Renderer>& renderer : model->GetComponentsInChildren<Renderer>()) {
            if (!bounds) bounds = renderer->bounds();
            bounds->Encapsulate(renderer->bounds());
        }
        // Without a renderer there is nothing to frame, so no frame is stepped and no screenshot
        // is saved.
        if (!bounds) return 0;
        // Half the diagonal of the box is the radius of a sphere around it, so the model fits from
        // whatever side it is seen. A box of 2 by 2 by 2 gives a reach of about 1.73: the camera
        // stands 5.2 from the centre, and the model lies between 3.46 and 6.93, within the clip
        // planes at 0.017 and 17.3. The minimum of 0.01 keeps the view from shrinking to nothing
        // when the bounds have no size.
        const float reach = std::max(bounds->extents.magnitude(), 0.01f);
        m_Camera->orthographicSize = reach;
        m_Camera->nearClipPlane = reach * 0.01f;
        m_Camera->farClipPlane = reach * 10;
        m_Camera->transform()->set_position(bounds->center + Vector3(0.6f, 0.5f, 0.7f).normalized() * reach * 3);
        m_Camera->transform()->LookAt(bounds->center);
        Step();
        Testing::SaveScreenshot("models/" + name);
        const Picture picture = Testing::ScreenPicture();
        // Parts that get no light count as drawn too, since the background is magenta and not
        // black.
        return static_cast<int>(std::ranges::count_if(
            picture.pixels, [](const Color32& pixel) { return !Testing::Near(pixel, kBackground, 2); }));
    }

    static constexpr Color32 kBackground{255, 0, 255};

private:
    // The base class is constructed before this initialiser runs, so the objects are made in a
    // running engine. The screen is square, which makes orthographicSize, half the height of the
    // view, half its width as well.
    Ref<Camera> m_Camera = [] {
        Screen::SetResolution(160, 160);
        const auto camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        camera->orthographic = true;
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = Color(kBackground);
        const auto sun = SceneObject::Create("Sun")->AddComponent<Light>();
        sun->transform()->set_eulerAngles({50, -30, 0});
        return camera;
    }();
};

TEST_F(ModelSuite, EachModelIsPackedWarnedOfOrRefusedWithItsPathAndThosePackedAreDrawn) {
    ASSERT_TRUE(Files::FolderExists(kSuite)) << "assimp-testmodels is not installed";
    std::vector<Case> cases(std::begin(kCases), std::end(kCases));
    // The names are complete before a case takes a c_str() from them: while the vector still
    // grows, it may move its strings and leave such pointers dangling.
    std::vector<std::string> names;
    for (int number = 0; number < 16; ++number)
        names.push_back(fmt::format("glTF-Asset-Generator/Mesh_PrimitiveMode/Mesh_PrimitiveMode_{:02}.gltf", number));
    for (int number = 0; number < 16; ++number)
        cases.push_back({names[number].c_str(), OutcomeOfPrimitiveMode(number),
                         OutcomeOfPrimitiveMode(number) == Outcome::Warned ? "points and lines are left out" : ""});

    std::vector<std::string> inSuite;
    for (const std::string& path : Files::List(kSuite))
        if (path.ends_with(".gltf") || path.ends_with(".glb")) inSuite.push_back(path);
    EXPECT_EQ(inSuite.size(), cases.size()) << "a model of the suite has no case";

    int drawn = 0;
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.file);
        const std::string file = Paths::Name(expected.file);
        // The optional lets the content outlive the try block, so that the checks further down run
        // outside it and only an Error from packing is taken for a refusal.
        std::optional<PackedContent> content;
        try {
            content.emplace(SourcesOf(expected.file));
        } catch (const Error& failure) {
            EXPECT_EQ(expected.outcome, Outcome::Refused) << failure.what();
            // The message has to begin with the packed path and then the place in the JSON, for
            // example "m/NoScene.gltf: $.scene: there is no scenes[0]".
            EXPECT_THAT(failure.what(), testing::StartsWith(fmt::format("m/{}: {}", file, expected.message)));
            continue;
        }
        ASSERT_NE(expected.outcome, Outcome::Refused);
        if (expected.outcome == Outcome::Packed) {
            EXPECT_THAT(content->warnings, testing::IsEmpty());
        } else {
            // Other warnings beside the expected one are accepted.
            EXPECT_THAT(content->warnings, testing::Contains(testing::HasSubstr(expected.message)));
        }

        const Ref<Archive> archive = content->Open("m.asset");
        const Ref<SceneObject> model = archive->Load<SceneObject>(Paths::Stem(file))->Instantiate();
        const bool hasRenderers = !model->GetComponentsInChildren<Renderer>().empty();
        // Several folders hold a BoxTextured file, so the folder's name is put before the file's
        // to keep one screenshot from overwriting another.
        const int pixels = DrawnPixels(model, Paths::Name(Paths::Folder(expected.file)) + "_" + Paths::Stem(file));
        // A model with renderers has to be seen. One without them, such as a file of points alone,
        // counts 0 pixels and passes.
        EXPECT_EQ(pixels > 0, hasRenderers) << pixels << " pixels";
        drawn += pixels > 0;
        model->Destroy();
        // The step lets the destruction take effect before the archive's assets are unloaded and
        // the next model is framed.
        Step();
        archive->Unload(true);
    }
    // The 30 cases that are not refused get this far. The check in the loop accepts a model that
    // came out without renderers, so this fixed total is what notices one that lost them.
    EXPECT_EQ(drawn, 21);
}

} // namespace
