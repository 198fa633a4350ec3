// The map fight's asset desk: head bars, text templates, preloads, the mirror scene and jump links.

#include "tests/mapfight/MapFightFixture.h"

#include <gmock/gmock.h>

namespace {

// Asks the asset desk for objects by prefab name or jump code and checks when and how often its
// callbacks come. What lies in a pool is handed over inside the call, while anything else has to
// load over some frames. Requests differ in how they treat a missing asset: a head bar calls back
// with nil, a preload counts it as done, and a mirror scene does not call back. The desk is one
// shared instance, so tests push, dispose or release through it.
class Desk : public Testing::FighterFixture {
protected:
    // If the desk is not there at the first read, Pro.instance is read before asking again. Were
    // that nil too, desk would be nil and the first call on it would fail.
    Desk() { RunLua("desk = Scene.MapftingAssets.instance or (Pro.instance and Scene.MapftingAssets.instance)"); }
};

// A second request under a key still loading is dropped, so "a2" is not called, and neither is the
// cancelled "b". The missing prefab answers first, with nil. The five extra frames would let a
// late callback show up. The pool goes by prefab name, so "d" gets the parked bar without a frame.
TEST_F(Desk, HandsOutHeadBarsAtOnceFromThePoolAndOtherwiseOnceLoaded) {
    PlayLua(R"lua(
        local got = {}
        local function record(key) return function(bar) got[#got + 1] = key .. "=" .. (bar and bar.name or "nil") end end
        desk:GetEntityHPBar("a", "hp_bar.prefab", record("a"))
        desk:GetEntityHPBar("a", "hp_bar.prefab", record("a2"))
        desk:GetEntityHPBar("b", "hp_bar.prefab", record("b"))
        desk:CancelHPLoad("b")
        desk:GetEntityHPBar("c", "nothing.prefab", record("c"))
        same(#got, 0)
        await(function() return #got == 2 end)
        frames(5)
        same(table.concat(got, " "), "c=nil a=hp_bar(Clone)")
        local bar = Engine.SceneObject("parked bar")
        desk:PushHP("hp_bar.prefab", bar)
        desk:GetEntityHPBar("d", "hp_bar.prefab", record("d"))
        same(got[3], "d=parked bar"))lua");
}

// The first request returns nil and starts the load, so callers have to ask again until a copy
// comes. Each copy belongs to its caller, who destroys it; DisposeFtText drops only the template.
TEST_F(Desk, HoldsTextTemplatesAndHandsOutPlainCopies) {
    PlayLua(R"(
        same(desk:GetFtTextObj("Ft_Text.prefab"), nil)
        local copy
        await(function() copy = desk:GetFtTextObj("Ft_Text.prefab"); return copy end)
        assert(copy.scene)
        local second = desk:GetFtTextObj("Ft_Text.prefab")
        assert(second ~= copy)
        copy:Destroy(); second:Destroy()
        desk:DisposeFtText()
        same(desk:GetFtTextObj("Ft_Text.prefab"), nil))");
    // The last request above found no template and so began another load. It has to finish before
    // the cleanup, or its reference would still be open when they are counted.
    FinishLoads();
    PlayLua("desk:DisposeFtText(); Host.GopManager.Instance:ClearAll(); frames(2)");
    EXPECT_THAT(OutstandingReferences(), testing::IsEmpty());
}

// An empty list calls back inside the call. Otherwise there is one call after the last name,
// whether it loaded or not, and the caller's list is emptied on the way. The single preloads
// before and after share a name with the list and must not disturb its count.
TEST_F(Desk, PreloadsAFightsAssetsAndCountsAFailureAsDone) {
    PlayLua(R"(
        local calls = 0
        desk:PreLoadMapAssets({}, function() calls = calls + 1 end)
        same(calls, 1)
        local names = Host.List("string"){"hp_bar.prefab", "", "lost.prefab"}
        desk:PreLoadSceneObject(2, "hp_bar.prefab")
        desk:PreLoadMapAssets(names, function() calls = calls + 1 end)
        desk:PreLoadSceneObject(4, "hp_bar.prefab")
        await(function() return calls == 2 end)
        same(names.Count, 0)
        await(function() return Host.GopManager.Instance:Get("EffectGmObj"):ContainsKey("hp_bar.prefab") end)
        -- Names that cannot even be asked for end in a later frame too, and once.
        desk:PreLoadMapAssets(Host.List("string"){"", "gone.prefab"}, function() calls = calls + 1 end)
        same(calls, 2)
        frames(3)
        same(calls, 3))");
    EXPECT_TRUE(Logged("scene preload assets done!"));
    // A failed name is logged and still counted, which is why the callback above could come at
    // all.
    EXPECT_TRUE(Logged("预加载资源失败 lost.prefab"));
    EXPECT_TRUE(Logged("预加载资源失败  Non-existe"));
    TakeErrors();
}

// Only the mirror scene reaches got, so the failed request stays silent even after 20 more frames.
// Pushing switches the scene off, and taking it back switches it on and calls back at once.
TEST_F(Desk, BringsTheMirrorSceneFromThePoolOrItsLoad) {
    PlayLua(R"(
        local got = {}
        desk:GetMirrorScence("lost.prefab", function(scene) got[#got + 1] = "lost" end)
        desk:GetMirrorScence("duel_mirror.prefab", function(scene) got[#got + 1] = scene end)
        await(function() return #got == 1 end)
        local mirror = got[1]
        assert(mirror.survivesSceneLoads)
        desk:PushMirrorScence("duel_mirror.prefab", mirror)
        assert(not mirror.activeSelf)
        desk:GetMirrorScence("duel_mirror.prefab", function(scene) got[#got + 1] = scene end)
        same(got[2], mirror); assert(mirror.activeSelf)
        frames(20)
        same(#got, 2))");
    TakeErrors();
}

// An unknown code gives the zero vector, or nil for a link or a list of positions, so a zero
// target does not prove that a link exists. BezierTime at time 1 of 1 is the link's end. After
// RelaseJumplinks code 5 is free again, and the third link answers for it.
TEST_F(Desk, FindsJumpLinksByCodeAndLetsTheLaterOfTwoWin) {
    PlayLua(R"(
        local function link(name, code, x)
            local object = Engine.SceneObject(name)
            local jump = object:AddComponent(Host.AutoJumpLinks)
            jump.start, jump["end"] = Engine.SceneObject(name .. " start").transform, Engine.SceneObject(name .. " end").transform
            jump["end"].position = Vector3(x, 0, 0)
            jump.configCode = code
            return jump
        end
        link("first", 5, 1); link("second", 5, 2); link("other", 6, 3)
        frames(1)
        same(desk:GetTargetPos(5), Vector3(2, 0, 0))
        same(desk:GetJumpLink(5).sceneObject.name, "second")
        same(desk:GetTargetPos(9), Vector3(0, 0, 0)); same(desk:GetJumpLink(9), nil); same(desk:GetJumpPosList(9), nil)
        same(desk:GetJumpPosList(6).Count, 15)
        local x, y, z = desk:BezierTime(6, 1, 1)
        same(Vector3(x, y, z), Vector3(3, 0, 0))
        same(desk:BezierTime(9, 1, 1), 0)
        desk:RelaseJumplinks()
        link("third", 5, 4)
        frames(1)
        same(desk:GetTargetPos(5), Vector3(4, 0, 0)))");
    // The repeated code is reported as an error although the later link replaces the earlier one.
    EXPECT_TRUE(TakeError("跳跃点configCode重复 5"));
}

} // namespace
