/*
 * Checks four turning controls: a ring of list items, a wheel with a cell that follows it, and a
 * carousel moving in quarter turns. Turns run over several frames, so the tests start one, let
 * frames pass and then read the angle or positions. The ring is driven by simulated touches, the
 * others by calling their methods from Lua. Angles are in radians for the ring and in degrees for
 * the wheel and the carousel.
 */
#include "tests/support/InterfaceFixture.h"

using namespace Engine;
using namespace Testing;

namespace {

class Carousels : public InterfaceFixture {
public:
    /// A list of `count` items under a ring turned from a pad in front of it, as the globals `list` and `ring`.
    void ShowRing(int count) {
        Show(R"({"rect": {"size": [900, 400]}, "children": [
            {"name": "List", "rect": {"size": [300, 250]}, "components": {"XScrollRect": {"content": "Content"},
             "XListView": {"m_Template": "Item"}},
             "children": [{"name": "Content", "rect": {"anchor": [0, 1], "pivot": [0, 1], "size": [300, 0]}},
                          {"name": "Item", "rect": {"size": [100, 50]}, "components": {"Image": {}}}]},
            {"name": "Pad", "rect": {"size": [900, 400]}, "components": {"Image": {"color": "#00000000"},
             "XScrollCircle": {}}}]})");
        // The `{}` after `count =` is the slot fmt fills with the number, not an empty Lua table,
        // so a real table in this script would need doubled braces. Calculate comes after the
        // wait, when the list has had frames to create the items it places.
        PlayLua(fmt::format(R"(
            list = root:Find("List"):GetComponent(XGUI.XListView)
            ring = root:Find("Pad"):GetComponent(XGUI.XScrollCircle)
            ring.m_ListView = list
            count = {}
            list.dataCount = count
            wait(count + 2)
            ring:Calculate())",
                            count));
    }
    /// A drag that begins 20 to the right of the middle and goes on by `dx`, without letting go.
    void DragBy(float dx) {
        TouchDown(kMiddle);
        // This first move begins the drag, so the turn that follows depends on `dx` alone. The
        // finger stays down to let the caller read the angle before any snapping.
        TouchMove(kMiddle + Vector2(20, 0));
        for (int i = 1; i <= 4; ++i) TouchMove(kMiddle + Vector2(20 + dx * float(i) / 4, 0));
    }

    static constexpr Vector2 kMiddle = {640, 360};
};

TEST_F(Carousels, ARingPlacesItsItemsAndTurnsByDragging) {
    ShowRing(4);
    PlayLua(R"(
        local expected = {{0, -110}, {-360, 0}, {0, 110}, {360, 0}}
        for k, xy in ipairs(expected) do
            local p = list.listItems[k - 1].transform.anchoredPosition
            assert(near(p.x, xy[1]) and near(p.y, xy[2]), k .. ": " .. tostring(p))
        end
        for _, case in ipairs({{-1, 5.2831855}, {-7, -0.7168147}, {7, 0.7168147}, {1, 1}}) do
            ring.radian = case[1]
            assert(math.abs(ring.radian - case[2]) < 1e-4, case[1] .. " gives " .. ring.radian)
        end
        ring.radian = 0)");
    // Dragging 360 to the right turns the ring back by one radian, from 0 to -1, which is stored
    // as 2 pi - 1.
    DragBy(360);
    EXPECT_NEAR(Eval<float>("ring.radian"), 5.2831855f, 1e-4f) << "one radian back";
    TouchUp();
    Step(40);
    // With four items the stops are pi / 2 apart. 5.283 is about 3.36 stops, so the nearest is the
    // third, at 4.712.
    EXPECT_NEAR(Eval<float>("ring.radian"), 4.712389f, 0.0175f) << "it snaps to three quarter turns, within a degree";
    PlayLua(R"(
        ring.radian = 1.0
        ring:SetTargetRadian(1.0 + math.pi)
        wait(10)
        assert(ring.radian == 1.0, "a target half a turn away is not approached"))");
}

// With no items there is no angle between neighbours, and dividing by the count would give an
// infinite or undefined turn. Such a turn would stick, so items are added afterwards to show that
// their positions are still finite.
TEST_F(Carousels, ARingWithoutItemsKeepsItsTurnFinite) {
    ShowRing(0);
    DragBy(200);
    TouchUp();
    Step(20);
    const float turn = Eval<float>("ring.radian");
    EXPECT_TRUE(std::isfinite(turn)) << turn;
    RunLua("list.dataCount = 3");
    Step(3);
    RunLua("ring:Calculate()");
    EXPECT_TRUE(std::isfinite(Eval<float>("list.listItems[0].transform.anchoredPosition.x")));
}

// Stops are 45 degrees apart: 100 is nearest to stop 2, at 90, while 350 rounds to stop 8, which
// is index 0 and is reached by turning on to 360. Angles are compared modulo 360 for that reason.
// The cell's position uses 3.14 for pi, and so must the expectation: x is about 0.08 and not 0,
// more than the tolerance of 0.001.
TEST_F(Carousels, AWheelSnapsToItsNearestEighth) {
    Show(R"({"rect": {"size": [400, 400]}, "components": {"XSlipTurn": {}}, "children": [
        {"name": "Wheel", "rect": {"size": [300, 300]}},
        {"name": "Cell", "rect": {}, "components": {"XSlipTurnCell": {"radius": 100, "initAngles": 90}}}]})");
    PlayLua(R"(
        local wheel, disc = root:GetComponent(Host.XSlipTurn), root:Find("Wheel")
        wheel._turn = disc
        local cell = root:Find("Cell"):GetComponent(Host.XSlipTurnCell)
        cell._Turn = disc
        local ends = {}
        wheel.onEndTurn = function(index, direction) ends[#ends + 1] = index end
        for _, case in ipairs({{100, 2, 90}, {350, 0, 360}}) do
            assert(Host.XSlipTurn.IndexOf(case[1]) == case[2], case[1])
            disc.eulerAngles = Engine.Vector3(0, 0, case[1])
            wait()
            wheel:OnEndDrag(nil)
            wait(10)
            assert(math.abs(disc.eulerAngles.z % 360 - case[3] % 360) > 1, "still turning after 0.2 s")
            wait(6)
            assert(math.abs((disc.eulerAngles.z - case[3] + 180) % 360 - 180) < 0.01, tostring(disc.eulerAngles))
        end
        assert(ends[#ends] == 0 and wheel.pointIndex == 0)
        local p = root:Find("Cell").localPosition
        assert(math.abs(p.x - 100 * math.cos(90 * 3.14 / 180)) < 1e-3 and math.abs(p.y - 100 * math.sin(90 * 3.14 / 180)) < 1e-3,
               tostring(p)))");
}

// Cells are placed only once there are as many as angles, four here, and the nil does not count as
// one. A turn can still run before that, but a second request during it is ignored: one callback,
// and -90 degrees. The left turn reports direction 2 and returns to 0, which puts A at 0 degrees,
// (100, 0), and B at 90 degrees, (0, 100).
TEST_F(Carousels, AQuarterTurnCarouselPlacesOnlyAFullSetOfCells) {
    Show(R"({"rect": {"size": [400, 400]}, "components": {"XSlideRotate": {"rotateSpeed": 0.2}}, "children": [
        {"name": "A", "rect": {}}, {"name": "B", "rect": {}}, {"name": "C", "rect": {}}, {"name": "D", "rect": {}}]})");
    PlayLua(R"(
        local carousel = root:GetComponent(Host.XSlideRotate)
        local turns, ends = {}, 0
        carousel.onBeginTurnHandler = function(direction) turns[#turns + 1] = direction end
        carousel.onEndDragHandler = function() ends = ends + 1 end
        for i, name in ipairs({"A", "B", "C"}) do carousel:AddCell(root:Find(name)) end
        carousel:AddCell(nil)
        for _, angle in ipairs({0, 90, 180, 270}) do carousel:AddAngles(angle) end
        carousel:RightTurn(false)
        carousel:RightTurn(false)
        wait(15)
        assert(root:Find("A").anchoredPosition == Engine.Vector2(0, 0), "three cells of four are not placed")
        assert(ends == 1 and #turns == 1 and carousel.rotateAngles == -90, "no second turn while one runs")
        carousel:AddCell(root:Find("D"))
        carousel:LeftTurn(false)
        wait(15)
        assert(turns[2] == 2 and carousel.rotateAngles == 0 and not carousel.isRun)
        local a, b = root:Find("A").anchoredPosition, root:Find("B").anchoredPosition
        assert(near(a.x, 100) and near(a.y, 0) and near(b.x, 0) and near(b.y, 100), tostring(a) .. tostring(b)))");
}

} // namespace
