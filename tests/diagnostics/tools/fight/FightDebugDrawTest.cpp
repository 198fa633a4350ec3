/*
 * Plays area strings through the fight's debug drawing from Lua and checks the line objects that
 * come out. The fixture puts two fighters into Lua globals, which the later chunks of a test
 * share. A string such as "[1,1,6,2][2,1,5,90,0]" holds one group per shape: its kind, its anchor,
 * then its measures. A call to DrawArea replaces the shapes of the call before, and game time
 * removes them too.
 */
#include "diagnostics/tools/fight/FightDebugDraw.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Time.h"
#include "script/LuaEnvironment.h"
#include "tests/support/LuaFixture.h"
#include "tests/support/RenderFixture.h"

using namespace Engine;
using namespace Testing;

namespace {

/// A fight with an attacker at the origin facing +z and a defender at (10, 0, 0), which is also the fight point.
class FightDrawing : public WithLua<RenderFixture> {
public:
    // near allows an error of 1e-3, since sines and cosines leave the corners slightly off. points
    // also returns the line itself, so that a caller can check its widths.
    FightDrawing() {
        SceneObject::Create("Scripts")->AddComponent<LuaEnvironment>();
        RunLua(R"(
            E, V = Host.Engine, Host.Engine.Vector3
            Pro = Host.RUdar.Mapfting.MapFtingPro
            attacker = E.SceneObject("Attacker").transform
            defender = E.SceneObject("Defender").transform
            defender.position, point = V(10, 0, 0), V(10, 0, 0)
            function near(actual, x, y, z, what)
                assert(V.Distance(actual, V(x, y, z)) < 1e-3, ("%s is %s"):format(what or "", tostring(actual)))
            end
            function points(shape)
                local line = shape.linObj:GetComponent(E.LineRenderer)
                local all = {}
                for i = 0, line.positionCount - 1 do all[#all + 1] = line:GetPosition(i) end
                return all, line
            end
        )");
    }
};

TEST_F(FightDrawing, OutlinesRectanglesSectorsAndCirclesAroundEitherFighter) {
    // Names, parents and the centre are read at once, but points only after a yield has given the
    // lines a frame. A first argument of 7 instead of 8 clears the old shapes and draws none.
    PlayLua(R"(
        assert(Host.FightDebugDraw.Instance == nil)
        Pro.instance:AwakeFight()
        local draw = Host.FightDebugDraw.Instance
        assert(Host.FightDebugDraw.Instance == draw)

        draw:DrawArea(8, "[1,1,6,2]", point, attacker, defender)
        local shape = draw.lineDatas[1]
        assert(shape.linObj.name == "矩形范围")
        assert(shape.linObj.transform.parent == Pro.instance.fightProgram.transform)
        coroutine.yield()
        local all, line = points(shape)
        assert(#all == 5 and math.abs(line.startWidth - 0.1) < 1e-6 and math.abs(line.endWidth - 0.1) < 1e-6)
        for i, corner in ipairs({{-1, 0, 0}, {-1, 0, 6}, {1, 0, 6}, {1, 0, 0}, {-1, 0, 0}}) do
            near(all[i], corner[1], corner[2], corner[3], "corner " .. i)
        end

        draw:DrawArea(8, "[3,2,4,1,30]", point, attacker, defender)
        shape = draw.lineDatas[1]
        assert(#draw.lineDatas == 1 and shape.linObj.name == "圆形范围")
        near(shape.center, 9.134, 0, -0.5, "centre")
        coroutine.yield()
        all = points(shape)
        assert(#all == 101)
        near(all[1], 9.134, 0, 3.5, "first")
        near(all[101], 9.134, 0, 3.5, "last")
        for i = 1, 101 do assert(math.abs(V.Distance(all[i], shape.center) - 4) < 1e-3, i) end

        draw:DrawArea(8, "[2,1,5,90,0]", point, attacker, defender)
        shape = draw.lineDatas[1]
        assert(shape.linObj.name == "扇形范围")
        coroutine.yield()
        all = points(shape)
        assert(#all == 100)
        near(all[1], 0, 0, 0, "point 0")
        near(all[100], 0, 0, 0, "point 99")
        near(all[2], -3.536, 0, 3.536, "point 1")
        near(all[99], 3.365, 0, 3.698, "point 98")

        -- A sector around a defender that is not there, a shape of an unknown kind and an anchor of none: nothing.
        draw:DrawArea(8, "[2,2,5,90,0][4,1,5,90,0][1,3,6,2]", point, attacker, nil)
        assert(#draw.lineDatas == 0)
        draw:DrawArea(8, "[1,1,6,2][2,1,5,90,0]", point, attacker, defender)
        assert(#draw.lineDatas == 2)
        local before = draw.lineDatas
        draw:DrawArea(7, "[1,1,6,2]", point, attacker, defender)
        assert(#draw.lineDatas == 0)
        coroutine.yield()
        assert(not Host.IsAlive(before[1].linObj) and not Host.IsAlive(before[2].linObj))
    )");
}

TEST_F(FightDrawing, ABadGroupFailsAndKeepsTheShapesBeforeIt) {
    RunLua("Pro.instance:AwakeFight()");
    EXPECT_NE(
        LuaError(R"(Host.FightDebugDraw.Instance:DrawArea(8, "[1,1,6,2][1,1,six,2]", point, attacker))").find("six"),
        std::string::npos);
    // Fields count from 0: "[2,1,5]" holds fields 0 to 2, so the first one missing is field 3.
    EXPECT_NE(LuaError(R"(Host.FightDebugDraw.Instance:DrawArea(8, "[1,1,6,2][2,1,5]", point, attacker))")
                  .find("the target group [2,1,5] has no field 3"),
              std::string::npos);
    EXPECT_EQ(Eval<int>("#Host.FightDebugDraw.Instance.lineDatas"), 1);
    // The list holds just the good group of the second call. The children are counted with no Step
    // after that call, so this number need not match the list.
    EXPECT_EQ(Eval<int>("Pro.instance.fightProgram.transform.childCount"), 2);
}

TEST_F(FightDrawing, AShapeLastsFiveSecondsOfGameTime) {
    // Half a second is exact in binary, so the sums of frame times can be compared with EXPECT_EQ.
    Time::set_steppedDelta(0.5);
    RunLua("Pro.instance:AwakeFight()");
    while (Time::time() < 10) Step();
    ASSERT_EQ(Time::time(), 10);
    RunLua(R"(Host.FightDebugDraw.Instance:DrawArea(8, "[3,1,4,0,0]", point, attacker, defender))");
    // Drawn at 10, the shape still stands at exactly 15; its limit has to be passed, not just
    // reached.
    StepSeconds(5);
    EXPECT_EQ(Time::time(), 15);
    EXPECT_EQ(Eval<int>("#Host.FightDebugDraw.Instance.lineDatas"), 1);
    // While the game is paused its clock stands, and the shape stays.
    Time::set_timeScale(0);
    Step(20);
    EXPECT_EQ(Eval<int>("#Host.FightDebugDraw.Instance.lineDatas"), 1);
    Time::set_timeScale(1);
    // One frame takes the clock to 15.5, which removes both the list entry and the line object.
    Step();
    EXPECT_EQ(Eval<int>("#Host.FightDebugDraw.Instance.lineDatas"), 0);
    EXPECT_EQ(Eval<int>("Pro.instance.fightProgram.transform.childCount"), 0);
}

TEST_F(FightDrawing, ScreenshotOfTheThreeShapes) {
    Screen::SetResolution(640, 400);
    const Ref<SceneObject> eye = SceneObject::Create("Camera");
    eye->transform()->set_position({5, 18, 2});
    // A turn of 90 degrees about x makes the camera look straight down on the plane in which the
    // shapes lie.
    eye->transform()->set_eulerAngles({90, 0, 0});
    const auto camera = eye->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0.1f, 0.12f, 0.15f, 1);
    RunLua(R"(
        Pro.instance:AwakeFight()
        Host.FightDebugDraw.Instance:DrawArea(8, "[1,1,6,2][2,1,5,90,0][3,2,4,1,30]", point, attacker, defender)
    )");
    Step(2);
    const std::string path = SaveScreenshot("fight-debug-shapes");
    int lit = 0;
    // A pixel adds 1 when its three channels are all above 200. The background's brightest channel
    // is about 38, so it adds nothing.
    for (const Color32 pixel : ScreenPicture().pixels) lit += pixel.r > 200 && pixel.g > 200 && pixel.b > 200;
    EXPECT_GT(lit, 300) << path;
}

} // namespace
