/*
 * Runs two widgets through Lua scripts: one that lays out a number of stars, and one that covers
 * the view with a cloud effect and reveals it again. The star test sets a count and inspects which
 * clones are active, so that reuse shows up as a number of children that does not grow. The cloud
 * tests load the effect asynchronously, count the widget's progress calls and read the animator's
 * state to tell covering from revealing. Those tests call UseCloud first, because it supplies the
 * assets and the Lua globals that their scripts read.
 */
#include "core/AssetDefine.h"
#include "engine/base/Files.h"
#include "tests/support/InterfaceFixture.h"

#include <gmock/gmock.h>

using namespace Engine;
using namespace Testing;

namespace {

// The function seconds is defined in the constructor and counts frames, 50 to a second, so a wait
// is a fixed number of frames on a slow machine too.
class AnimatedWidgets : public InterfaceFixture {
public:
    AnimatedWidgets() {
        RunLua(R"(function seconds(s) for _ = 1, math.floor(s * 50 + 0.5) do coroutine.yield() end end)");
    }

    // Here ui_yun_eff03 is the state that covers and ui_yun_eff04 the one that reveals. The
    // function state reads the first child of root, so it may be called only once the effect has
    // loaded and been attached.
    void UseCloud() {
        // The second prefab sits in a folder of its own, so that a test can damage the clouds
        // archive and leave the ui assets alone.
        UseAssets({{"ui/ui_yun_eff3.prefab", R"({"components": {"Animator": {"controller": "Cloud.controller"}}})"},
                   {"clouds/damaged_cloud.prefab", "{}"},
                   {"ui/Cloud.controller", R"({"states": {"rest": {"slot": "r"}, "ui_yun_eff03": {"slot": "a"},
                                                           "ui_yun_eff04": {"slot": "b"}}})"}});
        Show(R"({"rect": {}, "components": {"XGUIAddCould": {}}})");
        RunLua(R"(
            cloud, done = root:GetComponent(XGUI.XGUIAddCould), 0
            cloud.onProgressDone = function() done = done + 1 end
            function state() return root:GetChild(0):GetComponent(Engine.Animator).currentState end)");
    }
};

// Entry n of points, counted from 1, lists the places for n stars, and a star takes both position
// and rotation from its place. For a count without an entry, such as 6, or for 0, the stars are
// hidden and the empty background is shown.
TEST_F(AnimatedWidgets, StarsTakeTheirPlacesAndGoBackToThePool) {
    Show(R"({"rect": {}, "components": {"XStarsGroup": {"template": "Star", "emptyBg": "Empty", "starNum": 1,
        "points": [{"items": ["One/A"]}, {"items": ["Two/A", "Two/B"]}, {"items": ["Three/A", "Three/B", "Three/C"]},
                   {"items": ["Four/A", "Four/B", "Four/C", "Four/D"]}, {"items": ["Five/A", "Five/B", "Five/C", "Five/D", "Five/E"]}]}},
        "children": [{"name": "Star", "rect": {}}, {"name": "Empty", "rect": {}},
            {"name": "One", "children": [{"name": "A", "rect": {"position": [0, 0]}}]},
            {"name": "Two", "children": [{"name": "A", "rect": {"position": [-20, 0]}}, {"name": "B", "rect": {"position": [20, 5]}, "rotation": [0, 0, 10]}]},
            {"name": "Three", "children": [{"name": "A", "rect": {}}, {"name": "B", "rect": {}}, {"name": "C", "rect": {}}]},
            {"name": "Four", "children": [{"name": "A", "rect": {}}, {"name": "B", "rect": {}}, {"name": "C", "rect": {}}, {"name": "D", "rect": {}}]},
            {"name": "Five", "children": [{"name": "A", "rect": {}}, {"name": "B", "rect": {}}, {"name": "C", "rect": {}}, {"name": "D", "rect": {}}, {"name": "E", "rect": {}}]}]})");
    // The function shown counts active clones, and made counts idle ones as well. Going from 5 to
    // 2 leaves 3 idle, so the step to 4 wakes two of them and the total stays at 5. The angle is
    // compared with a tolerance because it comes back from a stored rotation.
    PlayLua(R"(
        local stars, empty = root:GetComponent(XGUI.XStarsGroup), root:Find("Empty").sceneObject
        local function shown()
            local list = {}
            for i = 0, root.childCount - 1 do
                local child = root:GetChild(i)
                if child.name:find("Clone") and child.sceneObject.activeSelf then list[#list + 1] = child end
            end
            return list
        end
        local function made()
            local count = 0
            for i = 0, root.childCount - 1 do count = count + (root:GetChild(i).name:find("Clone") and 1 or 0) end
            return count
        end
        assert(#shown() == 1 and not empty.activeSelf and not root:Find("Star").sceneObject.activeSelf)
        stars.starNum = 2
        local two = shown()
        assert(#two == 2 and two[2].anchoredPosition.x == 20 and two[2].anchoredPosition.y == 5)
        assert(math.abs(two[2].localEulerAngles.z - 10) < 0.01)
        stars.starNum = 5
        stars.starNum = 2
        assert(#shown() == 2 and made() == 5, "three idle stars wait")
        stars.starNum = 4
        assert(#shown() == 4 and made() == 5, "and are reused")
        stars.starNum = 6
        assert(#shown() == 0 and empty.activeSelf, "there is no placement for six")
        stars.starNum = 0
        assert(empty.activeSelf))");
}

// Hiding before a show, or while the effect still loads, does not cancel the cover. The progress
// call comes between 1.7 s and 1.9 s after the effect appears, together with the reveal, and is
// not repeated.
TEST_F(AnimatedWidgets, ACoverWithAutoHideRevealsOnceItsTimeIsUp) {
    UseCloud();
    PlayLua(R"(
        cloud:HideCloudEffAnim()
        cloud:ShowCloudEffAnim(true)
        cloud:HideCloudEffAnim()
        repeat coroutine.yield() until root.childCount == 1
        assert(state() == "ui_yun_eff03", "the cover plays once the load has ended")
        seconds(1.7)
        assert(done == 0)
        seconds(0.2)
        assert(done == 1 and state() == "ui_yun_eff04")
        seconds(1)
        assert(done == 1)
        cloud:ShowCloudEffAnim(true)
        assert(root.childCount == 1 and state() == "ui_yun_eff03", "the loaded effect serves again"))");
    // Two shows hold a single reference to the prefab, because the second one reuses the loaded
    // effect. Destroying the widget has to give that reference back.
    EXPECT_THAT(OutstandingReferences(), testing::Contains("ui_yun_eff3.prefab x1"));
    RunLua("root.sceneObject:DestroyImmediate()");
    EXPECT_THAT(OutstandingReferences(), testing::IsEmpty());
}

// Without auto hide the progress call is repeated each frame, 50 times in a second, until the
// widget reveals by itself. The script checks for that reveal 10.1 s after the effect appeared,
// and the calls must have ended by then.
TEST_F(AnimatedWidgets, ACoverWithoutAutoHideCallsEveryFrameUntilItRevealsItself) {
    UseCloud();
    PlayLua(R"(
        cloud:ShowCloudEffAnim(false)
        repeat coroutine.yield() until root.childCount == 1
        seconds(2)
        assert(done > 5 and state() == "ui_yun_eff03")
        local before = done
        seconds(1)
        assert(done - before == 50, "once a frame")
        seconds(7.1)
        assert(state() == "ui_yun_eff04")
        local after = done
        seconds(1)
        assert(done == after, "the reveal ends the calls"))");
}

// Three kinds of failed load are tried in turn: an empty name, a name with no asset, and an asset
// in a damaged archive. Each must lead to exactly one progress call, so a caller that waits for it
// is not stuck, and none may leave a child behind.
TEST_F(AnimatedWidgets, ACloudThatCannotLoadLogsAndLetsTheCallerGoOn) {
    UseCloud();
    // The archive has to be damaged before the script first asks for something in it.
    Files::WriteText(AssetManagement::AssetDefine::ExternalSDCardsPath() + "clouds.asset", "damaged");
    // The empty name fails without a load, yet its call is still put off to a later frame, so a
    // caller never gets it inside ShowCloudEffAnim. The extra waits after a failure would catch a
    // second call.
    PlayLua(R"(
        cloud.effName = ""
        cloud:ShowCloudEffAnim(true)
        assert(done == 0, "a failure comes in a later frame")
        wait(2)
        assert(done == 1)
        cloud.effName = "missing.prefab"
        cloud:ShowCloudEffAnim(true)
        seconds(0.5)
        assert(done == 2)
        seconds(2)
        assert(done == 2)
        cloud.effName = "damaged_cloud.prefab"
        cloud:ShowCloudEffAnim(true)
        -- A damaged archive fails on a worker, and then its download fails too: that takes as long as they take.
        repeat coroutine.yield() until done > 2
        seconds(0.5)
        assert(done == 3 and root.childCount == 0))");
    EXPECT_TRUE(TakeError("assetName="));
    // This text contains the shorter one asked for next, so the more specific message is looked
    // for first.
    EXPECT_TRUE(TakeError("加载云雾资源错误! no load of \"\""));
    EXPECT_TRUE(TakeError("加载云雾资源错误!"));
    EXPECT_TRUE(TakeError("Cannot open the archive"));
    TakeErrors();
}

} // namespace
