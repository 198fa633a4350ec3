/*
 * Drives three kinds of alert widget from Lua and checks how their messages queue, rise, fade and
 * return to a pool. The fixture builds a column prefab around the widget type a test names, puts
 * it on the canvas, and leaves the widget, its mask and a few measuring functions as Lua globals
 * for the test's script. Speed, order and lifetime are inferred from the positions of the mask's
 * children, where an item at y -500 or lower counts as put away. Time is counted in frames of 0.02
 * s, so a distance covered in one frame times 50 is a speed in units a second.
 */
#include "tests/support/InterfaceFixture.h"
#include "ui/widgets/XAlert.h"

#include <gmock/gmock.h>

using namespace Engine;
using namespace Testing;

namespace {

/// A column with slots 100 units apart, and an item with a label, a frame, an icon and an animated icon.
const std::string kItem = R"({"rect": {"size": [300, 40]}, "components": {"CanvasGroup": {}}, "children": [
    {"name": "Text", "rect": {"size": [300, 40]}, "components": {"XMeshText": {"fontSize": 24}, "GradientEffect": {},
                                                              "Outline": {}}},
    {"name": "item", "rect": {}, "children": [
        {"name": "backBoder", "rect": {"size": [40, 40]}, "components": {"XImage": {}}},
        {"name": "icon", "rect": {"size": [32, 32]}, "components": {"XImage": {}}},
        {"name": "imageSequence", "rect": {"size": [32, 32]}, "components": {"XImageSequence": {"groupName": "items"}}}]}]})";

// The text passes through fmt, so its literal JSON braces are doubled. The settings land inside
// the widget's own object, straight after offsetPos, so they must be empty or begin with a comma.
std::string Column(std::string_view type, std::string_view settings = "") {
    return fmt::format(
        R"({{"rect": "stretch", "components": {{"{}": {{"template": "AlertItem.prefab", "itemMask": "Mask",
        "offsetPos": [0, 100, 0] {}}}}}, "children": [{{"name": "Mask", "rect": "stretch"}}]}})",
        type, settings);
}

// With slots 100 units apart, slot n lies at y = n * 100. The tests rely on the default stop slot
// 2 (y 200) and exit slot 3 (y 300).
class Alerts : public InterfaceFixture {
public:
    void ShowColumn(std::string_view type = "XGUI.XAlert", std::string_view settings = "") {
        // The assets must be in place before the load below. They are stored under ui/ but asked
        // for by bare file name. One icon name, gold, leads to gold.png for a still icon and to
        // gold_tx.png for an animated one.
        UseAssets({{"ui/AlertItem.prefab", kItem},
                   {"ui/gold.png", Png({Color::yellow()})},
                   {"ui/gold_tx.png", Png({Color::yellow()})},
                   {"ui/frame.png", Png({Color::blue()})},
                   {"ui/Column.prefab", Column(type, settings)}});
        // The script below takes its handles from root, so this global has to be set first.
        SetGlobal("root", Load("Column.prefab")->Instantiate<SceneObject>(canvas())->transform());
        Step();
        // The widget is fetched by its base type, Engine.Behaviour, so the same script serves each
        // alert type. The function seconds turns a time into whole frames, rounded to the nearest:
        // 1.7 s gives floor(85.5) = 85 yields. The function newest returns nil when no item is on
        // screen.
        RunLua(R"(
            alert, mask = root:GetComponent(Engine.Behaviour), root:Find("Mask")
            function seconds(s) for _ = 1, math.floor(s * 50 + 0.5) do coroutine.yield() end end
            -- The item on screen that was shown last, which is the lowest.
            function newest()
                local found
                for i = 0, mask.childCount - 1 do
                    local item = mask:GetChild(i)
                    if item.localPosition.y > -500 and (not found or item.localPosition.y < found.localPosition.y) then
                        found = item
                    end
                end
                return found
            end
            function shownOnScreen()
                local count = 0
                for i = 0, mask.childCount - 1 do count = count + (mask:GetChild(i).localPosition.y > -500 and 1 or 0) end
                return count
            end)");
    }
};

// The first of 25 messages is shown at once and leaves 24 waiting. At the 13th show 25 - 13 = 12
// still wait and the speed is still 450, and after the 25th it drops to 130. The close event comes
// 2 s after the last show, not after the last call to ShowAlert.
TEST_F(Alerts, ABacklogRaisesTheSpeedUntilItIsGone) {
    ShowColumn();
    // The function speed lets one frame pass before it measures, so the jump of a new item closing
    // up is left out. It then asserts that the newest item is unchanged, since a show in between
    // would compare two different items.
    PlayLua(R"(
        local closed
        alert.onCloseFunLua:Add(function() closed = Engine.Time.time end)
        for i = 1, 25 do alert:ShowAlert("message " .. i) end
        -- The rise of the item that was shown last, in units a second, once it has closed up to the one before.
        local function speed()
            coroutine.yield()
            local item = newest()
            local from = item.localPosition.y
            coroutine.yield()
            assert(newest() == item)
            return (item.localPosition.y - from) * 50
        end
        assert(near(speed(), 450), "24 waiting")
        local shows, last, lastShown = 1, newest(), Engine.Time.time
        local at12
        while shows < 25 do
            coroutine.yield()
            if newest() ~= last then
                shows, last, lastShown = shows + 1, newest(), Engine.Time.time
                if shows == 13 then at12 = speed() end
            end
        end
        assert(near(at12, 450), "12 waiting: " .. at12)
        assert(near(speed(), 130), "none waiting")
        repeat coroutine.yield() until closed
        assert(math.abs(closed - lastShown - 2.0) < 0.03, closed - lastShown)
        assert(shownOnScreen() == 0, "the last item faded out and went to the pool"))");
}

// At 130 units a second an item moves 2.6 units a frame, so it may pass the stop at 200 by one
// frame's travel, up to 202.6. Six more messages then push items to the exit slot. The 10 units
// allowed above 300 cover one frame at the top speed of 450, which is 9 units.
TEST_F(Alerts, WithFewWaitingTheNewestStopsAtItsSlot) {
    ShowColumn();
    PlayLua(R"(
        alert:ShowAlert("one")
        seconds(1.7)
        local y = newest().localPosition.y
        assert(y > 200 and y <= 200 + 130 / 50 + 0.01, y)

        for i = 1, 6 do alert:ShowAlert("m" .. i) end
        local highest = 0
        for _ = 1, 30 do
            coroutine.yield()
            for i = 0, mask.childCount - 1 do highest = math.max(highest, mask:GetChild(i).localPosition.y) end
        end
        assert(highest < 300 + 10, "an item that reaches the exit slot leaves"))");
}

// The second argument marks a message as coming from a click. Message b follows a in the same
// frame and is dropped, while c comes 0.6 s later and passes. Messages d and e also come together
// but carry no click mark, so both are shown.
TEST_F(Alerts, ClicksAreThrottled) {
    ShowColumn();
    // The last count is taken 2.0 s after a was shown, when its life has just ended, which leaves
    // c, d and e.
    PlayLua(R"(
        alert:ShowAlert("a", true)
        alert:ShowAlert("b", true)
        seconds(0.6)
        assert(shownOnScreen() == 1, "the second click came within 0.2 s")
        alert:ShowAlert("c", true)
        seconds(0.6)
        assert(shownOnScreen() == 2)
        alert:ShowAlert("d")
        alert:ShowAlert("e")
        seconds(0.8)
        assert(shownOnScreen() == 3, "the first has faded out, and the last is just shown"))");
}

// The third argument is an item code, which the widget hands to the Lua function ItemCodeToImage,
// and the fourth chooses the animated icon over the still one. Pooled items keep their old state,
// so each show has to hide the images that its message does not use.
TEST_F(Alerts, AReusedItemShowsOnlyWhatItsNewMessageCarries) {
    SetGlobal("seen", 0);
    RunLua(R"(function ItemCodeToImage(code) seen = code; return {icon = "gold", backBoder = "frame"} end)");
    ShowColumn();
    // Each wait of 2 s lets the item fade out and return to the pool. The comparison with newest()
    // then proves that the same object is reused, without which the visibility checks would say
    // nothing about leftovers.
    PlayLua(R"(
        alert:ShowAlert("with an icon", false, 7, false)
        local item = newest()
        local icon, frame = item:Find("item/icon"):GetComponent(XGUI.XImage), item:Find("item/backBoder"):GetComponent(XGUI.XImage)
        local animated = item:Find("item/imageSequence"):GetComponent(XGUI.XImageSequence)
        assert(seen == 7 and item:Find("Text"):GetComponent(XGUI.XMeshText).text == "with an icon")
        assert(icon.visible and icon.spriteAssetName == "gold.png" and frame.spriteAssetName == "frame.png")
        assert(frame.visible and not animated.visible)
        seconds(2)
        alert:ShowAlert("animated", false, 8, true)
        assert(newest() == item, "the item came back from the pool")
        assert(not icon.visible and animated.visible and animated.spriteAssetName == "gold_tx.png")
        assert(animated.groupName == "souleffect")
        seconds(2)
        alert:ShowAlert("plain")
        assert(newest() == item and not icon.visible and not frame.visible))");
}

// StopAnim after 0.3 s drops the waiting messages, the items on screen and the pending close, so 3
// s later nothing has fired. The handler itself stays subscribed: the next message raises the
// event once, within 2.1 s.
TEST_F(Alerts, StoppingForgetsTheWaitingMessagesAndTheCloseEvent) {
    ShowColumn();
    PlayLua(R"(
        local closes = 0
        alert.onCloseFunLua:Add(function() closes = closes + 1 end)
        for i = 1, 5 do alert:ShowAlert("m" .. i) end
        seconds(0.3)
        alert:StopAnim()
        seconds(3)
        assert(closes == 0 and shownOnScreen() == 0)
        alert:ShowAlert("again")
        seconds(2.1)
        assert(closes == 1)
        assert(near(alert.DelayTime, 1.6) and alert.Space == 48 and alert.VisibleNum == 4))");
}

// A column with 2 visible slots cannot hold the exit slot 3, so the setting is reported while the
// column is set up, before a message is shown. The script afterwards has no asserts, as it checks
// that showing three messages still runs without an error.
TEST_F(Alerts, TooFewSlotsAreReportedAndDoNotBreakTheColumn) {
    ShowColumn("XGUI.XAlert", R"(, "visibleNum": 2)");
    EXPECT_TRUE(TakeError("VisibleNum 2 must be greater than ExitPos 3, StopPos 2 and 1"));
    PlayLua(R"(
        for i = 1, 3 do alert:ShowAlert("m" .. i) end
        seconds(3))");
}

// The item leaves when its bounce ends, not when its alpha reaches zero. At 1.2 s it is still on
// screen with an alpha between 0 and 0.2, and at 1.24 s it is gone. The close event still follows
// the last show by 2 s.
TEST_F(Alerts, ASideAlertLeavesAtTheEndOfItsBounceWhileStillFading) {
    ShowColumn("XGUI.XSideAlert");
    // Two messages sent together do not appear together here, as the second waits for room. The
    // last loop asks for a close later than the second show, so a time recorded earlier cannot end
    // it.
    PlayLua(R"(
        local closed
        alert.onCloseFunLua:Add(function() closed = Engine.Time.time end)
        local start = Engine.Time.time
        alert:ShowAlert("side", Engine.Color.yellow, Engine.Color.red, Engine.Color.black, Engine.Color.black)
        local item = newest()
        local group, label = item:GetComponent(Engine.CanvasGroup), item:Find("Text"):GetComponent(XGUI.XMeshText)
        assert(group.alpha == 0 and label.text == "side" and label.enableVertexGradient)
        seconds(0.1)
        assert(near(item.localScale.x, 2), "the bounce's first step")
        seconds(1.1)
        assert(item.localPosition.y > -500 and group.alpha > 0 and group.alpha < 0.2, group.alpha)
        seconds(0.04)
        assert(item.localPosition.y < -500 and shownOnScreen() == 0, "gone at 1.22 s")

        alert:ShowAlert("first", Engine.Color.white, Engine.Color.blue, Engine.Color.black, Engine.Color.black)
        alert:ShowAlert("second", Engine.Color.white, Engine.Color.blue, Engine.Color.black, Engine.Color.black)
        assert(shownOnScreen() == 1, "the second waits until the first has risen past slot 1")
        repeat coroutine.yield() until shownOnScreen() == 2
        local lastShown = Engine.Time.time
        repeat coroutine.yield() until closed and closed > lastShown
        assert(math.abs(closed - lastShown - 2) < 0.03))");
}

// The scale goes from 0.5 at the show to about 1.3 at 0.15 s and is back at 1 by 0.55 s. The final
// check falls at 1.85 s, just past the end of the fade.
TEST_F(Alerts, AMagicalAlertPopsFromHalfSize) {
    ShowColumn("XGUI.XMagicalAlert");
    PlayLua(R"(
        alert:ShowAlert("magic")
        local item = newest()
        assert(item.localScale.x == 0.5 and item:Find("Text"):GetComponent(XGUI.XMeshText).text == "magic")
        seconds(0.15)
        assert(math.abs(item.localScale.x - 1.3) < 0.03, item.localScale.x)
        seconds(0.4)
        assert(near(item.localScale.x, 1))
        seconds(1.3)
        assert(shownOnScreen() == 0, "faded out at 1.8 s"))");
}

} // namespace
