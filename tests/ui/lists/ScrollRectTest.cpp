/*
 * Checks how the scroll rect moves its content: smooth scrolls and jumps, paging, drags, edge
 * events with their arrows and slider, and drags shared between nested scroll rects. Vertical
 * offsets run from 0 at the top to content height less view height, 1000 - 400 = 600, at the
 * bottom. ShowList leaves the globals scroll and content for the scripts; two cases build other
 * trees with Show. Smooth scrolls need frames to arrive and stop just short of the target, so
 * positions are compared with a tolerance.
 */
#include "tests/support/InterfaceFixture.h"
#include "ui/lists/XScrollRect.h"

using namespace Engine;
using namespace Testing;

namespace {

// Each drag starts here, so the point has to lie on the view that is shown.
constexpr Vector2 kMiddle = {640, 360};

class ScrollRects : public InterfaceFixture {
public:
    /// A view 400 high over content 1000 high, both 300 wide, the content anchored at its top.
    void ShowList(const std::string& extra = "") {
        // The text in extra follows an existing member, so it must be empty or start with a comma.
        // Down, Up and Slider are in every tree but do nothing for the scroll rect until extra
        // names them.
        m_Root = Show(R"({"rect": {"size": [300, 400]}, "components": {"Image": {},
            "XScrollRect": {"content": "Content", "horizontal": false)" +
                      extra + R"(}},
            "children": [{"name": "Content", "rect": {"anchor": [0.5, 1], "pivot": [0.5, 1], "size": [300, 1000]}},
                         {"name": "Down"}, {"name": "Up"},
                         {"name": "Slider", "rect": {"size": [20, 400]}, "components": {"XSlider": {}}}]})");
        RunLua("scroll = root:GetComponent(XGUI.XScrollRect) content = scroll.content");
    }
    // Reads the child's own active flag. ShowList must have run first, and the child must exist.
    bool Shown(const char* name) const { return m_Root->Find(name)->sceneObject()->activeSelf(); }

private:
    // Set by ShowList alone; it stays empty in the cases that call Show themselves, and those do
    // not use Shown.
    Ref<Transform> m_Root;
};

TEST_F(ScrollRects, ASmoothScrollStopsAtTheContentsEndAndGivesTheInertiaBack) {
    ShowList();
    // The target 900 is cut to 600, the end of the range. The scroll switches inertia off and must
    // give it back on arrival; with timeScale 0 it can only advance on unscaled time. The target
    // (-50, -100) is cut to (0, 0), but with checkScrollValid off x really goes to 50, outside its
    // range. Paging measures by the viewport, so without one ScrollToNextPage stays at 0.
    PlayLua(R"(
        assert(scroll.originInertia and scroll.isOutOfScroll)
        scroll:ScrollToPosition(Engine.Vector2(0, 900), 0.1)
        assert(not scroll.inertia, "the inertia is off while it scrolls")
        Engine.Time.timeScale = 0
        wait(40)
        Engine.Time.timeScale = 1
        local y = content.anchoredPosition.y
        assert(math.abs(y - 600) < 0.1 and y ~= 600, "it runs on unscaled time and stops within 0.1: " .. y)
        assert(scroll.inertia and scroll.velocity == Engine.Vector2(0, 0))

        scroll:ScrollToTop(0)
        assert(content.anchoredPosition.y == 0, "no smoothing jumps at once")
        scroll:ScrollToBottom(0.1)
        wait(40)
        assert(math.abs(content.anchoredPosition.y - 600) < 0.1)
        scroll:ScrollToPosition(Engine.Vector2(-50, -100), -1)
        wait(5)
        assert(math.abs(content.anchoredPosition.y) < 0.1 and content.anchoredPosition.x == 0,
            "a negative smoothing time scrolls too, and x stays within [0, 0]")

        scroll.checkScrollValid = false
        scroll:ScrollToPosition(Engine.Vector2(50, 100), 0.05)
        wait(40)
        assert(math.abs(content.anchoredPosition.x - 50) < 0.1, "targets are used unchanged")

        scroll:ScrollToTop(0)
        scroll:ScrollToNextPage()
        wait(40)
        assert(near(content.anchoredPosition.y, 0), "no page without a viewport"))");
}

TEST_F(ScrollRects, PagesGoByOneViewWithinTheContent) {
    Show(R"({"rect": {"size": [300, 400]}, "components": {"Image": {},
        "XScrollRect": {"viewport": "View", "content": "View/Content", "horizontal": false}},
        "children": [{"name": "View", "rect": "stretch", "children": [
            {"name": "Content", "rect": {"anchor": [0.5, 1], "pivot": [0.5, 1], "size": [300, 1000]}}]}]})");
    // A page is the 400 of the view, cut to the range: 0, 400, then 600 instead of 800, back to
    // 200, then 0 instead of -200. Each scroll has to arrive before the next one starts, since the
    // new page is counted from the current place.
    PlayLua(R"(
        local scroll = root:GetComponent(XGUI.XScrollRect)
        local function pageTo(page, y)
            page(scroll)
            wait(40)
            assert(math.abs(scroll.content.anchoredPosition.y - y) < 0.1, scroll.content.anchoredPosition.y)
        end
        pageTo(scroll.ScrollToNextPage, 400)
        pageTo(scroll.ScrollToNextPage, 600)
        pageTo(scroll.ScrollToPrevPage, 200)
        pageTo(scroll.ScrollToPrevPage, 0))");
}

TEST_F(ScrollRects, ADragThatInterruptsASmoothScrollLeavesTheInertiaOff) {
    ShowList();
    // A smoothing time of 1 keeps the scroll under way when the drag starts one frame later. The
    // swipe itself is only 100 long, so an offset of 300 or more after two seconds would mean the
    // scroll towards 600 had gone on.
    RunLua("scroll:ScrollToPosition(Engine.Vector2(0, 600), 1)");
    Step();
    Swipe(kMiddle, {0, 100});
    StepSeconds(2);
    EXPECT_FALSE(Eval<bool>("scroll.inertia"));
    EXPECT_LT(Eval<float>("content.anchoredPosition.y"), 300) << "the smooth scroll has stopped";
}

TEST_F(ScrollRects, TheEdgeEventsFireOnEveryChangeForEachArrowShown) {
    ShowList(R"(, "m_DownArrow": "Down", "m_UpArrow": "Up", "m_VerticalSlider": "Slider")");
    // These callbacks are plain fields that hold one function, unlike the lists' events with Add.
    RunLua(R"(
        seen = ""
        scroll.onScrollToTopMost = function() seen = seen .. "T" end
        scroll.onScrollToBottomMost = function() seen = seen .. "B" end)");
    // The 20 after the 10 shows that an event comes again on each change, not just on arrival at
    // the edge. T goes with the Down arrow and B with the Up arrow, so the middle, where both
    // show, gives "TB". The 10.0f makes y a float for all four entries.
    for (const auto& [y, events, down, up] : {std::tuple(10.0f, "T", true, false),
                                              {20, "T", true, false},
                                              {300, "TB", true, true},
                                              {600, "B", false, true}}) {
        // The log is emptied in the same script that moves the content, so it holds only what this
        // one change caused.
        RunLua(fmt::format("seen = '' content.anchoredPosition = Engine.Vector2(0, {})", y));
        Step();
        EXPECT_EQ(Eval<std::string>("seen"), events) << "at " << y;
        EXPECT_EQ(Shown("Down"), down) << "at " << y;
        EXPECT_EQ(Shown("Up"), up) << "at " << y;
    }
    // The loop ends at offset 600, where the slider reads 0, so its value falls as the content
    // scrolls down; 0.5 is the middle, 300. Content 300 high fits the 400 high view and leaves
    // nothing to scroll.
    PlayLua(R"(
        local slider = root:Find("Slider"):GetComponent(XGUI.XSlider)
        assert(near(slider.value, 0) and slider.sceneObject.activeSelf, "the slider follows the position")
        slider.value = 0.5
        assert(near(content.anchoredPosition.y, 300), "and the position the slider")
        content.sizeDelta = Engine.Vector2(300, 300)
        wait(2)
        assert(not slider.sceneObject.activeSelf, "content that fits hides the slider"))");
}

TEST_F(ScrollRects, ADragAcrossAnInnerScrollRectMovesTheOuterOneForTheWholeGesture) {
    // Both rects are unrestricted and have no inertia, so the offsets read after a gesture equal
    // the finger's travel. The inner one scrolls sideways only, the outer one up and down only.
    Show(R"({"rect": {"size": [400, 400]}, "components": {"Image": {},
        "XScrollRect": {"content": "Content", "horizontal": false, "movementType": "Unrestricted", "inertia": false}},
        "children": [{"name": "Content", "rect": {"anchor": [0.5, 1], "pivot": [0.5, 1], "size": [400, 1000]},
            "children": [{"name": "Row", "rect": {"anchor": [0.5, 1], "pivot": [0.5, 1], "size": [400, 400]},
                "components": {"Image": {}, "XScrollRect": {"content": "Strip", "vertical": false,
                    "movementType": "Unrestricted", "inertia": false}},
                "children": [{"name": "Strip", "rect": {"anchor": [0, 0.5], "pivot": [0, 0.5], "size": [2000, 400]}}]}]}]})");
    RunLua(R"(
        outer, inner = root:GetComponent(XGUI.XScrollRect), root:Find("Content/Row"):GetComponent(XGUI.XScrollRect)
        seen = ""
        inner.onBeginDrag = function() seen = seen .. "inner begins " end
        inner.onEndDrag = function() seen = seen .. "inner ends " end
        outer.onBeginDrag = function() seen = seen .. "outer begins " end
        outer.onEndDrag = function() seen = seen .. "outer ends " end
        assert(inner.parent == outer and outer.parent == nil))");
    const Vector2 start = kMiddle;
    // The first move, 30 by 30, settles which rect owns the gesture, and a tie goes to the
    // vertical one. The second adds 100 across and 30 up, yet the owner does not change. The outer
    // content moves by 60 - 30 = 30, because travel counts from where the drag began.
    TouchDown(start);
    TouchMove(start + Vector2(30, 30));
    TouchMove(start + Vector2(130, 60));
    TouchUp();
    EXPECT_EQ(Eval<std::string>("seen"), "outer begins outer ends ") << "a diagonal start counts as vertical";
    EXPECT_NEAR(Eval<float>("outer.content.anchoredPosition.y"), 30, 0.5f) << "from where the drag began";
    EXPECT_EQ(Eval<float>("inner.content.anchoredPosition.x"), 0);

    RunLua("seen = ''");
    // The first move is now 40 across and 10 up, so the inner rect takes the drag and moves by 140
    // - 40 = 100. The outer one must report nothing.
    TouchDown(start);
    TouchMove(start + Vector2(40, 10));
    TouchMove(start + Vector2(140, 10));
    TouchUp();
    EXPECT_EQ(Eval<std::string>("seen"), "inner begins inner ends ");
    EXPECT_NEAR(Eval<float>("inner.content.anchoredPosition.x"), 100, 0.5f);
}

} // namespace
