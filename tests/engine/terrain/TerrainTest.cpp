/*
 * Renders small height fields to a 320 by 180 screen and checks single pixels, and casts rays at
 * the collider to compare hit heights with the terrain data. The fixture supplies a blue
 * background and a plain green terrain, so a pixel's colour tells ground from sky. A test gives
 * the terrain its data, then aims the camera with Look, which also steps a frame; changes made
 * after that need another Step before pixels are read.
 */
#include "engine/terrain/Terrain.h"

#include "engine/content/Templates.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/terrain/TerrainCollider.h"
#include "engine/terrain/TerrainData.h"
#include "tests/support/LuaFixture.h"
#include "tests/support/RenderFixture.h"

namespace Engine {
namespace {

using Testing::Near;
using Testing::ScreenPixel;

class Terrains : public Testing::WithLua<Testing::RenderFixture> {
protected:
    Terrains() {
        Screen::SetResolution(320, 180);
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = Color::blue();
        terrain->set_sharedMaterial(Paint(Color::green()));
    }

    static Ref<Material> Paint(Color color, const std::string& shader = "Engine/Unlit") {
        const Ref<Material> material = New<Material>(Shader::Find(shader));
        material->set_color(color);
        return material;
    }

    /// 100 units wide and 20 high, one sample a unit, which is no whole number of patches.
    static Ref<TerrainData> Shape(float (*heightOf)(float x, float z)) {
        std::vector<float> heights;
        // Samples run along x first and then along z, so index 102 is x = 1, z = 1. Heights are
        // fractions of the 20 unit height.
        for (int i = 0; i < 101 * 101; ++i) heights.push_back(heightOf(float(i % 101), float(i / 101)));
        return New<TerrainData>(Vector3(100, 20, 100), heights);
    }
    // Stays between 0.05 and 0.55, which is 1 to 11 units at a height of 20, so the ground is
    // never clipped at either limit.
    static float Hills(float x, float z) { return 0.3f + 0.25f * std::sin(x / 6) * std::cos(z / 5); }

    void Look(Vector3 from, Vector3 at) {
        camera->transform()->set_position(from);
        camera->transform()->LookAt(at);
        Step();
    }

    const Ref<Camera> camera = SceneObject::Create()->AddComponent<Camera>();
    const Ref<Terrain> terrain = SceneObject::Create()->AddComponent<Terrain>();
};

TEST_F(Terrains, TheColliderLiesOnTheSurfaceWhereverTheObjectStands) {
    const Ref<TerrainData> data = Shape(Hills);
    terrain->AddComponent<TerrainCollider>()->set_terrainData(data);
    terrain->transform()->set_position({-50, 5, 0});
    // The outermost corners plus two points in one cell, on opposite sides of its x = z diagonal.
    for (const Vector2& place : {Vector2(0, 0), {12.2f, 70.7f}, {12.7f, 70.2f}, {100, 100}}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({place.x - 50, 1000, place.y}, Vector3::down(), hit));
        EXPECT_NEAR(hit.point.y, 5 + data->HeightAt(place.x, place.y), 1e-4f);
        // The tolerance is wider here because the surface is interpolated between samples one unit
        // apart, while Hills is the smooth curve.
        EXPECT_NEAR(hit.point.y, 5 + 20 * Hills(place.x, place.y), 0.1f);
    }
}

TEST_F(Terrains, DetailFollowsThePixelErrorAndTheDistance) {
    // A steep plateau 20 units high and less than 4 units in radius. The camera looks level at
    // half its height, so the centre pixel is green only while the detail drawn still holds the
    // peak.
    terrain->set_terrainData(Shape([](float x, float z) { return std::hypot(x - 49, z - 49) < 4 ? 1.0f : 0.0f; }));
    const auto showsPeak = [&](float distance) {
        Look({49, 10, 49 - distance}, {49, 10, 49});
        return bool(Near(ScreenPixel(160, 90), Color::green()));
    };
    EXPECT_TRUE(showsPeak(60));
    // With this much error allowed the peak is lost from 60 units away, but from 20 units the same
    // error covers more pixels and the detail returns.
    terrain->heightmapPixelError = 200;
    EXPECT_FALSE(showsPeak(60));
    EXPECT_TRUE(showsPeak(20));
}

TEST_F(Terrains, PatchesOfDifferentDetailLeaveNoCracks) {
    terrain->set_terrainData(Shape(Hills));
    camera->fieldOfView = 30;
    for (float pixelError : {2, 10, 30, 60}) {
        terrain->heightmapPixelError = pixelError;
        // Looking steeply down with a narrow view keeps the terrain's edges out of the picture, so
        // blue can come only from a gap between patches.
        Look({20, 40, 20}, {45, 0, 45});
        const Picture picture = Testing::ScreenPicture();
        EXPECT_EQ(std::ranges::count_if(picture.pixels, [](Color32 pixel) { return pixel.b > 0; }), 0) << pixelError;
    }
}

TEST_F(Terrains, ARidgeShadowsTheGroundBehindIt) {
    // A ridge along z, 8 units high at x = 42 and down to zero 4 units to each side. With the sun
    // 30 degrees above the horizon and shining along +x, its shadow reaches about 8 / tan(30) =
    // 13.9 units, to x = 56, which covers the centre pixel's x = 50.
    terrain->set_terrainData(Shape([](float x, float) { return std::max(0.4f - std::abs(x - 42) / 10, 0.0f); }));
    terrain->set_sharedMaterial(Paint(Color::green(), "Engine/Lit"));
    const Ref<Light> sun = SceneObject::Create()->AddComponent<Light>();
    sun->transform()->set_eulerAngles({30, 90, 0});
    Look({50, 15, 30}, {50, 0, 50});
    // Bright before shadows are on, so the later darkness can't come from the shading of the
    // ground itself.
    EXPECT_GT(ScreenPixel(160, 90).g, 220);
    sun->shadows = LightShadows::Soft;
    Step();
    Testing::SaveScreenshot("terrain-shadow");
    EXPECT_LT(ScreenPixel(160, 90).g, 110);
    EXPECT_GT(ScreenPixel(260, 90).g, 220);
}

TEST_F(Terrains, FoliageStandsOnTheGroundUntilItIsSwitchedOff) {
    terrain->set_terrainData(Shape(Hills));
    terrain->set_sharedMaterial(Paint(Color::green(), "Engine/Lit"));
    SceneObject::Create()->AddComponent<Light>()->transform()->set_eulerAngles({40, 60, 0});
    terrain->terrainData()->foliage = {
        {Mesh::Primitive(PrimitiveShape::Sphere), Paint(Color::red()), 6, {{47, 31}, {70, 50}}}};
    // Aims one unit above the ground at the first position, so the centre pixel meets the sphere
    // standing there.
    Look({47, 40, -20}, {47, terrain->terrainData()->HeightAt(47, 31) + 1, 31});
    Testing::SaveScreenshot("terrain");
    EXPECT_TRUE(Near(ScreenPixel(160, 90), Color::red()));
    terrain->drawTreesAndFoliage = false;
    Step();
    EXPECT_LT(ScreenPixel(160, 90).r, 50);
}

TEST_F(Terrains, DistantGroundIsDrawnWithTheBaseMap) {
    const Ref<Texture2D> stripes = New<Texture2D>(2, 1);
    stripes->SetPixels32({Color::black(), Color::white()});
    stripes->Apply();
    // The texture multiplies the green colour: the white half stays green and the black half turns
    // black.
    terrain->sharedMaterial()->set_mainTexture(stripes);
    terrain->set_terrainData(New<TerrainData>());
    terrain->terrainData()->baseMapResolution = 1;
    Look({75, 100, 50}, {75, 0, 50});
    EXPECT_TRUE(Near(ScreenPixel(160, 90), Color::green()));
    // From this far the single base map texel is used, the mean of black and white, which gives
    // half green.
    Look({75, 300, 50}, {75, 0, 50});
    EXPECT_TRUE(Near(ScreenPixel(160, 90), Color(0, 0.5f, 0)));
}

TEST_F(Terrains, ComeFromContentAndScriptsAndRefuseUnsoundHeights) {
    const auto read = [](const std::string& text) {
        return Templates::AssetFromSource("A.terrain", text).As<TerrainData>();
    };
    const Ref<TerrainData> data = read(R"({"size": [10, 8, 10], "heights": [0, 1, 0, 1],
                                           "foliage": [{"mesh": "builtin:Cube.mesh", "positions": [[1, 2]]}]})");
    // Midway between samples 0 and 1 at x = 5, so 0.5 * 8 = 4. Reading it from an instance shows
    // that copying keeps the heights.
    EXPECT_EQ(Instantiate(data)->HeightAt(5, 3), 4);
    EXPECT_TRUE(data->foliage.at(0).mesh);
    // Five samples form no square grid, 2 lies above the top of the 0 to 1 range, and a width of 0
    // leaves no ground.
    for (const char* unsound :
         {R"({"heights": [0, 0, 0, 0, 0]})", R"({"heights": [0, 0, 0, 2]})", R"({"size": [0, 1, 1]})"})
        EXPECT_THROW(read(unsound), Error) << unsound;

    RunLua(R"(
        local Engine = Host.Engine
        local ground = Engine.SceneObject("Ground")
        ground:AddComponent(Engine.TerrainCollider).terrainData = Engine.TerrainData(Engine.Vector3(10, 8, 10), {0, 1, 0, 1})
        local _, hit = Engine.Physics.Raycast(Engine.Vector3(5, 50, 3), Engine.Vector3.down)
        assert(hit.point.y == 4)
    )");
}

} // namespace
} // namespace Engine
