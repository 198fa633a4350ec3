// Head bars: following, fading and scaling with the camera's distance, values and the registry.

#include "tests/mapfight/MapFightFixture.h"

namespace {

// Keeps the head component and its registry class in Lua globals, and leaves each test to make the
// bars it needs.
class HeadBars : public Testing::FighterFixture {
protected:
    // The bar arrives through a callback, so `bar` waits for it before touching the component. The
    // camera is set before the target. It returns the component and then its transform; where two
    // calls stand in one assignment, Lua cuts the first to its component alone, which the registry
    // test relies on.
    HeadBars() {
        RunLua(R"(
            Head, Heads = Scene.EntityHead, Scene.EntityHeadManager
            function bar(target)
                awake()
                local made
                Scene.MapftingAssets.instance:GetEntityHPBar(tostring(target), "head_bar.prefab",
                    function(t) made = t end)
                await(function() return made end)
                local head = made:GetComponent(Head)
                head.SceneCamera = Engine.Camera.main
                head:SetTarget(target)
                return head, made
            end)");
    }
};

// Distances are laid out along z from `eye`. Opacity is full at 25, half at 35.6 and gone at 45,
// while scale is 0.5 at 5 and stays at 1.8 from 25 on. One frame is enough for the bar to take
// over a new anchor position. The view check answers at once, without a frame, when the anchor
// moves behind the eye, and a hidden bar is parked at x -5000 instead of being switched off.
TEST_F(HeadBars, FadeAndScaleWithTheCameraDistanceAndFaceTheWayItLooks) {
    PlayLua(R"(
        local anchor = Engine.SceneObject("anchor").transform
        local head, bar = bar(anchor)
        local group = bar:GetComponent(Engine.CanvasGroup)
        local eye = Vector3(0, 6, -12)
        for _, case in ipairs({{35.6, 0.5, 1.8}, {5, 1, 0.5}, {25, 1, 1.8}, {45, 0, 1.8}}) do
            anchor.position = eye + Vector3(0, 0, case[1])
            frames(1)
            near(group.alpha, case[2], 1e-4); near(bar.localScale.x, case[3], 1e-4)
            near(bar.position.z, anchor.position.z, 1e-3)
        end
        near(bar.forward.z, 1, 1e-4)
        assert(head:IsInSceneView())
        anchor.position = eye - Vector3(0, 0, 5)
        assert(not head:IsInSceneView())
        head:Hide(); frames(1)
        same(bar.localPosition.x, -5000)
        same(head:GetScreenPos(Vector3(0, 0, 0), Vector3(1, 1, 0)).y, 1000))");
}

TEST_F(HeadBars, ShowValuesWithAMarkerAndATrailingFillThatCatchesUp) {
    PlayLua(R"(
        local anchor = Engine.SceneObject("anchor").transform
        anchor.position = Vector3(0, 6, 0)
        local head, bar = bar(anchor)
        local fill = bar.transform:Find("Fill"):GetComponent(Engine.Image)
        local trail = bar.transform:Find("Trail"):GetComponent(Engine.Image)
        local marker = bar.transform:Find("Fill/Marker"):GetComponent(Engine.Image)
        head:SetValue(0.3, true)
        near(fill.fillAmount, 0.3)
        near(marker.transform.anchoredPosition.x, 60); assert(marker.enabled)
        local seen = {trail.fillAmount}
        for _ = 1, 2 do frames(1); seen[#seen + 1] = trail.fillAmount end
        near(seen[1], 1); near(seen[2], 0.86); near(seen[3], 0.748)

        for _, value in ipairs({0, 1}) do head:SetValue(value, false); assert(not marker.enabled) end
        same(trail.fillAmount, 1)

        head:SetCurMax(50, 100, false, false); near(fill.fillAmount, 0.5)
        fill.fillAmount = 0.2
        head:SetCurMax(50, 100, false, true); near(fill.fillAmount, 0.2)   -- an unchanged pair, force or not
        head:SetCurMax(60, 120, false, false); near(fill.fillAmount, 0.2)  -- the same fraction
        head:SetCurMax(70, 140, false, true); near(fill.fillAmount, 0.5))");
}

// Setting the same target twice must not register a bar twice. RemoveAll spares the bar whose
// belongType is 0 and only forgets the other, without destroying it. A destroyed bar must leave
// the registry by itself within a frame.
TEST_F(HeadBars, TheRegistryShowsHidesAndKeepsOnlyTheLocalPlayersBars) {
    PlayLua(R"(
        local manager = Heads.instance
        local mine, theirs = bar(Engine.SceneObject("me").transform), bar(Engine.SceneObject("them").transform)
        mine.belongType = 0
        same(manager.count, 2)
        mine:SetTarget(mine.target)
        same(manager.count, 2)
        manager:Stop()
        assert(not mine.bshow and not theirs.bshow)
        manager:Start()
        assert(mine.bshow and theirs.bshow)
        manager:RemoveAll()
        same(manager.count, 1)
        theirs.target.position = Vector3(3, 6, 0)
        frames(1)
        near(theirs.transform.position.x, 3)   -- a forgotten bar still follows
        mine.sceneObject:Destroy()
        frames(1)
        same(manager.count, 0))");
}

} // namespace
