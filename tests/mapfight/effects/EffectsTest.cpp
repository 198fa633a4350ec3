// Fight effects: loading into pools and placeholders, quality by belong type, the script pools and Bezier flights.

#include "engine/scene/Time.h"
#include "mapfight/BezierUtil.h"
#include "mapfight/effects/ScriptPool.h"
#include "tests/mapfight/MapFightFixture.h"

#include <gmock/gmock.h>

namespace {

using Engine::Vector3;
using RUdar::Fight::Util::BezierUtil;

// Loads fight effects by prefab name and follows them from placeholder to finished object and back
// into a pool. A load sets isDone, the script callback follows two frames later, and a further
// load or Dispose returns the object. Bezier sampling is checked on its own without a scene, and
// then through a flying effect that steps along the sampled corners. The C++ test of the script
// pool works with the pool of whole effects, which is separate from the pools of loaded objects.
class Effects : public Testing::FighterFixture {
protected:
    Effects() { RunLua("Fx = Host.RUdar.Fight"); }
};

// The list overload samples at 1/count, 2/count and so on up to 1, so the start point is left out:
// with 12 samples the first lies at 1/12 of the curve.
TEST(BezierSampling, GivesExactlyTheWholeCountOfSamplesEndingOnTheEndPoint) {
    const std::vector<Vector3> points = {{0, 0, 0}, {1, 4, 0}, {5, 4, 2}, {6, 0, 3}};
    // Apart from 1, none of these counts has an exact 1/count in float, so adding up steps until 1
    // could give a sample too many or too few.
    for (const int count : {1, 12, 19, 23, 28, 30, 41, 100}) {
        const auto corners = BezierUtil::Bezier(points, float(count), nullptr);
        // A wrong count has to end the test here, because the next lines index the list by it.
        ASSERT_EQ(corners->Count(), count) << count;
        // Compared exactly, not nearly: the last sample has to be the end point itself, without
        // rounding.
        EXPECT_EQ((*corners)[count - 1], points.back()) << count;
        const Vector3 first = BezierUtil::Bezier(points, 1.0f / float(count));
        EXPECT_LT(Vector3::Distance((*corners)[0], first), 1e-5f) << count;
    }
    EXPECT_EQ(BezierUtil::Bezier(std::vector<Vector3>{}, 10, nullptr)->Count(), 0);
    // With a time and a duration the curve is read at their quotient, held at the end: 5 of 2
    // gives the last point, a duration of 0 does too, and 0.5 of 2 reads the curve at 0.25.
    EXPECT_EQ(BezierUtil::Bezier(5, 2, points), points.back());
    EXPECT_EQ(BezierUtil::Bezier(1, 0, points), points.back());
    EXPECT_EQ(BezierUtil::Bezier(0.5f, 2, points), BezierUtil::Bezier(points, 0.25f));
}

// Type 1 allows only levels 1 and 2, so global level 5 shows as 2 and level 0 as 1. Type 2 turns 0
// into 1 and lowers levels 1 to 3 by one. Type 0 and the unknown types -1 and 7 keep the global
// level.
TEST_F(Effects, ShowLevelsFollowTheBelongType) {
    PlayLua(R"(
        local cases = {  -- belong type, then the shown level for the global levels 0 to 5
            {0, {0, 1, 2, 3, 4, 5}}, {1, {1, 1, 2, 2, 2, 2}}, {2, {1, 0, 1, 2, 4, 5}}, {-1, {0, 1, 2, 3, 4, 5}},
            {7, {0, 1, 2, 3, 4, 5}}}
        for _, case in ipairs(cases) do
            for level = 0, 5 do
                same(Fx.EffectQuality.GetShowLevel(case[1], level), case[2][level + 1])
            end
        end)");
}

// Ids count up from 1. The waiting loop notes the frame in which each effect is first seen done,
// so the difference to its callback must be 2, also for the third, which is done inside LoadRes.
// Loading a finished path again calls back once more. An unknown id gives three zeros instead of
// nil, and the sum of 321 = 1 + 20 + 300 shows that no coordinates were swapped.
TEST_F(Effects, MoreEffectCallsBackTwoFramesAfterEachObjectIsReady) {
    PlayLua(R"(
        awake()
        local more = Fx.MoreEffect()
        more:InitByLua(2)
        local called = {}
        more.loadFunLua = function(id) called[#called + 1] = {id, Engine.Time.frameCount} end
        local parent = Engine.SceneObject("parent").transform
        -- Two of one path before it has loaded: each gets its own object.
        same(more:LoadRes("hit_fx.prefab", parent), 1)
        same(more:LoadRes("hit_fx.prefab", parent), 2)
        same(more:GetRes(1).sceneObject.name, "effect_empty")
        local ready = {}
        await(function()
            for id = 1, 2 do
                if not ready[id] and more:GetRes(id).isDone then ready[id] = Engine.Time.frameCount end
            end
            return ready[1] and ready[2]
        end)
        frames(3)
        same(#called, 2)
        for _, call in ipairs(called) do same(call[2] - ready[call[1]], 2) end
        local a, b = more:GetRes(1).effectSceneObject, more:GetRes(2).effectSceneObject
        assert(a and b and a ~= b)
        same(a.layer, Engine.Layers.Find("FightEffect"))
        assert(a:GetComponent(Fx.ETQualityAgent))

        -- The same path again, now ready: one more call.
        more:GetRes(1):LoadRes("hit_fx.prefab", parent)
        frames(3)
        same(#called, 3)

        -- The third comes at once from the cache, with its call two frames later.
        local start = Engine.Time.frameCount
        same(more:LoadRes("hit_fx.prefab", parent), 3)
        assert(more:GetRes(3).isDone)
        frames(3)
        same(called[4][1], 3); same(called[4][2] - start, 2)

        same(select("#", more:GetPosition(9)), 3)
        local x, y, z = more:GetPosition(9)
        same(x + y + z, 0)
        more:SetPosition(3, 1, 2, 3, false)
        x, y, z = more:GetPosition(3)
        same(x + 10 * y + 100 * z, 321)
        more:ReleaseRes(3)
        same(more:GetRes(3), nil)
        more:Dispose()
        same(more:GetRes(1), nil))");
}

// The object was loaded under type 0, so it returns to that type's pool although belongType is
// already 1 when the next load pushes it out. Going by the current type would put it into the
// wrong pool, and the last load, again under type 0, would not get the same object back.
TEST_F(Effects, AnObjectGoesBackToThePoolOfTheBelongTypeItWasLoadedWith) {
    PlayLua(R"(
        awake()
        local pools = Host.GopManager.Instance
        local effect = Fx.AloneEffect()
        effect.belongType = 0
        effect:LoadRes("hit_fx.prefab", nil)
        await(function() return effect.isDone end)
        local first = effect.effectSceneObject
        effect.belongType = 1
        effect:LoadRes("hp_bar.prefab", nil)
        assert(pools:Get("RoleEffectGmObj"):ContainsKey("hit_fx.prefab"))
        assert(not first.activeSelf)
        -- Pooled objects come back inactive, and the scripts show them.
        await(function() return effect.isDone end)
        effect:Dispose()
        assert(pools:Get("EffectGmObj"):ContainsKey("hp_bar.prefab"))
        effect.belongType = 0
        effect:LoadRes("hit_fx.prefab", nil)
        same(effect.effectSceneObject, first)
        assert(not first.activeSelf)
        effect:Dispose())");
}

// A script waiting only for the callback would wait forever here, so isDone is what tells a
// placeholder from a loaded effect. Dispose removes the placeholder too.
TEST_F(Effects, AMissingAssetKeepsItsPlaceholderAndNeverCallsBack) {
    PlayLua(R"(
        awake()
        local effect, called = Fx.AloneEffect(), false
        effect.loadFunLua = function() called = true end
        effect:LoadRes("nothing_like_it.prefab", nil)
        frames(10)
        assert(not effect.isDone and not called)
        same(effect.sceneObject.name, "effect_empty")
        same(effect.loadCount, 0)
        effect:Dispose()
        same(effect.sceneObject, nil))");
}

TEST_F(Effects, ThePoolDisposesAnIdleEffectAtTheFirstCheckAfterFortySeconds) {
    RunLua("awake()");
    auto& pool = RUdar::Fight::FtEffectScriptPools::alonePool();
    const Ref<RUdar::Fight::AloneEffect> first = pool.Pop();
    EXPECT_FALSE(first->inPool);
    pool.Push(first);
    // Pushing an effect that is already in the pool changes nothing; a second entry could be
    // handed to two owners.
    pool.Push(first);
    EXPECT_EQ(pool.count(), 1);
    EXPECT_TRUE(first->inPool);
    EXPECT_EQ(pool.Pop(), first);
    pool.Push(first);
    // The idle time runs from this last push, as the Pop before it took the effect out of the
    // pool.
    const float pushed = Engine::Time::time();
    StepSeconds(30);
    const Ref<RUdar::Fight::AloneEffect> second = New<RUdar::Fight::AloneEffect>();
    pool.Push(second);
    StepUntil([&] { return pool.count() < 2; }, 60);
    EXPECT_GE(Engine::Time::time(), pushed + 40);
    // Checks come about a second apart, so an effect idle for 40 seconds may stay until the next
    // one; the rest of the margin is for frame steps.
    EXPECT_LE(Engine::Time::time(), pushed + 41.1f);
    EXPECT_EQ(pool.count(), 1);
    // The second effect was pushed 30 seconds after the first, so it is due at about 70. These 31
    // seconds lead past 71 and over its next check.
    StepSeconds(31);
    EXPECT_EQ(pool.count(), 0);
    // With the pool empty, no delayed call may be left to keep checking it.
    EXPECT_EQ(RUdar::Fight::Util::FightDelayCall::count(), 0);
}

// Speed 1000 covers 20 units in a step of 0.02, more than the whole flight, yet each step advances
// by one corner. Of 10 corners, nine steps return false and the tenth true, and later steps stay
// true. The corner count and offsets are set before SetBezierCorner2, which fills the corner list.
// Without a path UpdateBz returns false.
TEST_F(Effects, AFlightFollowsItsCornersOneAtMostPerStepAndArrivesAtTheEnd) {
    PlayLua(R"(
        awake()
        local fly = Fx.BezierFlyEffect()
        fly:LoadRes("hit_fx.prefab", nil)
        await(function() return fly.isDone end)
        same(fly:UpdateBz(0.02, 0), false)
        fly.totalCorners = 10
        fly.speed = 1000
        fly:SetPosition(0, 0, 0, false)
        fly:SetBezierOffsetPos({}, {Vector3(0, 4, 0)})
        fly:SetBezierCorner2(Vector3(0, 0, 0), Vector3(10, 0, 0))
        same(fly.corners.Count, 10)
        local steps = 0
        while not fly:UpdateBz(0.02, 0) do
            steps = steps + 1
            same(fly.curIndex, steps)
        end
        same(steps, 9)
        local x, y, z = fly:GetPosition()
        near(x, 10); near(y, 0); near(z, 0)
        assert(fly:UpdateBz(0.02, 0))
        fly:Reset()
        same(fly.logicType, 0); same(fly.corners.Count, 0))");
}

} // namespace
