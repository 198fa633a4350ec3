/*
 * Drives interface components from Lua scripts over JSON prefabs and checks what a script can
 * observe of them: bindings, events, positions, layers and sorting orders. A test usually
 * registers assets, shows a JSON tree that the script reaches as root, and leaves the expectations
 * to assert calls in the Lua. Scripts that call wait go through PlayLua, so that frames pass while
 * they run; those given to RunLua here do without. Values needed by a later chunk are left global,
 * since a local ends with its chunk. Several tests end by destroying their root and expecting
 * OutstandingReferences to be empty.
 */
#include "engine/render/Screen.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/InterfaceFixture.h"

#include <gmock/gmock.h>

using namespace Engine;
using namespace Testing;
using testing::IsEmpty;

namespace {

using Views = InterfaceFixture;

constexpr const char* kPage = R"({"rect": {}, "components": {"Image": {}}})";

// Each engineObjects entry binds a name to "Child@Component", or to the child object itself when
// there is no @, as in "whole". The name "twice" is listed two times with different components on
// purpose. Ok and Stick are anchored at [0, 0], so their positions can serve directly as the touch
// points (900, 100) and (200, 200).
constexpr const char* kHud = R"({"name": "GUI_Hud", "rect": "stretch",
    "components": {"XView": {"objects": {"engineObjects": [
        {"name": "ok", "component": "Ok@XButton"}, {"name": "stick", "component": "Stick@XJoystick"},
        {"name": "twice", "component": "Ok@XButton"}, {"name": "twice", "component": "Ok@XImage"},
        {"name": "whole", "component": "Ok"}]}}},
    "children": [
        {"name": "Ok", "rect": {"anchor": [0, 0], "position": [900, 100]},
         "components": {"XImage": {"spriteAssetName": "Ok.png"}, "XButton": {}}},
        {"name": "Stick", "rect": {"anchor": [0, 0], "position": [200, 200], "size": [300, 300]},
         "components": {"XNoDrawingView": {}, "XJoystick": {}},
         "children": [{"name": "Background", "rect": {}, "children": [{"name": "Pivot", "rect": {}}]}]}]})";

// Follows one view through its whole life: load, inject, use, destroy, collect. The callbacks
// refer to self, and self holds the bound controls, so the references run in a circle through host
// and script; the test passes only if destroying the view breaks that circle.
TEST_F(Views, AScriptLoadsBindsUsesAndReleasesAView) {
    UseAssets({{"hud/Hud.prefab", kHud}, {"icons/Ok.png", Png({Color::green()})}});
    // With the duplicate name, view:Get("twice") answers the first entry, the button, while the
    // field self.twice ends up with the second, the image. The table held has weak keys, so it
    // records self and the three callbacks without keeping them alive. The do block drops the
    // script's own reference to self; button stays outside it, to show that the host object is
    // dead although Lua still refers to it. ClearEvent comes after the destruction, so it has to
    // cope with a view that is gone, and ends must still be 1.
    PlayLua(R"(
        local Assets, Queue = Host.AssetManagement.AssetUtility, Engine.InputQueue
        local gui = Host.XGUIManager.Instance
        gui:Initialize()
        wait(2)
        local loader = Assets.LoadAsset("Hud.prefab", Engine.SceneObject)
        repeat wait() until loader:IsDone()
        local object = loader:Instantiate(gui:LuaInitLayer(0, "Main", 10).transform)
        local view = object:GetComponent(XGUI.XView)

        local held, clicks, drags, ends = setmetatable({}, {__mode = "k"}), 0, 0, 0
        local function watched(value) held[value] = true return value end
        local button
        do
            local self = watched({})
            view:InitInject(self)
            assert(self.ok == view:Get("twice") and self.twice ~= self.ok and view:Get("nothing") == nil)
            assert(self.whole.name == "Ok")
            self.ok:AddClickEvent(watched(function() clicks = clicks + (self and 1) end))
            self.stick.onDrag = watched(function() drags = drags + (self and 1) end)
            view.onDestroy:Add(watched(function() ends = ends + (self and 1) end))
            repeat wait() until self.twice.sprite
            button = self.ok
        end

        Queue.TouchDown(0, Engine.Vector2(900, 100)) Queue.TouchUp(0)
        wait(3)
        Queue.TouchDown(0, Engine.Vector2(200, 200)) Queue.TouchMove(0, Engine.Vector2(450, 200))
        wait(3)
        assert(clicks == 1 and drags == 1)
        assert(near(Engine.VirtualInput.GetAxis("Horizontal"), 100))

        Assets.DestroyAsset(object)
        wait(2)
        view:ClearEvent()
        assert(ends == 1 and not Engine.VirtualInput.AxisExists("Horizontal") and not Host.IsAlive(button))
        collectgarbage() collectgarbage()
        assert(next(held) == nil, "the host still holds a script value"))");
    // Here the references are counted from the host's side, after the weak table has shown the
    // script's side to be free.
    EXPECT_THAT(OutstandingReferences(), IsEmpty());
}

// Layers arrive one per frame: a single one when root3d appears, and 25 after 30 more frames, so
// creation has stopped by itself. Lua counts from 1 and the orders from 0, which is why layers[25]
// has order 24.
TEST_F(Views, TheRootMakesOneLayerAFrameUntilTheScriptsHaveClaimedTheirs) {
    // The screen is 1280 wide, so x = 740 lies 740 - 640 = 100 right of the centre in layer
    // coordinates. Asking for layer 27 raises an error but still leaves 26 layers behind, one more
    // than before. In the last check a field of view of 90 degrees makes the half height at depth
    // 10 equal to 10; a point 5 up is halfway to the edge, and half of 360 is 180.
    PlayLua(R"(
        local gui = Host.XGUIManager.Instance
        gui:Initialize()
        assert(gui == Host.XGUIManager.Instance and Host.XCamera.guiCamera == gui.camera3d and gui.root3d == nil)
        repeat wait() until gui.root3d
        assert(#gui.layers == 1)
        wait(30)
        assert(#gui.layers == 25 and gui.layers[25].sortingOrder == 24)
        assert(gui.root3dX.localPosition.x == -100 and near(gui.root3dX.localScale.x, 0.02))
        local layer = gui:LuaInitLayer(3, "Popup", 300)
        assert(layer.sortingOrder == 300 and near(layer.transform.rect.width, 1280))
        assert(near(layer.transform:GetScreenPointCorner(7).x, 1280))
        assert(near(layer.transform:GetScreenToLocalPoint(Engine.Vector3(740, 360, 0)).x, 100))
        assert(not pcall(gui.LuaInitLayer, gui, 27, "Far", 900) and #gui.layers == 26)
        gui:Clearunnecessary()
        wait()
        assert(#gui.layers == 2 and gui.root3d.childCount == 2)

        local eye = Engine.SceneObject("Eye")
        eye.tag = "MainCamera"
        eye:AddComponent(Engine.Camera).fieldOfView = 90
        assert(near(layer.transform:GetWorldPointToLocalPoint(Engine.Vector3(0, 5, 10)).y, 180)))");
}

// An inactive view is parked at x = -5000 or, with ActiveType.Layer, left in place and moved to
// the layer UIHide. Each way is checked with the same two views, because switching the type must
// also bring back a view that the other way had put aside.
TEST_F(Views, AViewportLoadsEachViewOnceAndReportsOnlyFinishedFades) {
    // B carries an Animator, so the viewport has to hold it at -5000 until its fade begins, even
    // though it has finished loading.
    UseAssets({{"a/A.prefab", kPage}, {"b/B.prefab", R"({"rect": {}, "components": {"Animator": {}}})"}});
    Show(R"({"rect": {}, "components": {"XViewport": {}}})");
    // A gets only two frames before B is chosen, so its fade is cut short and onChange reports B
    // alone. With 20 frames after each choice, A and then B are reported, which makes three. After
    // the choice of an asset that does not exist, B has to come back fully opaque. A has been
    // chosen twice and B three times by then, yet root has two children, so views are reused and
    // the failed load adds none.
    PlayLua(R"(
        local port, seen = root:GetComponent(XGUI.XViewport), {}
        local function view(name) return port:GetViewInfo(name .. ".prefab") end
        local function select(name)
            port.activeView = name .. ".prefab"
            while port.loading do wait() end
        end
        port.onChange:Add(function(name) seen[#seen + 1] = name end)
        Host.QualityManager.SetQuality(3)
        select("A") wait(2)
        select("B")
        assert(view("B").rectTransform.localPosition.x == -5000, "an animated view waits for its fade")
        wait(20)
        assert(table.concat(seen) == "B.prefab" and view("A").rectTransform.localPosition.x == -5000)

        port.activeType = XGUI.XViewport.ActiveType.Layer
        select("A") wait(20)
        select("B") wait(20)
        assert(view("B").rectTransform.localPosition.x == 0 and view("B").canvasGroup.alpha == 1)
        assert(view("A").SceneObject.layer == Engine.Layers.Find("UIHide"))

        port.fadeTween = false
        select("Missing")
        select("B")
        assert(view("B").canvasGroup.alpha == 1 and #seen == 4 and root.childCount == 2)
        root.sceneObject:Destroy()
        wait())");
    TakeError("Missing");
    EXPECT_THAT(OutstandingReferences(), IsEmpty());
}

// Holds back the download of the view itself while the placeholder's asset is served normally, so
// that the time in between can be observed.
TEST_F(Views, APlaceholderShowsWhileAViewDownloads) {
    ServeAssets({{"a/A.prefab", kPage}, {"builtin/GUI_CommonLoad_View.prefab", kPage}});
    // The fault has to be in place before activeView is set, or the view could arrive before the
    // placeholder has been seen.
    assets().server().Inject("/a.asset", HttpTestServer::Fault::Silence());
    Show(R"({"rect": {}, "components": {"XViewport": {}}})");
    // The host calls the global G_FUNC_CREATE_VIEW to make the script side of the placeholder.
    // "open " is written only if asyncLoader is already set on the returned table when
    // on_open_refresh runs, so the later comparison of steps also proves that order.
    PlayLua(R"(
        steps = ""
        function G_FUNC_CREATE_VIEW(module, object)
            assert(module == "game.modules.common.views.CommonLoadView" and object.transform.parent == root)
            return {on_open_refresh = function(self) steps = steps .. (self.asyncLoader and "open ") end,
                    dispose = function() steps = steps .. "dispose" end}
        end
        port = root:GetComponent(XGUI.XViewport)
        port.activeView = "A.prefab"
        repeat wait() until steps ~= "")");
    // The silence is lifted only once the request has reached the server; otherwise the download
    // might never have been held up and the test would prove nothing.
    ASSERT_TRUE(StepUntil([&] { return assets().server().RequestCount("/a.asset") > 0; }));
    assets().server().ClearFaults();
    assets().server().Release();
    // "open dispose" means one opening and one disposal, in that order. The single child left
    // under root is the view, as the placeholder has gone.
    PlayLua(R"(
        while port.loading do wait() end
        wait()
        assert(steps == "open dispose" and root.childCount == 1)
        root.sceneObject:Destroy()
        wait())");
    EXPECT_THAT(OutstandingReferences(), IsEmpty());
}

// The load ends while root is inactive, so the loader cannot tidy up at that moment. The
// placeholder must survive until root is active again and then go within one frame.
TEST_F(Views, APlaceholderGoesEvenIfItsContainerWasHiddenWhenTheLoadEnded) {
    UseAssets({{"a/A.prefab", kPage}, {"b/GUI_CommonLoad_View.prefab", kPage}});
    Show(R"({"rect": {}, "components": {"ViewLoader": {"checkDownload": false}}})");
    // The template is loaded beforehand, so the placeholder can appear at once when ReStart is
    // called, before root is hidden. A childCount of 1 after the load shows it still there;
    // disposed shows that its script side was released as well as its object.
    PlayLua(R"(
        function G_FUNC_CREATE_VIEW() return {dispose = function() disposed = true end} end
        local Assets, watch = Host.AssetManagement.AssetUtility, root:GetComponent(Host.ViewLoader)
        local preload = Assets.LoadAsset(watch.loadtemplate, Engine.SceneObject)
        repeat wait() until preload:IsDone()
        preload:Instantiate()

        watch.loader = Assets.LoadAsset("A.prefab", Engine.SceneObject)
        watch:ReStart()
        root.sceneObject:SetActive(false)
        repeat wait() until watch.loader:IsDone()
        assert(root.childCount == 1)
        root.sceneObject:SetActive(true)
        wait()
        assert(disposed and root.childCount == 0))");
}

// Switches the panels on and off again before the load can finish. The finished load must then
// produce no panel, and the next switching on must.
TEST_F(Views, PanelsLoadOnlyWhileTheyAreWanted) {
    UseAssets({{"a/A.prefab", kPage}});
    Show(R"({"rect": {}, "components": {"XViewPanels": {}}})");
    RunLua(R"(
        panels, seen = root:GetComponent(XGUI.XViewPanels), ""
        panels.onPanelInit:Add(function(name) seen = seen .. name end)
        assert(panels:AddPanel("one", "A.prefab", root) and not panels:AddPanel("one", "A.prefab", root))
        panels:EnabledDisablePanel(true)
        panels:EnabledDisablePanel(false))");
    // Lets the load requested during the brief enabling come to its end, so that the empty seen
    // below is a decision of the panels and not just a load still running.
    FinishLoads();
    PlayLua(R"(
        wait(2)
        assert(seen == "")
        panels:EnabledDisablePanel(true)
        repeat wait() until seen == "one"
        panels:Clear()
        wait()
        assert(root.childCount == 0))");
    // The second AddPanel under the name "one" returned false and logged this message, which is
    // compared as text, so the two have to change together.
    EXPECT_TRUE(TakeError("重复增加面板 name=one"));
    EXPECT_THAT(OutstandingReferences(), IsEmpty());
}

// The second loader asks for the asset from inside the completion callback of the first, while
// that load is still reporting to its listeners. Its own listener is added only after assetName is
// set, so an asset that is already loaded must still be reported to it.
TEST_F(Views, ATemplateLoaderMayAskForWhatAnotherHasJustLoaded) {
    UseAssets({{"fx/A.prefab", "{}"}});
    Show(R"({"children": [{"name": "One", "components": {"TemplateLoader": {}}},
                          {"name": "Two", "components": {"TemplateLoader": {}}}]})");
    PlayLua(R"(
        local one = root:Find("One"):GetComponent(Host.TemplateLoader)
        local two, done = root:Find("Two"):GetComponent(Host.TemplateLoader), false
        one.assetName = "A.prefab"
        one.onComplete:Add(function()
            two.assetName = "A.prefab"
            two.onComplete:Add(function() done = true end)
        end)
        repeat wait() until done
        assert(one.transform.childCount == 1 and two.transform.childCount == 1)
    )");
}

// Covers what a loader does to its instance: position, layer, sorting order, mask, texture,
// animation and pooling. The order of steps matters, since the last ones need the instance of A to
// be in the pool.
TEST_F(Views, ATemplateLoaderFitsItsInstanceInAndReusesIt) {
    const std::string effect = R"({"components": {"Animator": {"controller": "Fx.controller"}},
        "children": [{"name": "Card", "components": {"ParticleRenderer": {},
        "MeshRenderer": {"sharedMaterials": ["Default.mat"]}}}]})";
    UseAssets({{"fx/A.prefab", effect},
               {"fx/B.prefab", effect},
               {"fx/Fx.controller", R"({"states": {"idle": {"slot": "a"}, "burst": {"slot": "b"}}})"},
               {"icons/Face.png", Png({Color::red()})}});
    // Slot adds 5 to the canvas order 300, so its renderers are expected at 305, and at 405 once
    // the canvas moves to 400. The mask's front order lies 50 above the canvas, so it moves to
    // 450.
    Show(R"({"components": {"Canvas": {"overrideSorting": true, "sortingOrder": 300}}, "children": [
        {"name": "Slot", "components": {"TemplateLoader": {"isPool": true, "sortingOrder": 5, "layer": "UIModel",
                                                            "isSrollMask": true, "prab_position": [1, 2, 3]}}},
        {"name": "Mask", "components": {"SpriteMask": {}, "XSpriteMaskOrder": {}}}]})");
    // Setting assetName drops earlier listeners, so the first one, which raises an error, must not
    // run. The layer goes to the instance's root alone: first is on 9 while Card stays on 0. A
    // name set while the loader is inactive loads nothing until it is active again, hence the ten
    // idle frames with lastAssetName still "A.prefab". Going back to A needs no wait, because the
    // same instance comes straight from the pool. The pool is emptied last, as its instances
    // outlive root and would still count as references.
    PlayLua(R"(
        local loader, done = root:Find("Slot"):GetComponent(Host.TemplateLoader), 0
        loader.onComplete:Add(function() error("dropped by the change of name") end)
        loader.assetName = "A.prefab"
        loader.onComplete:Add(function() done = done + 1 end)
        repeat wait() until done == 1
        local first = loader.loadSceneObject
        local card = first.transform:Find("Card"):GetComponent(Engine.Renderer)
        assert(first.transform.localPosition.z == 3 and first.layer == 9 and card.sceneObject.layer == 0)
        assert(card.sortingOrder == 305 and card.maskInteraction == 1)

        root:GetComponent(Engine.Canvas).sortingOrder = 400
        root.sceneObject:UpdateAllChildSortingOrder()
        assert(card.sortingOrder == 405 and root:Find("Mask"):GetComponent(Engine.SpriteMask).frontSortingOrder == 450)

        loader:RenderProperty_SetTexture("Card", "Face.png", true)
        repeat wait() until card.sharedMaterial and card.sharedMaterial.mainTexture
        assert(card.sharedMaterial.shader.name:find("Desaturate"))

        loader:PlayAnimation("idle")
        loader:SetActive(false)
        loader.assetName = "B.prefab"
        wait(10)
        assert(loader.loadSceneObject == nil and loader.lastAssetName == "A.prefab")
        loader:SetActive(true)
        repeat wait() until loader.loadSceneObject
        loader:PlayAnimation("burst")
        assert(loader.loadSceneObject:GetComponent(Engine.Animator).currentState == "burst")
        loader.assetName = "A.prefab"
        assert(loader.loadSceneObject == first and first.activeInHierarchy)
        root.sceneObject:Destroy()
        wait()
        Host.AssetManagement.AssetUtility.UnloadAllObjectPool())");
    EXPECT_THAT(OutstandingReferences(), IsEmpty());
}

// The texture is requested and the instance given back before the texture arrives. A pooled
// instance may serve another user next, so the late result must not be applied to it.
TEST_F(Views, ALateSpriteSparesAnInstanceThatWentBackToThePool) {
    UseAssets({{"fx/A.prefab", R"({"children": [{"name": "Card", "components": {
                    "MeshRenderer": {"sharedMaterials": ["Default.mat"]}}}]})"},
               {"icons/Face.png", Png({Color::red()})}});
    Show(R"({"components": {"TemplateLoader": {"isPool": true, "assetName": "A.prefab"}}})");
    // The card and its first texture are kept as globals for the check after the load. The order
    // of the last two calls is the point of the test: the request is already under way when Clear
    // returns the instance.
    PlayLua(R"(
        local loader = root:GetComponent(Host.TemplateLoader)
        repeat wait() until loader.loadSceneObject
        card = loader.loadSceneObject.transform:Find("Card"):GetComponent(Engine.Renderer)
        texture = card.sharedMaterial.mainTexture
        loader:RenderProperty_SetTexture("Card", "Face.png", false)
        loader:Clear())");
    FinishLoads();
    Step(2);
    EXPECT_TRUE(Eval<bool>("card.sharedMaterial.mainTexture == texture"));
}

// An order is the component's own number plus that of the nearest canvas on an ancestor. Under
// Shelf that is 40 + 1 = 41: the disabled canvas counts, while the 900 on the object itself does
// not.
TEST_F(Views, SortingOrdersCountFromTheNearestCanvasAboveEvenADisabledOne) {
    Show(R"({"components": {"Canvas": {"overrideSorting": true, "sortingOrder": 300}}, "children": [
        {"name": "Fx", "components": {"XSortingOrder": {"m_SortingOrder": 5}}, "children": [
            {"name": "Lit", "components": {"MeshRenderer": {}}},
            {"name": "Off", "active": false, "components": {"MeshRenderer": {}}}]},
        {"name": "Panel", "components": {"XSortingOrder": {"m_SortingOrder": 5, "m_IsUI": true}}},
        {"name": "Mask", "components": {"SpriteMask": {}, "XSpriteMaskOrder": {}}},
        {"name": "Shelf", "components": {"Canvas": {"enabled": false, "overrideSorting": true, "sortingOrder": 40}},
         "children": [{"name": "Own", "components": {"Canvas": {"sortingOrder": 900}, "MeshRenderer": {},
                                                      "XSortingOrder": {"m_SortingOrder": 1}}}]}]})");
    // Setting sortingOrder reaches only the renderers found earlier, so Lit moves to 306 while the
    // later child stays at 0 until UpdateSortingOrder searches again. With m_IsUI the component
    // gives its object an overriding canvas and a raycaster instead. A mask covers from one below
    // its canvas to 50 above, here 299 to 350.
    RunLua(R"(
        local function order(path) return root:Find(path):GetComponent(Engine.Renderer).sortingOrder end
        assert(order("Fx/Lit") == 305 and order("Fx/Off") == 305, "inactive renderers are ordered too")
        assert(order("Shelf/Own") == 41, "the object's own canvas is not the one it counts from")
        local panel = root:Find("Panel")
        local canvas = panel:GetComponent(Engine.Canvas)
        assert(canvas.overrideSorting and canvas.sortingOrder == 305 and panel:GetComponent(Engine.Raycaster))
        local mask = root:Find("Mask"):GetComponent(Engine.SpriteMask)
        assert(mask.isCustomRangeActive and mask.backSortingOrder == 299 and mask.frontSortingOrder == 350)

        local fx = root:Find("Fx"):GetComponent(XGUI.XSortingOrder)
        local late = Engine.Templates.FromJson('{"components": {"MeshRenderer": {}}}'):Instantiate(fx.transform)
        fx.sortingOrder = 6
        assert(order("Fx/Lit") == 306 and late:GetComponent(Engine.Renderer).sortingOrder == 0)
        fx:UpdateSortingOrder()
        assert(late:GetComponent(Engine.Renderer).sortingOrder == 306)

        local loose = Engine.SceneObject("Loose")
        loose:AddComponent(Engine.MeshRenderer)
        loose:AddComponent(XGUI.XSortingOrder).sortingOrder = 5
        assert(loose:GetComponent(Engine.Renderer).sortingOrder == 5, "without a canvas the order is its own"))");
}

// The tree is shown on a 4:3 screen before the change to 2340 x 1080. The scale of 0.75 belongs to
// the first shape, 720 / 960, and the close button gets its inverse, 4/3.
TEST_F(Views, ScreensOfOtherShapesAreAdaptedTo) {
    Screen::SetResolution(1280, 960);
    Show(R"({"rect": "stretch", "components": {"XUISafeAreaAdapter": {}}, "children": [
        {"name": "Close", "components": {"XCloseButtonAdapt": {}}},
        {"name": "Back", "components": {"Image": {}, "XImageAdapt": {"specialScale": true}}}]})");
    Screen::SetResolution(2340, 1080);
    // The message is a list separated by bars. In the malformed one the first field is a valid 80,
    // yet safeInsetLeft must stay 0, so nothing may be stored before the whole message has been
    // parsed. An inset on the right alone moves both sides by the same 45.31, which keeps the
    // content centred.
    RunLua(R"(
        local Adapt, sdk = Host.UIAdpat, Host.GameSdkProxy.instance
        assert(near(Adapt.AdpTargetScale, 0.75) and near(root:Find("Close").localScale.x, 4 / 3))
        assert(near(root:Find("Back").localScale.x, 1.5) and near(root:Find("Back").localScale.y, 4 / 3))
        assert(not pcall(sdk.OnScreenAdaptation, sdk, "80|x|2340|1080") and Adapt.safeInsetLeft == 0)
        sdk:OnScreenAdaptation("0|80|2340|1080")
        assert(Adapt.safeInsetRight == 80 and near(Adapt.offsetMin.x, 45.31) and near(Adapt.offsetMax.x, 45.31)))");
}

} // namespace
