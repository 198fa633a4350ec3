/*
 * Tests the signs that hang over entities and places in the world: plates with health bars,
 * floating texts and scene markers. The fixture registers the templates, builds an interface root
 * with two canvases and a 3D container, and defines Lua helpers. Creating a plate queues its
 * template and the view arrives some frames later, so scripts wait with loaded before they touch
 * it. The tests go through following, fading, caching and removal, check in places that no asset
 * reference is left, and finally draw the kinds together into one picture.
 */
#include "engine/render/Picture.h"
#include "tests/support/RenderFixture.h"
#include "tests/support/TestCharacter.h"
#include "tests/support/WorldFixture.h"

namespace {

using Engine::Color32;

// The yellow bar lies behind the green one and shows while it lags after a loss. The hit mark is
// anchored at the left edge of a 160-wide bar, so its x is the fill times 160.
constexpr const char* kPlate = R"({"rect": {"size": [160, 60]}, "children": [
    {"name": "name", "rect": {"position": [0, 30], "size": [300, 30]},
     "components": {"XMeshText": {"text": "Wanderer", "fontSize": 24, "alignment": "MiddleCenter"}}},
    {"name": "bar", "rect": {"size": [160, 16]}, "components": {"Image": {"color": "#000000"}}, "children": [
        {"name": "progress_tween_img", "rect": {"size": [160, 16]}, "components": {"XImage": {
            "sprite": "White.png", "color": "#FFFF00", "type": "Filled", "fillMethod": "Horizontal"}}},
        {"name": "progress_img", "rect": {"size": [160, 16]}, "components": {"XImage": {
            "sprite": "White.png", "color": "#00FF00", "type": "Filled", "fillMethod": "Horizontal"}},
         "children": [{"name": "progress_hit_img", "rect": {"anchor": [0, 0.5], "size": [4, 24]},
                       "components": {"Image": {}}}]}]}]})";

// The inactive group Off does not count, so Damage is group 0 and Aside is group 1. Damage starts
// to fade after 0.5 s; Aside does not move along with its entity once started.
constexpr const char* kFloats = R"({"rect": "stretch",
    "components": {"HUDFloatRoot": {"actives": "Actives", "defaultSource": "Source"}}, "children": [
    {"name": "Off", "active": false, "rect": "stretch", "components": {"HUDTextGroup": {}}},
    {"name": "Damage", "rect": "stretch", "components": {"HUDTextGroup": {"fontColor": "#FF00FF",
        "speedCurve": [[0, 20], [1, 20]], "yAcceleration": 1, "fadeDelayTime": 0.5, "fadeSpeed": 100}}},
    {"name": "Aside", "rect": "stretch", "components": {"HUDTextGroup": {"direction": "Left", "fllowTarget": false,
        "speedCurve": [[0, 20], [1, 20]], "offsetS": [10, 0, 0], "offsetE": [10, 0, 0]}}},
    {"name": "Actives", "rect": "stretch"},
    {"name": "Source", "rect": {"size": [400, 80]},
     "components": {"XMeshText": {"alignment": "MiddleCenter"}}}]})";

/// The interface root's two canvases hold the HUDs. The camera is at (0, 12, -10).
template <class Fixture> class WithHuds : public Testing::WithWorld<Testing::WithLua<Testing::WithAssets<Fixture>>> {
protected:
    WithHuds() {
        // One white pixel is enough: stretched and tinted, it gives bars of an exact colour, which
        // the pixel counts rely on.
        const Engine::Bytes white =
            Engine::Picture{.width = 1, .height = 1, .pixels = {Color32{255, 255, 255, 255}}}.EncodePng();
        this->UseAssets(Testing::TestCharacter(
            {{"hud/Plate.prefab", kPlate},
             {"hud/Floats.prefab", kFloats},
             {"hud/White.png", std::string(white.begin(), white.end())},
             {"hud/ui_boss_twglow_xian 1.mat", R"({"shader": "Engine/Sprite", "properties": {"_Color": "#00FFFF"}})"},
             {"hud/ui_boss_fz 3.mat", R"({"shader": "Engine/Sprite", "properties": {"_Color": "#0000FF40"}})"}}));
        // The main camera leaves out the UI layer, so root3dX goes on layer 0 to keep the 3D
        // plates in its view. The helpers are globals for the tests' scripts: loaded waits for the
        // view and two more frames, and at allows a deviation of 0.05 and uses error level 2 to
        // report the line that called it.
        this->PlayLua(R"(
            local root = Engine.SceneObject("Interface"):AddComponent(Host.XGUIManager)
            root:Initialize()
            frames(5)
            screen = root:LuaInitLayer(0, "Heads", 1).transform
            bubbles = root:LuaInitLayer(1, "Bubbles", 2).transform
            Manager.headHudContainer = root.root3dX
            Manager.headHudContainer_2D, Manager.headBubbleHudContainer_2D = screen, bubbles
            Engine.Camera.main.cullingMask = ~(1 << Engine.Layers.Find("UI"))
            root.root3dX.sceneObject.layer = 0

            function plate(entity, is2D, cacheId)
                local hud = Manager.HUD_CreateHeadHUDObject(0, entity.entityId, "Plate.prefab", cacheId or -1, 0, is2D or false)
                hud:SetCullingVisible(true)
                return hud
            end
            function loaded(hud)
                await(function() return hud.viewTransform end)
                frames(2)
                return hud
            end
            function at(actual, x, y, z)
                if (actual - Vector3(x, y, z)).magnitude > 0.05 then error("it is at " .. tostring(actual), 2) end
            end
        )");
    }
};

using HeadHuds = WithHuds<Testing::EngineFixture>;

TEST_F(HeadHuds, LoadOneAFramePassingOverHiddenOnes) {
    // The entities have the ids 1, 2 and 3, so completions of "2 3" mean that the hidden plate was
    // passed over. When first leaves the queue, second must still be waiting, which shows one load
    // a frame. The broken listener must not keep second from loading.
    PlayLua(R"(
        assert(Manager.HUD_CreateHeadHUDObject(0, 99, "Plate.prefab") == nil)
        local completions = record(Manager, "onHUDCompleteEvent")
        Manager.onHUDCompleteEvent:Add(function() error("broken listener") end)
        local hidden, first, second = plate(spawn(5, 0, 10, 0)), plate(spawn(5, 1, 10, 0)), plate(spawn(5, 2, 10, 0))
        hidden:SetVisible(false)
        at(hidden.transform.localPosition, -5000, 0, 0)
        Manager.pauseCreate = true
        frames(3)
        Manager.pauseCreate = false
        assert(first.isNeedLoad)
        await(function() return not first.isNeedLoad end)
        assert(second.isNeedLoad)
        loaded(second)
        assert(hidden.isNeedLoad and completions:take() == "2 3")
        assert(first.canvasGroup.alpha > 0 and first.canvasGroup.alpha < 1)
    )");
    EXPECT_TRUE(TakeError("broken listener"));
}

TEST_F(HeadHuds, In3DFollowTheBoneAndGrowWithDepth) {
    // The main camera is 10 away at first, which gives 1.2; the side camera at x = -4 looks along
    // x from 5 away and gives 0.6. At 40 away the scale is 3.24, below the 4.8 that the same 0.12
    // a unit would give. The plate goes on following a hidden entity and turns with the camera it
    // is given.
    PlayLua(R"(
        local entity = spawn(5, 1, 10, 0)
        local hud = loaded(plate(entity))
        dress(entity)
        assert(hud.enabledNullOffset)
        at(hud.transform.position, 1, 12, 0)
        near(hud.transform.localScale.x, 1.2)

        hud:SetTargetBoneName("talk_ui")
        hud:SetOffset(0, 0.5, 0)
        entity:SetPosition(1, 10, 30)
        frames(2)
        at(hud.transform.position, 1, entity:Utility_GetBoneByPart(0, "talk_ui").position.y + 0.5, 30)
        near(hud.transform.localScale.x, 3.24)

        entity:SetVisible(Entity.EntityVisibleTag.Shielding, false)
        local side = Engine.SceneObject():AddComponent(Engine.Camera)
        side.transform.position, side.transform.eulerAngles = Vector3(-4, 10, 30), Vector3(0, 90, 0)
        Manager.HUD_SetCamera(side, 2)
        hud:SetCameraIdx(2)
        frames(2)
        at(hud.transform.position, 1, 17.2, 30)
        at(hud.transform.forward, 1, 0, 0)
        near(hud.transform.localScale.x, 0.6)
    )");
}

TEST_F(HeadHuds, StopFollowingOnceTheirAnchorOrTemplateIsDestroyed) {
    // Early is created before the anchors, so a child joining its tree shifts the slot of an
    // anchor that the HUD already follows. Moves are measured from start, taken with the anchor at
    // z = 0. At the end the target moves on to 80, but the plate stays at 70 because its view is
    // gone.
    PlayLua(R"(
        local hud = loaded(plate(spawn(5, 1, 10, 0)))
        local function anchorAt(z)
            local anchor = Engine.SceneObject("Anchor").transform
            anchor.position = Vector3(0, 0, z)
            return anchor
        end
        local early = Engine.SceneObject("Early").transform
        local anchor = anchorAt(0)
        hud.target = anchor
        frames(1)
        local start = hud.transform.position
        anchor.position = Vector3(0, 0, 20)
        frames(1)
        at(hud.transform.position, start.x, start.y, start.z + 20)

        anchor.sceneObject:Destroy()
        frames(2)
        at(hud.transform.position, start.x, start.y, start.z + 20)
        hud.target = anchorAt(60)
        frames(1)
        at(hud.transform.position, start.x, start.y, start.z + 60)
        -- A transform that joins an earlier tree moves the anchor's pose to the next slot.
        Engine.SceneObject("Child").transform:SetParent(early)
        frames(1)
        hud.target.position = Vector3(0, 0, 70)
        frames(1)
        at(hud.transform.position, start.x, start.y, start.z + 70)

        hud.viewSceneObject:Destroy()
        frames(1)
        hud.target.position = Vector3(0, 0, 80)
        frames(2)
        at(hud.transform.position, start.x, start.y, start.z + 70)
    )");
}

TEST_F(HeadHuds, In2DLieOverTheEntityAndShrinkFarAway) {
    // The entity is straight ahead of the camera, so the plate's local position equals its offset,
    // with z dropped. Asking again for the same entity returns the same HUD, moved to the 2D
    // canvas; kind 1 gets its own under bubbles. The camera's z of -10 explains depth - 10, and a
    // depth of -1 lies behind it. As pairs has no fixed order, a scale must not depend on the
    // depth before.
    PlayLua(R"(
        local entity = spawn(5, 0, 12, 0)
        local hud = plate(entity)
        assert(plate(entity, true) == hud and hud.transform.parent == screen)
        assert(Manager.HUD_CreateHeadHUDObject(1, entity.entityId, "", -1, 0, true).transform.parent == bubbles)
        hud:SetTargetBoneName("")
        hud:SetOffset(5, 20, 99)
        loaded(hud)
        at(hud.transform.localPosition, 5, 20, 0)
        for depth, scale in pairs{[24] = 1.5, [34.5] = 1.14, [67] = 0, [-1] = 0, [0] = 1.5} do
            entity:SetPosition(0, 12, depth - 10)
            frames(2)
            near(hud.transform.localScale.x, scale)
        end
        hud.UICamera = nil
        frames(2)
        at(hud.transform.localPosition, 0, 1000, 0)
    )");
}

TEST_F(HeadHuds, FadeInAgainWhenTheirAlphaIsLoweredAfterTheFade) {
    // The fade may stop just short of 1, so the resting value is kept for comparison. One frame
    // after the drop to 0.5 the alpha must have risen, but not yet to the end.
    PlayLua(R"(
        local hud = loaded(plate(spawn(5, 0, 10, 0)))
        seconds(3)
        local rested = hud.canvasGroup.alpha
        assert(rested > 0.999)
        frames(2)
        assert(hud.canvasGroup.alpha == rested)
        hud.canvasGroup.alpha = 0.5
        frames(1)
        local alpha = hud.canvasGroup.alpha
        assert(alpha > 0.5 and alpha < rested, alpha)
        seconds(3)
        assert(hud.canvasGroup.alpha > 0.999)
    )");
}

TEST_F(HeadHuds, DriveTheirBarsNodesAndDistanceText) {
    // A value set before the view loads is kept and given to both bars. On a loaded plate a drop
    // to 0.25 puts the hit mark at 0.25 * 160 = 40 and lets the yellow bar follow; with false both
    // bars jump. Offsets of 3 and 4 to the local entity make the distance 5. The bar node fades
    // from 0.4 at 1 a second, so it goes off between the checks at 0.3 and 0.5 s.
    PlayLua(R"(
        Manager.localEntity = spawn(1, 3, 10, 4)
        local early = plate(spawn(5, 1, 10, 0))
        early:SethpBarValue(0.5, true)
        loaded(early)
        assert(early.progressImg.fillAmount == 0.5 and early.progressTweenImg.fillAmount == 0.5)

        local hud = loaded(plate(spawn(5, 0, 10, 0)))
        assert(hud.progressImg.fillAmount == 1 and not hud.progressHitImg.enabled)
        hud:SethpBarValue(0.25, true)
        assert(hud.progressImg.fillAmount == 0.25 and hud.progressTweenImg.fillAmount == 1)
        assert(hud.progressHitImg.enabled and hud.progressHitTs.anchoredPosition.x == 40)
        hud:SetDistancetxt("name")
        hud:SetDelayShowTime(2)
        seconds(1.9)
        near(hud.progressTweenImg.fillAmount, 0.25)
        assert(hud.distanceTxt.text == "5" and hud.canvasGroup.alpha == 0)
        hud:SethpBarValue(1, false)
        assert(hud.progressTweenImg.fillAmount == 1 and not hud.progressHitImg.enabled)

        local bar = hud.viewTransform:Find("bar").sceneObject
        hud:SetNodeAlpha("bar", 0.4)
        hud:SetNodeFade("bar", 0, 1)
        seconds(0.3)
        assert(bar.activeSelf and hud.canvasGroup.alpha > 0)
        seconds(0.2)
        assert(not bar.activeSelf)
        hud:SetNodeFade("bar", 1, 1)
        assert(bar.activeSelf)
    )");
}

TEST_F(HeadHuds, AreReusedFromTheCacheAndGiveTheirTemplatesBack) {
    // Caching resets the HUD, and a second call finds nothing to cache. Passing its guid to plate
    // brings it back, with the loaded view still in place for another entity. Of the last two
    // plates, the first to complete removes both from inside the event, when the other's load may
    // still be under way.
    PlayLua(R"(
        local one, other = spawn(5, 0, 10, 0), spawn(5, 1, 10, 0)
        local hud = plate(one)
        await(function() return not hud.isNeedLoad end)
        assert(Manager.HUD_CacheHeadHUDObject(0, 1) and not Manager.HUD_CacheHeadHUDObject(0, 1))
        assert(hud.isNeedLoad and hud.entityId == -1 and not hud.sceneObject.activeSelf)

        local view = loaded(plate(one, false, hud.guid)).viewTransform
        Manager.HUD_CacheHeadHUDObject(0, 1)
        assert(plate(other, false, hud.guid) == hud and hud.viewTransform == view and hud.cacheTime == -1)
        assert(Manager.HUD_GetHeadHUDObject(0, 2) == hud and Manager.allHUDObject.Count == 1)
        Manager.HUD_CacheHeadHUDObject(0, 2)
        Manager.HUD_RemoveCacheHeadHUDObject(hud.guid)

        local first, second = plate(one), plate(other)
        first:LoadAsset()
        second:LoadAsset()
        Manager.onHUDCompleteEvent = function()
            Manager.HUD_RemoveHeadHUDObject(0, 1)
            Manager.HUD_RemoveHeadHUDObject(0, 2)
        end
        await(function() return not Host.IsAlive(second.sceneObject) end)
        assert(not Host.IsAlive(view) and Manager.allHUDObject.Count == 0)
    )");
    EXPECT_THAT(OutstandingReferences(), testing::IsEmpty());
}

TEST_F(HeadHuds, NearerPlatesAndThePlayersAreDrawnOnTop) {
    // The string joins the sibling indices of own, close and far; a higher index is drawn on top.
    // At first just the player's plate is raised and the others keep their order of creation: 2,
    // 0, 1. With sortAll the nearer plate rises above the farther one, 2, 1, 0, and sortDir clears
    // itself.
    PlayLua(R"(
        Manager.localEntity = spawn(1, 0, 10, 20)
        local own, close, far = plate(Manager.localEntity), plate(spawn(5, 0, 10, -5)), plate(spawn(5, 0, 10, 0))
        local function order() return own.transform:GetSiblingIndex() .. close.transform:GetSiblingIndex() .. far.transform:GetSiblingIndex() end
        loaded(far)
        seconds(0.6)
        assert(order() == "201", order())
        Manager.sortAll, Manager.sortDir = true, true
        seconds(0.6)
        assert(order() == "210" and Manager.allHUDObject[0] == own and not Manager.sortDir, order())
    )");
}

TEST_F(HeadHuds, OfADeletedEntityStayUntilTheScriptsRemoveThem) {
    // The id is saved first because deleting or caching the entity sets its entityId to -1, while
    // the HUD is still found under the old one. A Count of 1 in each round also shows that the
    // round before left nothing behind.
    PlayLua(R"(
        for _, case in ipairs {{is2D = false, how = "DeleteEntity"}, {is2D = true, how = "DeleteEntity"},
                               {is2D = false, how = "CacheEntity"}, {is2D = true, how = "CacheEntity"}} do
            local entity = spawn(5, 0, 10, 0)
            local id = entity.entityId
            local hud = loaded(plate(entity, case.is2D))
            assert(Manager[case.how](id) and entity.entityId == -1)
            seconds(1)
            assert(Manager.HUD_GetHeadHUDObject(0, id) == hud, case.how .. ": not found")
            assert(Manager.allHUDObject.Count == 1 and Manager.allHUDObject[0] == hud)
            Manager.HUD_RemoveHeadHUDObject(0, id)
            assert(Manager.HUD_GetHeadHUDObject(0, id) == nil and Manager.allHUDObject.Count == 0, "not removed")
            frames(1)
            assert(not Host.IsAlive(hud.sceneObject))
        end
    )");
}

using SceneHuds = HeadHuds;

TEST_F(SceneHuds, FollowTheirTargetDrawALineAndGiveEverythingBack) {
    // Kind 3 and id 70 identify the HUD, so a second call with them returns it whatever prefab is
    // named. It sits at the anchor plus the offset, (2, 11, 20). Caching drops the target, and the
    // guid brings the same HUD back under id 71.
    PlayLua(R"(
        local completions = record(Manager, "onSceneHUDCompleteEvent")
        local hud = Manager.HUD_CreateSceneHUDObject(3, 70, "Plate.prefab")
        assert(hud.guid == 2 and hud.sceneObject.name == "Plate.prefab_3_1")
        assert(Manager.HUD_CreateSceneHUDObject(3, 70, "Other.prefab") == hud)
        local anchor = Engine.SceneObject().transform
        anchor.position = Vector3(2, 10, 20)
        Manager.HUDScene_SetTarget(70, 3, anchor)
        hud:SetOffset(0, 1, 0)
        hud:SetScale(2)
        loaded(hud)
        assert(completions:take() == "70")
        at(hud.transform.position, 2, 11, 20)
        near(hud.transform.localScale.x, 6)

        assert(Manager.HUD_CacheSceneHUDObject(3, 70) and hud.target == nil)
        assert(Manager.HUD_CreateSceneHUDObject(3, 71, "", hud.guid) == hud and hud.uid == 71)
        hud:LoadMaterial()
    )");
    FinishLoads();
    // The line's material has green 1 and the outline's green 0, which tells them apart. Asking
    // for the materials again right before the removal checks that loads which may end after the
    // HUD is gone give their references back too.
    RunLua(R"(
        local hud = Manager.HUD_GetSceneHUDObject(3, 71)
        hud:DrawLine(1, 2, 3, 4, 5, 6)
        hud:SheildLine(true)
        assert(hud.lineRenderer.sharedMaterial.color.g == 1 and hud.outLineRenderer.sharedMaterial.color.g == 0)
        assert(hud.outLineRenderer:GetPosition(1).z == 6 and hud.outLineRenderer.endColor.a == 0)
        hud:LoadMaterial()
        Manager.HUD_RemoveSceneHUDObject(3, 71)
    )");
    FinishLoads();
    EXPECT_THAT(OutstandingReferences(), testing::IsEmpty());
}

using FloatingTexts = HeadHuds;

TEST_F(FloatingTexts, TravelFadeAndAreUsedAgain) {
    // Three requests create nothing: there is no group 2 and no entity 9, and the texts are not on
    // layer 2 yet. The damage text is half faded at 1 s and later parked at x = -30000, from where
    // "right" uses it again. An entity 0.001 off the middle decides the side, and 110 is the
    // offset of 10 plus 100 travelled. After one text is destroyed, "fresh" must come as a new
    // item.
    PlayLua(R"(
        local entity = spawn(5, 0, 12, 0)
        Manager.HUDFloat_Initialize(screen, "Missing.prefab")
        Manager.HUDFloat_Initialize(screen, "Floats.prefab")
        await(function() return Manager.isInitializeHUDFloat end)
        assert(Manager.hudFloatgroups.Count == 2)
        local actives = Manager.hudFloatgroups[0].hudFloatRoot.actives
        Manager.HUDFloat_Create(2, "no group", 1)
        Manager.HUDFloat_Create(0, "no entity", 9)
        Manager.HUDFloat_Create(0, "other layer", 1, 1, 1, 2)
        assert(actives.childCount == 0)

        Manager.HUDFloat_Create(0, "-120", 1, 1.25)
        local item = actives:GetChild(0)
        local text = item:GetComponent(Host.XGUI.XMeshText)
        assert(text.text == "-120" and text.fontSize == 62)
        seconds(1)
        near(item.localPosition.y, 100, 5)
        near(text.alpha, 0.5, 0.05)
        seconds(0.5)
        assert(item.localPosition.x == -30000)

        entity:SetPosition(0.001, 12, 0)
        Manager.HUDFloat_Create(1, "right", 1)
        entity:SetPosition(-0.001, 12, 0)
        Manager.HUDFloat_Create(1, "left", 1)
        entity:SetPosition(5, 12, 0)
        seconds(1)
        assert(actives.childCount == 2 and text.text == "right" and text.alpha == 1)
        near(item.localPosition.x, 110, 5)
        near(actives:GetChild(1).localPosition.x, -110, 5)

        item.sceneObject:Destroy()
        frames(3)
        Manager.HUDFloat_ChangeLayer(bubbles, 2)
        Manager.HUDFloat_Create(0, "fresh", 1, 1, 1, 2)
        assert(actives.childCount == 2 and actives:IsChildOf(bubbles))
    )");
    EXPECT_TRUE(TakeError("InitializeHUDFloat 实体飘字初始化失败"));
}

using HudPictures = WithHuds<Testing::RenderFixture>;

/// How many pixels of that third of the screen have the colour.
int CountPixels(const Engine::Picture& picture, int third, Color32 color) {
    int count = 0;
    // Multiplying before dividing lets the thirds meet without gap or overlap: a width of 1280
    // gives 0 to 425, 426 to 852 and 853 to 1279. Colours must match exactly, so blended edge
    // pixels do not count.
    for (int y = 0; y < picture.height; ++y)
        for (int x = third * picture.width / 3; x < (third + 1) * picture.width / 3; ++x)
            count += Color32(picture.At(x, y)) == color;
    return count;
}

TEST_F(HudPictures, EveryKindReachesTheScreen) {
    // Each third gets one kind of bar: a 3D plate on the left, the scene marker in the middle and
    // a 2D plate on the right. Three seconds let the fade-ins finish, as the bars are counted by
    // exact colour. The first damage text is drawn about 0.44 s after its start, before its fade
    // begins at 0.5 s.
    PlayLua(R"(
        Engine.Camera.main.clearFlags = Engine.CameraClearFlags.SolidColor
        Engine.Camera.main.backgroundColor = Engine.Color(0.2, 0.2, 0.2, 1)
        Manager.HUDFloat_Initialize(screen, "Floats.prefab")
        local left, middle, right = spawn(5, -6, 9, 0), spawn(5, 0, 9, 0), spawn(5, 6, 9, 0)
        local marker = Manager.HUD_CreateSceneHUDObject(0, 1, "Plate.prefab")
        marker.target = middle.transform
        marker:SetOffset(0, 7, 0)
        marker:SetScale(1)
        for _, entity in ipairs{left, middle, right} do dress(entity) end
        for _, hud in ipairs{plate(left), plate(right, true)} do
            hud:SetTargetBoneName("talk_ui")
            loaded(hud):SethpBarValue(0.5, false)
        end
        marker:DrawLine(-2, 15, 0, 2, 15, 0)
        seconds(3)

        Manager.HUDFloat_Create(0, "-120", middle.entityId)
        seconds(0.4)
        Manager.HUDFloat_Create(0, "-35", middle.entityId)
        Host.BigWorld.BigWorldAreaUtility.GetAreaFanEntitys(0, 9, -3, 0, 8, 150, 0)
        middle.entityTargetDraw:Draw()
    )");
    Step(2);
    Testing::SaveScreenshot("world-huds");

    const Engine::Picture picture = Testing::ScreenPicture();
    constexpr Color32 kBar{0, 255, 0, 255}, kDamage{255, 0, 255, 255};
    for (const int third : {0, 1, 2}) EXPECT_GT(CountPixels(picture, third, kBar), 500) << third;
    EXPECT_GT(CountPixels(picture, 1, kDamage), 200);
    // The disc beside the left entity's feet: half red over the background.
    const auto disc = Eval<Engine::Vector3>("Engine.Camera.main:WorldToScreenPoint(Vector3(-6.6, 9, -0.3))");
    // The background's 0.2 is 51; half of it plus half of 255 gives a red near 153, and green and
    // blue come out near 26.
    EXPECT_TRUE(Testing::Near(picture.At(int(disc.x), int(disc.y)), {152, 26, 26, 255}));
}

} // namespace
