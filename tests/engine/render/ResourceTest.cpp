/*
 * Checks pictures, meshes, textures and render targets as data: they must survive encoding,
 * copying and a new graphics context, and bad input must be refused without harm. Encoders feed
 * decoders directly, and ReadDamaged sends the same bytes through again with faults added. Other
 * tests follow a resource through its life, from temporary textures being reused and dropped to
 * device memory being counted and given back. Frames matter there, since releases take effect only
 * after a Step.
 */
#include "engine/base/Files.h"
#include "engine/base/Memory.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Sprite.h"
#include "tests/engine/render/Stage.h"
#include "tests/support/LuaFixture.h"
#include "tests/support/Places.h"
#include "tests/support/RenderFixture.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <random>

using namespace Engine;
using namespace Testing;
using ::testing::HasSubstr;

namespace {

using Textures = Stage;
using Resources = LuaFixture;

/// Red below and half-transparent blue above.
Ref<Texture2D> TwoBands() {
    // Rows are stored from the bottom up, so the first 16 * 16 pixels are the lower band.
    Picture picture{16, 32, true, std::vector<Color32>(16 * 32, kRed)};
    std::fill(picture.pixels.begin() + 16 * 16, picture.pixels.end(), Color32(0, 0, 255, 128));
    return New<Texture2D>(picture);
}

/// Cuts and corrupts `bytes` in many ways; `read` may refuse each, but must not crash.
void ReadDamaged(const Bytes& bytes, const std::function<void(ByteView)>& read) {
    // The fixed seed repeats the same damage on every run. The bytes must not be empty, because
    // their size is used as a divisor.
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        Bytes damaged = bytes;
        damaged[random() % damaged.size()] = uint8_t(random());
        // Every third round also cuts the data, to anything from nothing to one byte short.
        if (round % 3 == 0) damaged.resize(random() % damaged.size());
        try {
            read(damaged);
        } catch (const Error&) {
        }
    }
}

TEST_F(Resources, PicturesSurvivePngAndJpegTheRightWayUp) {
    const auto texture = New<Texture2D>(4, 4);
    ASSERT_TRUE(texture->LoadImage(TwoBands()->EncodeToPNG()));
    EXPECT_TRUE(texture->GetPixels32() == TwoBands()->GetPixels32());

    const Bytes jpeg = TwoBands()->EncodeToJPG(95);
    ASSERT_TRUE(texture->LoadImage(jpeg));
    // JPEG has no alpha, so the format changes and the half-transparent blue comes back opaque.
    EXPECT_EQ(texture->format(), TextureFormat::RGB24);
    EXPECT_TRUE(Near(texture->GetPixel(3, 2), kRed));
    // Row -1 wraps round to row 31 at the top, which is blue; clamping would give the red bottom
    // row.
    EXPECT_TRUE(Near(texture->GetPixel(3, -1), kBlue));

    EXPECT_FALSE(texture->LoadImage(ByteView(jpeg).first(jpeg.size() - 12)));
    EXPECT_FALSE(texture->LoadImage(AsBytes("no picture")));
    // Neither failed load has touched the picture that was there before.
    EXPECT_EQ(texture->height(), 32);
    for (const Bytes& file : {jpeg, TwoBands()->EncodeToPNG()}) ReadDamaged(file, Picture::Decode);
}

/// Why `file` is refused, or nothing when it is read.
std::string Refusal(const std::filesystem::path& file) {
    try {
        Picture::Decode(Files::ReadBytes(file.string()));
        return "";
    } catch (const Error& error) {
        return error.what();
    }
}

// The pictures of the fuzzer: its seeds are valid files of every kind, and the inputs that once stalled the decoder or
// made it take a buffer of their claimed size are refused by the checks that come before decoding.
TEST_F(Resources, PicturesThatClaimMoreThanTheyHoldAreRefusedBeforeDecoding) {
    const std::filesystem::path fuzz = SourceFolder() / "fuzz";
    int seeds = 0;
    for (const auto& seed : std::filesystem::directory_iterator(fuzz / "seeds/picture")) {
        EXPECT_EQ(Refusal(seed.path()), "") << seed.path();
        ++seeds;
    }
    // An empty folder would pass the loop without checking a single file.
    EXPECT_GE(seeds, 20);
    // Each would take the 256 MB of its 8192 x 8192 pixels before finding that it holds none.
    EXPECT_THAT(Refusal(fuzz / "regressions/picture/tiny.png"),
                HasSubstr("68 bytes cannot hold a picture of 8192 x 8192"));
    EXPECT_THAT(Refusal(fuzz / "regressions/picture/tiny-many-scans.jpg"), HasSubstr("cannot hold a picture of 8192"));
    // Hundreds of valid scans, each a pass over the whole picture.
    EXPECT_THAT(Refusal(fuzz / "regressions/picture/many-scans.jpg"), HasSubstr("more than 64 scans"));
}

TEST_F(Resources, MeshesSurviveEncodingAndRefuseDamage) {
    const auto mesh = Instantiate(Mesh::Primitive(PrimitiveShape::Quad));
    // The second sub-mesh has to exist before triangles go into it. They are then written in
    // reverse order, so a copy that kept them by order of writing would be wrong.
    mesh->set_subMeshCount(2);
    mesh->SetTriangles({2, 3, 0}, 1);
    mesh->SetTriangles({0, 1, 2}, 0);
    mesh->SetBoneWeights({{{0}}, {{0}}, {{4}}, {{1}}});
    mesh->set_bindposes({Matrix4x4::Translate({1, 2, 3})});

    const auto copy = Mesh::Decode(mesh->Encode());
    EXPECT_EQ(copy->GetTriangles(1), (std::vector{2, 3, 0}));
    EXPECT_TRUE(copy->uv() == mesh->uv() && copy->bindposes() == mesh->bindposes() && copy->bounds() == mesh->bounds());
    // The count is the highest bone index plus one, 4 + 1, though only three different bones are
    // named.
    EXPECT_EQ(copy->usedBoneCount(), 5);
    ReadDamaged(mesh->Encode(), Mesh::Decode);
}

TEST_F(Resources, ScriptsBuildMeshesAndSpritesAndAreToldOfMistakes) {
    // The triangle's edges (0, 0, 2) and (2, 0, 0) have the cross product (0, 4, 0), hence the
    // normal up. The sprite's inner left edge is (50 + 10) / 100 = 0.6 and its bottom 5 / 50 =
    // 0.1. At 25 pixels per unit it measures 2 x 2, with its centre at (1, 1) from the corner
    // pivot.
    RunLua(R"(
        E = Host.Engine
        mesh = E.Mesh()
        mesh.vertices = {E.Vector3(0, 0, 0), E.Vector3(0, 0, 2), E.Vector3(2, 0, 0)}
        mesh.triangles = {0, 1, 2}
        mesh:RecalculateNormals()
        assert(mesh.normals[2] == E.Vector3.up and mesh.bounds.center == E.Vector3(1, 0, 1))

        local sprite = E.Sprite(E.Texture2D(100, 50), E.Rect(50, 0, 50, 50), E.Vector2(0, 0), 25, E.Vector4(10, 5, 0, 0))
        assert(sprite.innerUV == E.Vector4(0.6, 0.1, 1, 1) and sprite.bounds.center == E.Vector3(1, 1, 0) and sprite.packed)
    )");
    // The mesh has three vertices and one sub-mesh, so index 3, a single texture coordinate and
    // sub-mesh 1 all fall outside it.
    for (const char* mistake : {"mesh.triangles = {0, 1, 3}", "mesh.triangles = {0, 1, -1}", "mesh.triangles = {0, 1}",
                                "mesh.vertices = {}", "mesh.uv = {E.Vector2(0, 0)}", "mesh:GetTriangles(1)",
                                "E.Texture2D(0, 4)", "E.RenderTexture(100000, 4, 0)", "E.Screen.SetResolution(-1, 5)"})
        EXPECT_NE(LuaError(mistake), "") << mistake;
    // A refused call must leave the mesh and screen as they were.
    RunLua("assert(#mesh.triangles == 3 and mesh.vertexCount == 3 and E.Screen.width == 1280)");
}

TEST_F(Resources, TemporaryTexturesAreReusedThenDropped) {
    const auto first = RenderTexture::GetTemporary(8, 8);
    RenderTexture::ReleaseTemporary(first);
    // A second release must not enter the texture twice, or the two plain 8 x 8 requests below
    // would get the same one.
    RenderTexture::ReleaseTemporary(first);
    EXPECT_NE(RenderTexture::GetTemporary(8, 8, 16), first);
    EXPECT_EQ(RenderTexture::GetTemporary(8, 8), first);
    EXPECT_NE(RenderTexture::GetTemporary(8, 8), first);
    // Thirty frames do not drop a texture still in use; the same wait after its release does.
    Step(30);
    EXPECT_TRUE(first);
    RenderTexture::ReleaseTemporary(first);
    Step(30);
    EXPECT_FALSE(first);
}

TEST_F(Textures, CopiesGoThroughMaterialsAndBackIntoPixels) {
    for (const auto format : {RenderTextureFormat::ARGB32, RenderTextureFormat::RGB565, RenderTextureFormat::ARGB4444,
                              RenderTextureFormat::ARGBHalf}) {
        const auto target = New<RenderTexture>(RenderTextureDescriptor{16, 32, format, 0, 4});
        Graphics::Blit(TwoBands(), target);
        // Source and target are the same texture here. Swapping red and green turns the lower band
        // green and leaves the blue one as it is.
        Graphics::Blit(target, target,
                       Custom("@property _MainTex texture black", "fragColor = texture(_MainTex, vUv).grba;"));
        const auto pixels = New<Texture2D>(2, 2, TextureFormat::RGB24);
        // The column at x = -1 lies outside the target and stays black, and the 2 x 2 texture
        // limits the rest. Rows 15 and 16 lie on either side of the bands' border, giving green
        // below blue.
        pixels->ReadPixels(Rect(-1, 15, 100, 100), 0, 0, target);
        EXPECT_TRUE(pixels->GetPixels32() == (std::vector{kBlack, kGreen, kBlack, kBlue})) << int(format);
    }
}

TEST_F(Textures, AlphaOnlyOnesAreWhiteAndTheLimitDropsLevels) {
    const auto texture = New<Texture2D>(2, 1, TextureFormat::Alpha8, true);
    texture->pixelData()[1] = 255;
    texture->set_filterMode(FilterMode::Point);
    const auto material = New<Material>(Material::defaultSprite());
    material->set_mainTexture(texture);
    AddQuad(material);
    EXPECT_TRUE(Near(Next(0.5f), kWhite));
    // The limit exceeds the levels there are, so the smallest, a single pixel, is used. It
    // averages alpha 0 and 255 to about 128, which shows as half white over black.
    QualitySettings::textureLimit = 5;
    EXPECT_TRUE(Near(Next(0.5f), {128, 128, 128}));
}

TEST_F(Textures, TheDeviceAnswersForEachCompressedFormatByItsNumber) {
    const bool hasAstc = GraphicsDevice::HasExtension("GL_KHR_texture_compression_astc_ldr");
    // Formats 48 to 59 depend on the extension; the neighbours 47 and 60 are refused either way.
    for (int format = 47; format <= 60; ++format)
        EXPECT_EQ(Graphics::SupportsTextureFormat(format), hasAstc && format != 47 && format != 60) << format;
}

using Contexts = EngineFixture;

TEST_F(Contexts, ResourcesUploadAgainIntoANewOne) {
    const auto picture = TwoBands();
    for (int round = 0; round < 2; ++round) {
        // The window closes at the end of each round while the picture lives on, so the second
        // round has to upload it again instead of using what belonged to the closed one.
        const Window window({.headless = true, .width = 8, .height = 8});
        Graphics::Blit(picture, nullptr);
        EXPECT_TRUE(Near(Screen::Capture()->GetPixel(1, 1), kRed));
    }
}

} // namespace

namespace Engine {
namespace {

using DeviceTally = Testing::RenderFixture;

TEST_F(DeviceTally, CountsUploadsUntilTheyAreReleased) {
    // This frame settles work left from the setup, so it does not fall into the difference
    // measured below.
    Step();
    const int64_t before = Memory::deviceBytes();
    Ref<Texture2D> texture = New<Texture2D>(64, 32);
    Ref<RenderTexture> target = New<RenderTexture>(128, 64, 24);
    Graphics::Blit(texture, target);
    // The picture, and the colour and depth of the target.
    EXPECT_GE(Memory::deviceBytes() - before, 64 * 32 * 4 + 2 * 128 * 64 * 4);
    EXPECT_GE(Memory::engineAllocated(), Memory::heapInUse() + Memory::deviceBytes());
    texture->Destroy();
    target->Destroy();
    // Destroy waits for the frame to end, so the memory is given back only after this step.
    Step();
    EXPECT_LT(Memory::deviceBytes() - before, 64 * 32 * 4);
}

} // namespace
} // namespace Engine
