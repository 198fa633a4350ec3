// Keyed effects: placed, stretched, shrunk, linked by a line and flying, each under a key of its own.

#include "tests/mapfight/MapFightFixture.h"

namespace {

// Plays effects through the shared keyed store, which returns a key at once and the effect only
// after its load. A key is the prefab name and a running number, so one prefab can play several
// times side by side. While effects live, frames stretch them between their end points, move the
// flights and remove those whose time is up; a time of -1 keeps an effect until it is deleted. The
// tests move or destroy the end points to see the effects follow.
class KeyedEffects : public Testing::FighterFixture {
protected:
    KeyedEffects() {
        RunLua(R"(
            Keyed = Host.RUdar.Fight.MapftingEffectsAssets.instance
            function point(x, y, z)
                local t = Engine.SceneObject("end").transform
                t.position = Vector3(x, y, z)
                return t
            end)");
    }
};

// The ends are 6 apart, so the link of length 2 is stretched to 6 / 2 = 3 along z only, and the
// shrunk one gets 2 / 6 = 1/3. DeleteAll empties the store but not the numbering, so an empty name
// next gives "_4". Destroying the effect parent comes last because placing fails from then on; the
// unchanged idle count shows that the refused call took nothing out of the pool.
TEST_F(KeyedEffects, StretchShrinkAndExpireOnTheirKeys) {
    PlayLua(R"(
        awake()
        local a, b = point(0, 1, 0), point(0, 1, 6)
        local stretched = Keyed:PlayLinkEffect("hit_fx.prefab", a, b, 1, 2, -1, false)
        local shrunk = Keyed:PlayScaleEffct("hit_fx.prefab", Vector3(0, 0, 0), a, b, nil, -1, 2)
        same(stretched, "hit_fx.prefab_1"); same(shrunk, "hit_fx.prefab_2")
        same(Keyed:GetEffect(stretched), nil)
        await(function() return Keyed:GetEffect(stretched) and Keyed:GetEffect(shrunk) end)
        frames(1)
        local s = Keyed:GetEffect(stretched).transform.localScale
        near(s.x, 1); near(s.y, 1); near(s.z, 3)
        near(Keyed:GetEffect(shrunk).transform.localScale.x, 1 / 3)
        -- Both loaded before either could be pooled: each has its own object.
        assert(Keyed:GetEffect(stretched).transform ~= Keyed:GetEffect(shrunk).transform)

        local timed = Keyed:PlayEffct("hit_fx.prefab", Vector3(1, 2, 3), nil, 2, 90)
        local start = Engine.Time.time
        await(function() return Keyed:GetEffect(timed) end)
        await(function() return not Keyed:GetEffect(timed) end)
        local took = Engine.Time.time - start
        assert(took > 2 and took < 2.05, took)
        Keyed:DeleteAll()
        same(Keyed.count, 0)
        Keyed:PlayEffct("", Vector3(0, 0, 0), nil, -1, 0)
        assert(Keyed:GetEffect("_4"))
        Keyed:DeleteAll()
        frames(2)
        same(Keyed.frame_num, 0)

        -- Refused before it takes from the pool: without the fight's effect parent nothing can be placed.
        local pool = Host.GopManager.Instance:TryGet(Host.GopManager.Effect)
        local idle = pool.poolMap["hit_fx.prefab"].Count
        assert(idle > 0)
        Pro.instance.effectParent.sceneObject:DestroyImmediate()
        local ok, failure = pcall(Keyed.PlayEffct, Keyed, "hit_fx.prefab", Vector3(0, 0, 0), nil, -1, 0)
        assert(not ok and failure:find("the fight's effect parent is gone"), failure)
        same(pool.poolMap["hit_fx.prefab"].Count, idle); same(Keyed.count, 0))");
}

// An arrived flight can still be found with arrive set and is gone two frames later, having called
// back once. The failing callback at 0.5 seconds does not stop the flight that lands at 1. The
// link that lost its end still expires after its 3 seconds, and the other link follows b to a
// distance of 8, giving 8 / 2 = 4. As that link lives on, frame_num stays set.
TEST_F(KeyedEffects, AFlightArrivesOnceAndAFailingOneOrALostEndLeavesTheOthersGoing) {
    PlayLua(R"(
        awake()
        local a, b, lost = point(0, 1, 0), point(4, 1, 0), point(0, 1, 9)
        local arrived, failed = 0, 0
        local good = Keyed:PlayBezierMove("hit_fx.prefab", a, b, 1, 1, function() arrived = arrived + 1 end)
        Keyed:PlayBezierMove("hit_fx.prefab", a, b, 1, 0.5, function() failed = failed + 1; error("no landing") end)
        local orphan = Keyed:PlayLinkEffect("hit_fx.prefab", a, lost, 1, 2, 3, false)
        local link = Keyed:PlayLinkEffect("hit_fx.prefab", a, b, 1, 2, -1, false)
        await(function() return Keyed:GetEffect(link) end)
        lost.sceneObject:DestroyImmediate()
        await(function() return failed == 1 end)
        await(function() return arrived == 1 end)
        local flight = Keyed:GetEffect(good)
        assert(flight and flight.arrive)
        near(flight.transform.position.x, 4)
        frames(2)
        same(Keyed:GetEffect(good), nil); same(arrived, 1); same(failed, 1)
        b.position = Vector3(0, 1, 8)
        frames(1)
        near(Keyed:GetEffect(link).transform.localScale.z, 4)
        await(function() return not Keyed:GetEffect(orphan) end)
        assert(Keyed.frame_num ~= 0))");
    // The script's error is caught and logged, so the update goes on to the other effects.
    EXPECT_TRUE(TakeError("no landing"));
}

} // namespace
