/*
 * Checks two stores of ready objects. GopManager keeps named pools of idle objects, filed under a
 * key, which are handed out again, expire after a time or are cleared. PreCreateCachePool makes
 * copies of an asset ahead of need, spread over frames. Both hold references to assets, so the
 * tests also count what is outstanding.
 */
#include "assets/GopManager.h"
#include "assets/PreCreateCachePool.h"
#include "tests/support/AssetFixture.h"
#include "tests/support/LuaFixture.h"

#include <gmock/gmock.h>

namespace {

using namespace AssetManagement;
using namespace Engine;
using testing::ElementsAre;
using testing::IsEmpty;

using PoolTest = Testing::WithLua<Testing::AssetFixture>;

TEST_F(PoolTest, ScriptsGetTheOldestIdleObjectBack) {
    // An object destroyed while idle is skipped, and the others come back oldest first. They are
    // still inactive and under the pool's transform, so the taker has to activate and move them.
    RunLua(R"(
        local Gop, SceneObject = Host.GopManager, Host.Engine.SceneObject
        local pool = Gop.Instance:TryGet(Gop.Effect)
        assert(Gop.Instance:Get("EffectGmObj") == pool and Gop.Instance:Create(Gop.Effect) == nil)
        assert(pool:Get("spark", false) == nil and pool:Get("spark", true).name == "spark")

        local dead, first, second = SceneObject(), SceneObject(), SceneObject()
        pool:Release(first, "")
        assert(first.activeSelf and pool.typeCount == 0)
        for _, object in ipairs{dead, first, second} do pool:Release(object, "spark") end
        dead:Destroy()
        assert(pool:Get("spark", false) == first and not first.activeSelf and first.transform.parent == pool.transform)
        assert(pool:Get("spark", false) == second and not pool:ContainsKey("spark"))
    )");
    EXPECT_TRUE(TakeError("poolName = EffectGmObj already exist"));
}

TEST_F(PoolTest, ASecondReleaseIsANoOpSoTwoTakersNeverShareAnObject) {
    RunLua(R"(
        local Gop, SceneObject = Host.GopManager, Host.Engine.SceneObject
        local pool = Gop.Instance:TryGet(Gop.Effect)
        local spark = SceneObject()
        pool:Release(spark, "spark")
        pool:Release(spark, "spark")
        pool:Release(spark, "other key")
        assert(pool.typeCount == 1 and pool.poolMap["spark"].Count == 1)
        assert(pool:Get("spark", false) == spark and pool:Get("spark", false) == nil)
        -- Taken and given back, it is pooled again.
        pool:Release(spark, "spark")
        assert(pool:Get("spark", false) == spark)
    )");
    // The two repeated releases are logged, even the one under another key, since the object
    // decides and not the key. The release after a Get is a regular one.
    EXPECT_EQ(CountLogged("already holds \"SceneObject\": a second release does nothing"), 2);
}

TEST_F(PoolTest, ExpiredAndClearedObjectsGoBackToTheAssetSystem) {
    UseAssets({{"props/Box.prefab", "{}"}});
    const auto loader = Load("Box.prefab");
    const auto pool = [](const char* name) { return GopManager::Instance()->TryGet(name); };
    const Ref<SceneObject> plain = SceneObject::Create();
    pool("kept")->Release(plain, "plain");
    for (const char* name : {"kept", "cleared"}) pool(name)->Release(loader->Instantiate<SceneObject>(), "box");

    // The list names the pools to spare. "cleared" gives its box back, so one reference remains
    // until the idle time in "kept" runs out, between 19.9 and 21.3 s.
    AssetUtility::UnloadAllObjectPool(std::vector<std::string>{"kept"});
    StepSeconds(19.9);
    EXPECT_THAT(OutstandingReferences(), ElementsAre("Box.prefab x1"));
    StepSeconds(1.4);
    EXPECT_THAT(OutstandingReferences(), IsEmpty());
    EXPECT_FALSE(plain);
    EXPECT_EQ(pool("kept")->typeCount(), 0);

    GopManager::Instance()->sceneObject()->DestroyImmediate();
    EXPECT_EQ(pool("kept"), nullptr);
}

TEST_F(PoolTest, CopiesAreMadeInAdvanceOneInThreeFrames) {
    UseAssets({{"props/Box.prefab", R"({"rotation": [0, 90, 0]})"}});
    PreCreateCachePool::CreateCachePool("Box.prefab", 2);
    // A second order for the same asset changes nothing: the 30 frames below would be enough for
    // ten copies, yet there are two.
    PreCreateCachePool::CreateCachePool("Box.prefab", 9);
    PreCreateCachePool::CreateCachePool("Missing.prefab", 9);
    const auto root = SceneObject::Find("PreCreateCachePool")->transform();
    ASSERT_TRUE(StepUntil([&] { return root->childCount() == 1; }));
    Step(2);
    EXPECT_EQ(root->childCount(), 1);
    Step(30);
    EXPECT_EQ(root->childCount(), 2);

    const auto copy = PreCreateCachePool::TryGetSceneObject("Box.prefab");
    EXPECT_EQ(copy->transform()->position(), Vector3(5000, 5000, 5000));
    // The asset is turned by 90 degrees about y, so the copy's forward along z shows that its
    // rotation was reset.
    EXPECT_EQ(copy->transform()->forward(), Vector3(0, 0, 1));
    EXPECT_FALSE(AssetCache::ContainsInstanceObject(copy));
    EXPECT_EQ(PreCreateCachePool::TryGetSceneObject("Missing.prefab"), nullptr);
    // The copies share a single reference and are not entered in the cache as instances.
    EXPECT_THAT(OutstandingReferences(), ElementsAre("Box.prefab x1"));
}

} // namespace
