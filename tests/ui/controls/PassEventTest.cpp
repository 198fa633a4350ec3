/*
 * Sends touches at a full-screen transparent catcher and checks which clicks, drags and scrolls
 * get through to the controls beneath. Most tests build a JSON screen with `Screen`, run `kCount`
 * to hook Lua listeners that append names to the global `seen`, then touch and compare that
 * string, so the order of the names is also the order of the calls. `seen` keeps growing within a
 * test until a script clears it, so a later expectation includes the names from earlier taps. The
 * last two tests build their own screens, to scroll a list through the catcher and to check that a
 * view drops its listeners when destroyed.
 */
#include "tests/support/InterfaceFixture.h"

using namespace Engine;
using namespace Testing;

namespace {

using PassEvents = InterfaceFixture;

/// Buttons A and B side by side, a transparent panel over A if asked for, and above them the catchers, each covering
/// the screen.
std::string Screen(const std::string& catchers, const std::string& buttonA = R"("Button": {}, "XButtonScaleTween": {})",
                   bool panel = false) {
    // The order of the children matters twice. A later sibling lies in front, so the catchers take
    // a touch before the panel, and the panel before A. Lua also finds the catchers by index: A, B
    // and Panel are 0, 1 and 2, so the first catcher is child 3. The panel stays in the tree when
    // inactive, which keeps those indices fixed.
    return R"({"rect": "stretch", "children": [
        {"name": "A", "rect": {"position": [-200, 0], "size": [150, 150]}, "components": {"Image": {}, )" +
           buttonA +
           R"(}},
        {"name": "B", "rect": {"position": [200, 0], "size": [150, 150]}, "components": {"Image": {}, "Button": {}}},
        {"name": "Panel", "rect": {"position": [-200, 0], "size": [300, 300]},
         "components": {"Image": {"color": "#FFFFFF00"}}, "active": )" +
           (panel ? "true" : "false") + "}, " + catchers + "]}";
}

// The image has zero alpha, so nothing is seen of it, yet it gives the catcher something for a
// touch to hit.
constexpr const char* kCatcher =
    R"({"name": "Catcher", "rect": "stretch", "components": {"Image": {"color": "#00000000"},
    "XPassEvent": {}}})";

// Run this after `Show`, because it looks the components up through the Lua global `root`. It
// needs a Button on both A and B and an XPassEvent on every child from index 3 on, since a missing
// component would be nil and stop the script. The test with an XTouchClick on A therefore hooks
// its own listeners.
constexpr const char* kCount = R"(
    seen = ""
    function count(name) return function() seen = seen .. name .. " " end end
    root:Find("A"):GetComponent(Engine.Button).onClick:Add(count("A"))
    root:Find("B"):GetComponent(Engine.Button).onClick:Add(count("B"))
    for i = 3, root.childCount - 1 do root:GetChild(i):GetComponent(Host.XPassEvent).onClick:Add(count("catcher")) end)";

TEST_F(PassEvents, ATapReachesTheButtonBeneathAtTheEndOfTheFrame) {
    const auto root = Show(Screen(kCatcher));
    RunLua(kCount);
    TouchDown(CentreOf(root->Find("A")));
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(root->Find("A")->localScale().x, 0.95f) << "the press shows on the button beneath";
    // The release is queued by hand and followed by a single Step, which shows that the catcher's
    // own click and the click passed to A both arrive within that one frame, in that order.
    InputQueue::TouchUp(0);
    Step();
    EXPECT_EQ(Eval<std::string>("seen"), "catcher A ");
    StepSeconds(0.2);
    EXPECT_EQ(root->Find("A")->localScale().x, 1);

    // The press lands on A and the release on B. The catcher covers both points, but the buttons
    // beneath differ, so `seen` must stay as the first tap left it.
    TouchDown(CentreOf(root->Find("A")));
    TouchMove(CentreOf(root->Find("B")));
    TouchUp();
    StepSeconds(0.1);
    EXPECT_EQ(Eval<std::string>("seen"), "catcher A ") << "press and release on different buttons pass nothing";
}

TEST_F(PassEvents, TheBlockingObjectIsSkippedOrEndsTheSearch) {
    const auto root = Show(Screen(kCatcher, R"("Button": {})", true));
    RunLua(kCount);
    // The panel is 300 wide and centred on A, which is 150 wide, so a search going down from the
    // catcher meets the panel before the button. With `penetrate` false the search ends at the
    // blocking object and A hears nothing; with it true the panel is skipped and the search goes
    // on to A.
    RunLua(R"(
        catcher = root:Find("Catcher"):GetComponent(Host.XPassEvent)
        catcher:SetBlockInstanceID(root:Find("Panel").sceneObject.instanceId)
        catcher.penetrate = false)");
    Tap(root->Find("A"));
    Step();
    EXPECT_EQ(Eval<std::string>("seen"), "catcher ");
    RunLua("catcher.penetrate = true");
    Tap(root->Find("A"));
    Step();
    // The first tap left "catcher " and the second adds "catcher A ", so just the second one
    // reached the button.
    EXPECT_EQ(Eval<std::string>("seen"), "catcher catcher A ");
}

TEST_F(PassEvents, PreventedAndTouchClickObjectsChangeWhatIsReported) {
    const auto root =
        Show(Screen(R"({"name": "Catcher", "rect": "stretch", "components": {"Image": {"color": "#00000000"},
        "XPassEvent": {"isPreventClick": true}}})",
                    R"("Button": {}, "XPreventClick": {})"));
    RunLua(kCount);
    // The three taps hit A with its XPreventClick, a point with no button beneath, and the plain
    // button B. With `isPreventClick` set, A's click arrives without the catcher's, the empty
    // point gives nothing, and B gives both names.
    Tap(root->Find("A"));
    Tap({640, 650});
    Tap(root->Find("B"));
    StepSeconds(0.1);
    EXPECT_EQ(Eval<std::string>("seen"), "A catcher B ")
        << "neither a prevented object nor empty space fires the catcher's click";

    const auto touch = Show(Screen(kCatcher, R"("XTouchClick": {})"));
    // These handlers assign `seen` where `kCount` appends, so the final "catcher" means that the
    // catcher's handler ran and that the XTouchClick handler did not run after it. `root` in Lua
    // now names the second screen, while the C++ `root` is still the first.
    RunLua(R"(
        root:Find("Catcher"):GetComponent(Host.XPassEvent).onClick:Add(function() seen = "catcher" end)
        root:Find("A"):GetComponent(XGUI.XTouchClick).onClick = function() seen = "touched" end)");
    touch->SetAsFirstSibling();
    // The first screen's catcher also covers everything, so that screen is switched off to leave
    // the tap to the second one.
    root->sceneObject()->SetActive(false);
    Tap(touch->Find("A"));
    StepSeconds(0.1);
    EXPECT_EQ(Eval<std::string>("seen"), "catcher");
}

TEST_F(PassEvents, StackedCatchersPassOneTapOnceToTheButton) {
    const auto root = Show(Screen(std::string(kCatcher) + "," + kCatcher));
    RunLua(kCount);
    Tap(root->Find("A"));
    // Ten frames are enough for a click that kept bouncing between the two catchers to show up as
    // further names.
    for (int frame = 0; frame < 10; ++frame) Step();
    EXPECT_EQ(Eval<std::string>("seen"), "catcher catcher A ");

    // Children 3 and 4 are the two catchers. With `AllPenetrate` the front one passes the tap to
    // the catcher behind it and to A, and the one behind passes it to A again. That makes two A's,
    // and neither catcher's own click is reported.
    RunLua(R"(
        seen = ""
        for i = 3, 4 do root:GetChild(i):GetComponent(Host.XPassEvent).AllPenetrate = true end)");
    Tap(root->Find("A"));
    for (int frame = 0; frame < 10; ++frame) Step();
    EXPECT_EQ(Eval<std::string>("seen"), "A A ") << "the front catcher reaches the one behind and the button";
}

TEST_F(PassEvents, ADragTakenForScrollViewsPassesNoClick) {
    const auto root =
        Show(Screen(R"({"name": "Catcher", "rect": "stretch", "components": {"Image": {"color": "#00000000"},
        "XPassEvent": {"isAll": true}}})"));
    RunLua(kCount);
    // Nothing beneath can scroll here, yet with `isAll` the movement still counts as a drag, so
    // the catcher hears its click and A does not. The plain tap afterwards must pass as usual,
    // which proves that no drag state is left over.
    Swipe(CentreOf(root->Find("A")), {0, 30});
    StepSeconds(0.1);
    EXPECT_EQ(Eval<std::string>("seen"), "catcher ");
    EXPECT_FALSE(Eval<bool>("root:Find('Catcher'):GetComponent(Host.XPassEvent).isDraging"));
    Tap(root->Find("A"));
    StepSeconds(0.1);
    EXPECT_EQ(Eval<std::string>("seen"), "catcher catcher A ");
}

TEST_F(PassEvents, DragsScrollTheListBeneathAndPassNoClickMeanwhile) {
    const auto root = Show(R"({"rect": "stretch", "children": [
        {"name": "List", "rect": {"size": [300, 400]}, "components": {"Image": {},
            "XScrollRect": {"content": "Content", "horizontal": false, "inertia": false}},
         "children": [{"name": "Content", "rect": {"anchor": [0.5, 1], "pivot": [0.5, 1], "size": [300, 1000]},
            "children": [{"name": "Item", "rect": {"anchor": [0.5, 1], "position": [0, -300], "size": [300, 100]},
                          "components": {"Image": {}, "Button": {}}}]}]},
        {"name": "Catcher", "rect": "stretch", "components": {"Image": {"color": "#00000000"},
            "XPassEvent": {"isAll": true}}}]})");
    RunLua(R"(
        catcher, clicks = root:Find("Catcher"):GetComponent(Host.XPassEvent), 0
        root:Find("List/Content/Item"):GetComponent(Engine.Button).onClick:Add(function() clicks = clicks + 1 end))");
    const Vector2 item = CentreOf(root->Find("List/Content/Item"));
    // The press is on Item, 300 below the list's top edge. The release is 150 higher, but the list
    // has carried the 100-high Item up by 120, so the finger is still over it, 30 from its middle.
    // A release passed on as a click would therefore be counted.
    Swipe(item, {0, 150});
    StepSeconds(0.1);
    // The drag begins with the first step of 30 pixels.
    EXPECT_NEAR(Eval<float>("root:Find('List/Content').anchoredPosition.y"), 120, 1) << "the list follows the drag";
    EXPECT_TRUE(Eval<bool>("catcher.scroll == root:Find('List'):GetComponent(XGUI.XScrollRect)"));
    EXPECT_EQ(Eval<int>("clicks"), 0) << "the drag's release clicks nothing beneath";
    // The content goes back to the top so that the stored point `item` lies over Item again for
    // the tap.
    RunLua("root:Find('List/Content').anchoredPosition = Engine.Vector2(0, 0)");
    Step();
    Tap(item);
    StepSeconds(0.1);
    EXPECT_EQ(Eval<int>("clicks"), 1);

    // The blocking object also counts for drags: the same swipe that moved the content by 120 now
    // leaves it at 0.
    RunLua("catcher:SetBlockInstanceID(root:Find('List').sceneObject.instanceId)");
    Swipe(item, {0, 150});
    StepSeconds(0.1);
    EXPECT_EQ(Eval<float>("root:Find('List/Content').anchoredPosition.y"), 0) << "the blocking list is left alone";
}

TEST_F(PassEvents, AViewLetsGoOfTheListenersOfItsEventTrigger) {
    const auto root = Show(R"({"components": {"XView": {"objects": {"engineObjects": [
        {"name": "trigger", "component": "Area@XEventTrigger"}]}}}, "children": [
        {"name": "Area", "components": {"Image": {}, "XEventTrigger": {}}}]})");
    // `trigger` is kept as a global of its own so that its list can still be read once the view's
    // objects are gone. The tap comes first to prove that the listener was attached, as otherwise
    // an empty list at the end would show nothing.
    RunLua(R"(
        view = {}
        root:GetComponent(XGUI.XView):InitInject(view)
        clicks = 0
        view.trigger:AddListener(Engine.EventKind.PointerClick, function() clicks = clicks + 1 end)
        trigger = view.trigger)");
    Tap(CentreOf(root->Find("Area")));
    RunLua("root.sceneObject:Destroy()");
    Step();
    RunLua("assert(clicks == 1 and trigger.triggers.Count == 0)");
}

} // namespace
