/*
 * Tests four ways in which the world tells who is near what: skill areas that pick targets on
 * request, hot radii around entities, a grid of cells around the local player, and named zones
 * that entities enter and leave. The last three report through events. Their tests move an entity,
 * let a few frames pass and compare everything heard with one line of text, so the order of
 * reports counts as much as their content. Listeners that raise errors or delete entities in the
 * middle of a report are tried too, and the other reports must still arrive.
 */
#include "tests/support/TestCharacter.h"
#include "tests/support/WorldFixture.h"

namespace {

using SkillAreas = Testing::WorldFixture;

// A body counts as a disc of volumeRadius, so it is hit when its edge reaches the shape even
// though its centre lies outside.
TEST_F(SkillAreas, SelectByShapeBodyHeightAndDistance) {
    // The rectangle is 6 long and 1 to each side. A body at (-0.5, 1.5) is 0.71 from its nearest
    // corner, so radius 1 is a hit. The circle of radius 2 has its centre 5 ahead: a body at 2 is
    // 3 away, and 1.1 of its own radius bridges the gap. The fan opens 30 degrees to each side:
    // (4, 2) lies at 26.6 and is in, (4, 2.6) at 33 is out unless the body has width. Distance
    // limits apply to the near side: 4.5 - 1 = 3.5 fits between 3 and 4, 3 - 1 = 2 does not, and a
    // body overlapping the caster is taken too.
    RunLua(R"(
        local Area = Host.BigWorld.BigWorldAreaUtility
        local entity = spawn(5, 0, 0, 0)
        -- The caster is at (100, 10, 100), and every shape points along +x.
        local shapes = {
            rect = function() return Area.GetAreaRectEntitys(100, 10, 100, 60, 2, 6, 30) end,
            circle = function() return Area.GetAreaCircleEntitys(100, 10, 100, 60, 2, 5, 30) end,
            fan = function() return Area.GetAreaFanEntitys(100, 10, 100, 60, 6, 60, 30) end}
        local function check(cases)
            for index, case in ipairs(cases) do
                local shape, x, y, z, radius, expected = table.unpack(case)
                entity:SetPosition(100 + x, 10 + y, 100 + z)
                entity.volumeRadius = radius
                assert(shapes[shape]() == expected and Area.entityIds.Count == expected, "case " .. index)
            end
        end
        check{{"rect", 5.9, 0, 0.9, 0, 1}, {"rect", 6.1, 0, 0, 0, 0}, {"rect", 0, 0, 3, 0, 0}, {"rect", -0.5, 0, 0, 0, 0},
              {"rect", -0.5, 0, 1.5, 1, 1}, {"rect", 3, 4.9, 0, 0, 1}, {"rect", 3, -5, 0, 0, 0},
              {"circle", 6.9, 0, 0, 0, 1}, {"circle", 2, 0, 0, 0, 0}, {"circle", 2, 0, 0, 1.1, 1},
              {"circle", 5, 3, 0, 0, 0}, {"fan", 4, 0, 2, 0, 1}, {"fan", 4, 0, 2.6, 0, 0}, {"fan", 4, 0, 2.6, 0.5, 1},
              {"fan", 6.5, 0, 0, 0, 0}, {"fan", -1, 0, 0, 1.5, 1}}
        assert(Area.entityIds[0] == entity.entityId and Area.targetAngle == 60 and Area.areaType == Area.AreaType.Fan)

        Area.minDistance, Area.maxDistance = 3, 4
        check{{"rect", 3, 0, 0, 1, 0}, {"rect", 4.5, 0, 0, 1, 1}, {"rect", 0.5, 0, 0, 1, 1}, {"circle", 5, 0, 0, 0, 0}}
        near(Area.targetPoint.x, 105)
        assert(Area.targetAngle == 90)
    )");
}

// The drawer shows the area that was tested last, so the query has to come before Draw.
TEST_F(SkillAreas, AReplayOutlinesWhatWasTestedAndFades) {
    // The angles add up to 90, so the rectangle runs along x, has a corner at (6, 10, 1), and
    // takes five points to close. The alphas fit a fade from 0.5 to nothing in 2.5 seconds: 0.25
    // after 1.25 seconds, and switched off by 2.6. With simulate set there is no fade, and the
    // line still has 0.5 after three seconds. Deleting the caster destroys the drawer and hides
    // its line.
    PlayLua(R"(
        local Area = Host.BigWorld.BigWorldAreaUtility
        local caster = spawn(5, 0, 10, 0)
        local drawer = caster.entityTargetDraw
        local line = drawer.lineRenderer
        Area.GetAreaRectEntitys(0, 10, 0, 45, 2, 6, 45)
        drawer:Draw()
        assert(line.positionCount == 5 and (line:GetPosition(1) - Vector3(6, 10, 1)).magnitude < 0.001)
        seconds(1.25)
        near(line.startColor.a, 0.25, 0.02)
        seconds(1.35)
        assert(not line.enabled)

        drawer.simulate, drawer.areaType, drawer.fanAngle = true, drawer.areaType + 2, 300
        seconds(3)
        assert(line.enabled and line.startColor.a == 0.5 and line.positionCount == 200)
        Manager.DeleteEntity(caster.entityId)
        assert(not Host.IsAlive(drawer) and not line.enabled)
    )");
}

class HotRadii : public Testing::WorldFixture {
protected:
    // The listener writes down the changed groups as "index:in[ids]out[ids]" and insists that
    // reports come on frames divisible by 5. That is why expect waits for 6 frames: whatever frame
    // it starts on, a reporting frame falls within the wait. It empties the list before it
    // asserts, so each call hears only news.
    HotRadii() {
        RunLua(R"(
            hot = Manager.entityHotRadiusComponet
            player = spawn(1, 0, 1, 0)
            Manager.localEntity = player
            local reports = {}
            local function ids(set)
                local found = {}
                for id in pairs(set) do found[#found + 1] = id end
                return table.concat(found, ",")
            end
            hot.onHotChange = function()
                assert(Engine.Time.frameCount % 5 == 0)
                for index, group in pairs(hot.groupMap) do
                    if group.isChange then
                        reports[#reports + 1] = index .. ":in[" .. ids(group.enterIds) .. "]out[" .. ids(group.leaveIds) .. "]"
                    end
                end
            end
            function expect(text)
                frames(6)
                local heard = table.concat(reports, " ")
                reports = {}
                assert(heard == text, heard)
            end
        )");
    }
};

// Each index is a group of its own, and an entity is in it while its distance from the local
// player is within its own radius for that index. A group is reported only when it changes.
TEST_F(HotRadii, ReportWhoIsNearAndWhoHasDroppedOut) {
    // The chest is exactly 3 away, and a radius of 3 still counts. One step back makes it 4, which
    // leaves group 0 but not group 2 with its radius of 10. While pauseCreate is set the departure
    // is held back, not lost, and comes once the pause ends. Index 3 is refused as long as the
    // maximum count is 3; raising it to 5 lets index 4 through.
    PlayLua(R"(
        player:HotRadius_SetRadius(0, 50)
        local chest = spawn(5, 3, 1, 0)
        chest:HotRadius_SetRadius(0, 3)
        chest:HotRadius_SetRadius(2, 10)
        chest:HotRadius_SetRadius(3, 10)
        expect("0:in[2]out[] 2:in[2]out[]")
        expect("")

        Manager.pauseCreate = true
        player:SetPosition(-1, 1, 0)
        expect("")
        Manager.pauseCreate = false
        expect("0:in[]out[2]")

        Entity.hotRadiusMaxCount = 5
        spawn(5, 0, 1, 1):HotRadius_SetRadius(4, 5)
        expect("4:in[3]out[]")
    )");
    EXPECT_TRUE(TakeError("HotRadius_SetRadius idx: 3  hotRadiusMaxCount: 3"));
}

// enterIds lists those who are inside at the time and not just the newcomers, so entity 3 shows up
// again when 2 leaves.
TEST_F(HotRadii, ADeletedEntityAlwaysLeavesEvenFromInsideAReport) {
    // Entity 3 is deleted by a listener while the first report is going out, so that report still
    // has it inside and its departure follows five frames later. Waiting 5 frames and then another
    // 6 in expect covers both reports. The deleted entity is moved far below at once, before any
    // report.
    PlayLua(R"(
        local first, second = spawn(5, 1, 1, 0), spawn(5, 2, 1, 0)
        first:HotRadius_SetRadius(0, 5)
        second:HotRadius_SetRadius(0, 5)
        expect("0:in[2,3]out[]")

        hot.onHotChange:Add(function() Manager.DeleteEntity(3) error("broken listener") end)
        first:HotRadius_SetRadius(0, 0)
        Manager.DeleteEntity(2)
        assert(first.transform.position.y == -999999)
        frames(5)
        expect("0:in[3]out[2] 0:in[]out[3]")
    )");
    EXPECT_TRUE(TakeError("broken listener"));
}

TEST_F(HotRadii, TheFirstRadiusCanFollowTheBody) {
    UseAssets(Testing::TestCharacter({{"giant/giant_tpose.prefab", R"({
        "components": {"CapsuleCollider": {"radius": 0.4}}})"}}));
    // The script does not set a hot radius itself: hotRadius is nil until the body has loaded and
    // been synced, hence the wait for it. The flag has to be set before the part is asked for.
    PlayLua(R"(
        local giant = spawn(5, 0, 10, 5)
        giant.autoSyncBodyHotRadius = true
        await(function() return giant.skinInitialized end)
        giant:Skin_SetAvatarPart(0, "giant_tpose.prefab", nil, nil, nil, nil, nil, nil, -1, nil)
        giant:Skin_SetAvatarPartScale(0, 1, 1.5, 1)
        await(function() return giant.hotRadius end)
        near(giant.hotRadius[0], 1.2)
    )");
}

using InterestGrid = Testing::WorldFixture;

// Cells are 20 wide, and the player hears about elements in its own cell and the eight around it.
// Joins are reported before leaves.
TEST_F(InterestGrid, ReportsTheCellsThatJoinAndLeaveTheBlock) {
    // At (110, 110) the player is in cell (5, 5), whose block spans 4 to 6 and holds elements 1
    // and 2. Moving to (119, 101) stays in that cell and is silent; x 120 starts column 6, so
    // column 7 joins and column 4 leaves. Element 4 is cleaned away beforehand, so its leaving is
    // not reported. A position of -0.1 is outside and must not be rounded into cell 0. Alloc
    // empties the grid but goes on counting ids, and 2010 is rounded up to whole cells, so 2015
    // fits. Once the local entity has been cleared the grid stays off.
    PlayLua(R"(
        frames(2)
        local grid = Manager.entityNGridComponet
        local function add(column, row) return grid:AddElement(column * 20 + 1, row * 20 + 1) end
        assert(add(4, 6) == 1 and add(4, 4) == 2 and add(7, 6) == 3 and add(7, 4) == 4 and add(0, 0) == 5)
        assert(grid:AddElement(2000, 5) == -1 and grid:AddElement(-0.1, 5) == -1 and grid:AddElement(0 / 0, 5) == -1)

        local player = spawn(1, 0, 1, 0)
        local reports = record(grid, "onChangeEvent")
        grid.onChangeEvent:Add(function(id) if id == 4 then error("broken listener") end end)
        local function walk(x, z, expected)
            player:SetPosition(x, 1, z)
            frames(2)
            local heard = reports:take()
            assert(heard == expected, heard)
        end
        Manager.localEntity = player
        walk(110, 110, "2,true 1,true")
        walk(119, 101, "")
        walk(120, 110, "4,true 3,true 2,false 1,false")
        grid:CleanElement(159, 99)
        walk(5, 5, "5,true 3,false")
        walk(-0.1, 5, "5,false")

        Manager.pauseCreate = true
        walk(5, 5, "")
        Manager.pauseCreate = false
        walk(5, 5, "5,true")
        grid:Alloc(2010)
        walk(5, 5, "5,false")
        assert(grid:AddElement(2015, 2015) == 6)

        add(0, 0)
        Manager.localEntity = nil
        Manager.localEntity = player
        assert(not grid.enabled)
        Manager.pauseCreate = false
        walk(5, 5, "")
    )");
    EXPECT_TRUE(TakeError("broken listener"));
}

class Zones : public Testing::WorldFixture {
protected:
    // The walker starts at (500, 500), far from the zones the tests add. A tick on each frame lets
    // expect get by with a wait of two. Its error is raised at level 2, so that the message points
    // at the line that called expect.
    Zones() {
        RunLua(R"(
            Zones = Host.BigWorld.GMEntityZoneComponet
            Zones.tickFrameCount = 1
            walker = spawn(5, 500, 10, 500)
            walker:Zone_SetAreaActived(true)
            local reports = record(Entity, "onZoneAreaEvent")
            function expect(text)
                frames(2)
                local heard = reports:take()
                if heard ~= text then error("heard " .. heard, 2) end
            end
            function place(x, y, z) walker:SetPosition(x, y, z) end
        )");
    }
};

// A leave and an enter found in the same tick are reported in that order, so a listener does not
// see the walker in the new zone while it still seems to be in the old one.
TEST_F(Zones, HaveTheirShapesAndReportLeavesBeforeEnters) {
    // The pond reaches less than 5 from x 50 at any height: 54.9 is in, even at y 300, and 55 is
    // out. The hall is 4 by 2 turned by 90 degrees, so z -2 is on its edge while x 1.5 is outside.
    // The lane is turned by 45 degrees and leads towards +z, which is why (105, 5) is in and (105,
    // -5) is not. RemoveArea drops a zone without a leave event, whereas Clear reports one. With a
    // tick count of 0 nothing is reported until ticks resume.
    PlayLua(R"(
        local own = {}
        Zones.AddArea("pond", 10, 50, 0, 0, 1, 10, 1, 0, function(...) own = {...} end)
        Zones.AddArea("hall", 2, 0, 10, 0, 4, 2, 2, 90)
        Zones.AddArea("lane", 3, 100, 10, 0, 20, 2, 1, 45)
        place(1, 11, -2) expect("1,true,hall,2")
        assert(walker:Zone_IsContainsType(2) and walker:Zone_IsContainsName("hall") and not walker:Zone_IsContainsType(3))
        place(54.9, 300, 0) expect("1,false,hall,2 1,true,pond,10")
        assert(own[1] == true and own[2] == 1 and own[3] == "pond")
        place(55, 0, 0) expect("1,false,pond,10")
        place(0, 11.1, 0) expect("")
        place(1.5, 10, 0) expect("")
        place(105, 10, -5) expect("")
        place(105, 10, 5) expect("1,true,lane,3")

        Zones.RemoveArea(0, "lane") expect("")
        assert(not walker:Zone_IsContainsName("lane"))
        Zones.tickFrameCount = 0
        assert(Zones.AddPolyArea("square", 4, {100, 0, 110, 0, 110, 10, 100, 10}) == 4) expect("")
        Zones.tickFrameCount = 1 expect("1,true,square,12")
        Zones.Clear() expect("1,false,square,12")
    )");
}

// By the even-odd rule a point is inside when a ray from it crosses the outline an odd number of
// times. From (5, 5) along +x it crosses only the side at x 30; from the notch at (15, 20) it
// crosses those at 20 and 30 and is outside. Points on an edge or a vertex count as inside.
TEST_F(Zones, APolygonHoldsWhatTheEvenOddRuleSaysAndItsOutline) {
    // One walker goes through the cases in turn, so an empty text means no change since the case
    // before, not that it is outside. Wrapping expect in pcall adds the number of the case to a
    // failure. Bad input has to be refused with the name of the area in the message, and NaN,
    // infinity and a lacking coordinate are all refused.
    PlayLua(R"(
        -- A U of 30 x 30 whose notch, 10 wide, comes down from z 30 to z 10, given in both layouts.
        local u = {{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}}
        local flat = {}
        for _, point in ipairs(u) do flat[#flat + 1], flat[#flat + 2] = point[1], point[2] end
        Zones.AddPolyArea("flat", #u, flat)
        Zones.AddPolyArea("points", #u, u)
        local both = function(enter) return ("1,%s,flat,12 1,%s,points,12"):format(enter, enter) end
        for index, case in ipairs{
                {5, 10, 5, both(true)},        -- inside the base
                {15, 10, 20, both(false)},     -- in the notch, which the concave outline leaves out
                {15, 10, 0, both(true)},       -- on an edge
                {40, 10, 5, both(false)},      -- outside
                {20, -300, 10, both(true)},    -- on a vertex, at any height
                {10, 10, 25, ""},              -- on the notch's side: still inside
                {25, 10, 29.99, ""},           -- inside the right arm
                {25, 10, 30.01, both(false)}} do
            place(case[1], case[2], case[3])
            local ok, failure = pcall(expect, case[4])
            assert(ok, ("case %d: %s"):format(index, failure))
        end
        -- The count bounds what is read: the first three points make a triangle.
        Zones.AddPolyArea("corner", 3, {0, 0, 30, 0, 0, 30, 999, 999}) expect("")
        place(1, 10, 1) expect(both(true) .. " 1,true,corner,12")

        for _, case in ipairs{{2, {0, 0, 1, 0, 1, 1}, "at least 3 vertices, not 2"},
                              {4, {0, 0, 1, 0, 1, 1}, "4 vertices need 8 entries, and the table has 6"},
                              {3, {{0, 0}, {1, 0}, {1}}, "coordinate  is no finite number"},
                              {3, {0, 0, 1, 0, 1, 0/0}, "coordinate NaN is no finite number"},
                              {3, {0, 0, 1, 0, 1, math.huge}, "is no finite number"},
                              {3, {{0, 0}, {1, 0}, 7}, "vertex 3 is no {x, z} table"}} do
            local ok, failure = pcall(Zones.AddPolyArea, "bad", case[1], case[2])
            assert(not ok and failure:find('AddPolyArea("bad")', 1, true) and failure:find(case[3], 1, true),
                   tostring(failure))
        end
    )");
}

// Arena tracking keeps its own list of who is where. Zone_IsContainsName does not see it, and
// switching on the ordinary tracking reports the ring a second time.
TEST_F(Zones, ArenaTrackingIsSeparateAndOutlivesItsEntity) {
    // The arena tracking reports the ring of type 1 but not the fog of type 3, although both cover
    // the same cube. It is silent while no entity is tracked in the ordinary way, which is why the
    // distant walker is switched off and on. Deleting the fighter brings no leave events, only the
    // log line about the invalid id.
    PlayLua(R"(
        Zones.AddArea("ring", 1, 0, 10, 0, 4, 4, 4, 0)
        Zones.AddArea("fog", 3, 0, 10, 0, 4, 4, 4, 0)
        local fighter = spawn(5, 0, 10, 0)
        fighter:Zone_SetAreaActived2(true)
        walker:Zone_SetAreaActived(false) expect("")
        walker:Zone_SetAreaActived(true) expect("2,true,ring,1")
        assert(not fighter:Zone_IsContainsName("ring"))
        fighter:Zone_SetAreaActived(true) expect("2,true,ring,1 2,true,fog,3")
        Manager.DeleteEntity(2) expect("")
    )");
    EXPECT_TRUE(Logged("GMEntityZoneComponet.Update id invalid 2"));
}

TEST_F(Zones, ListenersMayFailAndChangeEverything) {
    // Entity 1 enters a, whose listener removes b and then fails, so b is never reported. The
    // listener of c then deletes entity 1, which leaves c and d to entity 2. On the way out, the
    // listener of c calls Clear again from inside Clear: d is reported by that inner call and c
    // only after it, hence the order a, d, c.
    PlayLua(R"(
        local function add(name, listener) return Zones.AddArea(name, 2, 0, 10, 0, 4, 4, 4, 0, listener) end
        add("a", function() Zones.RemoveArea(0, "b") error("broken listener") end)
        add("b")
        add("c", function(enter, id)
            if not enter then return Zones.Clear() end
            if id == 1 then Manager.DeleteEntity(1) spawn(5, 0, 10, 0) end
        end)
        add("d")
        spawn(5, 0, 10, 0):Zone_SetAreaActived(true)
        place(0, 10, 0) expect("1,true,a,2 2,true,a,2 2,true,c,2 2,true,d,2")
        Zones.Clear() expect("2,false,a,2 2,false,d,2 2,false,c,2")
    )");
    EXPECT_TRUE(TakeError("broken listener"));
}

TEST_F(Zones, AChangeOfNavigationAreaIsReported) {
    UseAssets({{"town/Town.navmesh", R"({"source": "Ground.prefab"})"},
               {"town/Ground.prefab", R"({"components": {"BoxCollider": {"center": [0, 9.5, 0], "size": [40, 1, 40]}},
                   "children": [{"position": [10, 10, 0], "components": {
                       "BoxCollider": {"size": [8, 4, 8], "isTrigger": true},
                       "NavigationModifier": {"area": "Indoor"}}}]})"},
               {"town/Ways.prefab", R"({"components": {"NavigationSurface": {"navigationMesh": "Town.navmesh"}}})"}});
    // The navigation mesh takes effect through an instance of the prefab whose surface refers to
    // it, so this has to happen before the walker moves.
    Load("Ways.prefab")->Instantiate();
    // The top of the ground is at 9.5 + 0.5 = 10, and the indoor box covers x from 6 to 14. A
    // change is reported as leaving the old area number and entering the new one, with "none" for
    // the name. At x 100 there is no ground and nothing is reported; the last known area is kept,
    // so the return to -5 still reports leaving 6.
    PlayLua(R"(
        place(0, 10, 0) expect("")
        place(10, 10, 0) expect("1,false,none,0 1,true,none,6")
        place(100, 10, 0) expect("")
        place(-5, 10, 0) expect("1,false,none,6 1,true,none,0")
    )");
}

} // namespace
