/*
 * Draws particle systems into a 128 by 128 picture and checks single pixels of it, so that size,
 * colour, sorting and material are tested as they reach the screen. The fixture's constructor
 * leaves the Lua globals Engine, Spawn and Square behind, and the tests build their systems with
 * them. A change made from Lua is read back only after a further step has drawn a frame.
 */
#include "engine/content/Templates.h"
#include "engine/particles/ParticleRenderer.h"
#include "tests/support/LuaFixture.h"
#include "tests/support/RenderFixture.h"

using namespace Engine;
using Testing::Near;
using Testing::ScreenPixel;

namespace {

/// The camera looks along +x from the side, at 10 pixels to the unit, with the origin at (64, 64).
class ParticleDrawing : public Testing::WithLua<Testing::RenderFixture> {
protected:
    ParticleDrawing() {
        RunLua(R"(
            Engine = Host.Engine
            Engine.Screen.SetResolution(128, 128)
            function Spawn(json) return Engine.Templates.FromJson(json):Instantiate() end
            Spawn [[{"position": [-10, 0, 0], "rotation": [0, 90, 0], "components": {"Camera": {
                "orthographic": true, "orthographicSize": 6.4, "clearFlags": "SolidColor", "backgroundColor": "#000000"}}}]]

            -- One still square of size 4 that lives for two seconds.
            function Square(color)
                local object = Spawn([[{"components": {"ParticleRenderer": {}, "ParticleSystem": {
                    "emissionRate": 0, "bursts": [{"count": 1}], "lifetime": {"min": 2}, "startSpeed": {"min": 0},
                    "startSize": {"min": 4}, "startColor": "]] .. color .. [["}}}]])
                local renderer = object:GetComponent(Engine.ParticleRenderer)
                renderer.sharedMaterial = Engine.Material(Engine.Shader.Find("Engine/Particle"))
                return object:GetComponent(Engine.ParticleSystem), renderer
            end)");
    }
};

TEST_F(ParticleDrawing, BillboardsFaceTheCameraAndChangeOverTheirLife) {
    RunLua(R"(
        system = Square("#FFFFFF")
        system.transform.position = Engine.Vector3(0, 7.4, 0)   -- only its lower part is in view
        system.sizeOverLife = Engine.Curve.Linear(0, 1, 1, 3)
        system.colorOverLife = Engine.Gradient(Engine.Color.red, Engine.Color.blue))");
    Step();
    // The new particle is red and 4 units wide around (64, 138), so it reaches 84 across and 118
    // at its lower edge: 82 is inside, 87 is not.
    EXPECT_TRUE(Near(ScreenPixel(82, 120), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(ScreenPixel(87, 120), {0, 0, 0, 255}));

    RunLua("system:Simulate(1)");
    Step();
    // One of two seconds has passed, so the size factor is 2: the square is 8 wide, reaches 104
    // across and 98 at its lower edge, and its colour is halfway from red to blue.
    EXPECT_TRUE(Near(ScreenPixel(102, 100), {128, 0, 128, 255}));
    EXPECT_TRUE(Near(ScreenPixel(102, 95), {0, 0, 0, 255}));

    RunLua("system:Clear()");
    Step();
    EXPECT_TRUE(Near(ScreenPixel(64, 120), {0, 0, 0, 255}));
}

TEST_F(ParticleDrawing, SortingOrderAndMaterialReachThePicture) {
    // Both squares cover the same pixels, so only the sorting order decides which colour is seen.
    RunLua(R"(_, red = Square("#FF0000")  _, green = Square("#00FF00")  red.sortingOrder = 1)");
    Step();
    EXPECT_TRUE(Near(ScreenPixel(64, 64), {255, 0, 0, 255}));
    RunLua("green.sortingOrder = 2");
    Step();
    EXPECT_TRUE(Near(ScreenPixel(64, 64), {0, 255, 0, 255}));
    // Green is still drawn last, but now adds to the red below it, which gives yellow.
    RunLua(R"(green.material:SetFloat("_Additive", 1))");
    Step();
    EXPECT_TRUE(Near(ScreenPixel(64, 64), {255, 255, 0, 255}));
}

TEST_F(ParticleDrawing, AFountainWithoutAMaterialIsDrawnAsSoftDots) {
    RunLua(R"(
        Spawn [[{"position": [0, -5, 0], "rotation": [-90, 0, 0], "components": {"ParticleRenderer": {}, "ParticleSystem": {
            "emissionRate": 100, "shape": {"kind": "Cone", "radius": 0.2, "angle": 15}, "gravity": [0, -9, 0],
            "lifetime": {"min": 2, "max": 2.5}, "startSpeed": {"min": 10, "max": 13}, "startColor": "#FFB040",
            "colorOverLife": {"alphaKeys": [{"time": 0.5, "alpha": 1}, {"time": 1, "alpha": 0}]}}}}]]
        system, renderer = Square("#0000FF")
        system.transform.position = Engine.Vector3(0, -4.4, 4.4)
        renderer.sharedMaterial = nil
        renderer.sortingOrder = 1)");
    // The blue square lives for two seconds, so it is still there after 1.5.
    StepSeconds(1.5);
    Testing::SaveScreenshot("particle-fountain");
    EXPECT_GT(ScreenPixel(64, 20).r, 100);
    // The camera's right is -z, so z = 4.4 and y = -4.4 both land on pixel 20.
    EXPECT_TRUE(Near(ScreenPixel(20, 20), {0, 0, 255, 255}));
    // This corner lies within the square of 40 pixels but about 25 from its centre, outside a
    // round dot of radius 20.
    EXPECT_TRUE(Near(ScreenPixel(2, 2), {0, 0, 0, 255}));
}

} // namespace
