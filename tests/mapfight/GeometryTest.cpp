// Fight geometry on double-precision points, and the fight log file.

#include "core/AssetDefine.h"
#include "engine/base/Files.h"
#include "tests/mapfight/MapFightFixture.h"

namespace {

// The empty subclass gives these tests a suite name of their own on the shared fixture.
class Geometry : public Testing::MapFightFixture {};

// Polar angles are in degrees, while RotateCoordinate takes radians and gives the point back
// unchanged at π/2. computeVectorAngle normalises its arguments in place, which is why v2.y reads
// 1 after starting at 2. The parallel pairs guard against rounding that lifts a cosine above 1 and
// makes the angle NaN, and a zero vector must give 0. With a third point, changeAbsolute2Relative
// returns that point minus the first.
TEST_F(Geometry, ConvertsPolarCoordinatesMeasuresAnglesAndPlacesPointsRelatively) {
    PlayLua(R"(
        local Fx = Host.RUdar.Fight
        local M, P = Fx.FightMathf2, Fx.CPoint
        local p = P(5, 5)
        M.PolarCoordinateToXY(2, 90, p)
        near(p.x, 0, 1e-12); near(p.y, 2, 1e-12)
        local r, angle = M.XYToPolarCoordinate(P(0, -1))
        near(r, 1); near(angle, -90)

        local v1, v2 = P(1, 0), P(0, 2)
        near(M.computeVectorAngle(v1, v2), 90); same(v2.y, 1)
        local angles = {}
        for _, v in ipairs({{1, 5, 2, 10}, {3, 7, 6, 14}, {0.1, 0.3, 0.2, 0.6}, {1, 1, 0, 0}}) do
            local found = M.computeVectorAngle(P(v[1], v[2]), P(v[3], v[4]))
            assert(found == found, "not a number")
            near(found, 0)
        end

        local rel = M.changeAbsolute2Relative(P(1, 1), P(4, 5))
        same(rel.x, 3); same(rel.y, 4)
        rel = M.changeAbsolute2Relative(P(1, 1), P(4, 5), P(1, 1))
        same(rel.x, 0); same(rel.y, 0)
        rel = M.changeAbsolute2Relative(P(0, 0), P(0, 0), P(2, 3))
        same(rel.x, 2); same(rel.y, 3)
        assert(M.inRect(0, 0, 2, 2, P(2, 1))); assert(not M.inRect(0, 0, 2, 2, P(2.1, 1)))

        local q = M.RotateCoordinate(P(1, 2), math.pi / 2)
        near(q.x, 1, 1e-6); near(q.y, 2, 1e-6)
        same(Fx.CEAttAniType.Passive, "Passive"))");
}

TEST_F(Geometry, TheFightLogGrowsOnlyWhileTheDriverAsksForIt) {
    const std::string path = AssetManagement::AssetDefine::persistentDataPath() + "/Broascat.txt";
    // Debug is a global so that the later scripts can use it too.
    RunLua(R"(Debug = Host.RUdar.Fight.Db.FightDebug; Debug.pritnLog("not yet"))");
    EXPECT_FALSE(Engine::Files::Exists(path));
    RunLua(R"(
        awake().fightProgram.writeOutBroascat = true
        Debug.pritnLog("a"); Debug.pritnLog("b"))");
    // The newline separates entries and does not end them.
    EXPECT_EQ(Engine::Files::ReadText(path), "a\nb");
    RunLua(R"(
        awake().fightProgram.writeOutBroascat = false
        Debug.pritnLog("c")
        Debug.ErrorLog("x"); Debug.ErrorConfig("y"); Debug.LogWarning("z"))");
    EXPECT_EQ(Engine::Files::ReadText(path), "a\nb");
    // These messages were sent with the file log switched off, so they do not depend on that flag.
    EXPECT_TRUE(TakeError("【战斗】 x"));
    EXPECT_TRUE(TakeError("【战斗】 配置错误y"));
    EXPECT_TRUE(Logged("z"));
}

} // namespace
