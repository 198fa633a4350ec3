/*
 * Checks two promotion effects: a number that counts up before a marker flies to its target, and
 * an object that pops in and vanishes. Both take a function to call at the end, and the tests
 * check when it runs and how often. The waits count frames, so they still pass while the time
 * scale is zero, which lets the second test tell game time from real time.
 */
#include "tests/support/InterfaceFixture.h"

using namespace Engine;
using namespace Testing;

namespace {

class Promotions : public InterfaceFixture {
public:
    Promotions() { RunLua(R"(function seconds(s) for _ = 1, math.floor(s * 50 + 0.5) do coroutine.yield() end end)"); }
};

// The second call comes while the first still counts and replaces it: the count starts again at
// zero and the first function is never called. The plus sign is put before a negative value too,
// hence the text +-5.
TEST_F(Promotions, ANumberCountsUpAndTheMarkerFliesToItsPoint) {
    Show(R"({"rect": {}, "components": {"XFightPromote": {"rootGroup": "Panel", "tweenText": "Panel/Number",
        "point": "Target", "startTans": "Marker", "baoGuang": "Panel/Flash", "border": "Panel/Border"}},
        "children": [
            {"name": "Panel", "rect": {}, "components": {"CanvasGroup": {}}, "children": [
                {"name": "Number", "rect": {}, "components": {"XMeshText": {}}},
                {"name": "Flash", "active": false}, {"name": "Border", "active": false}]},
            {"name": "Target", "rect": {"position": [200, 100]}},
            {"name": "Marker", "rect": {}}]})");
    // The loop records a text when it differs from the last one, over 60 frames or 1.2 s. The
    // marker is checked 2.0 s after the second call, while it flies, and again at 2.3 s, when it
    // has landed and is hidden.
    PlayLua(R"(
        local promote = root:GetComponent(XGUI.XFightPromote)
        local number = root:Find("Panel/Number"):GetComponent(XGUI.XMeshText)
        local marker, flash = root:Find("Marker"), root:Find("Panel/Flash").sceneObject
        local landed = {}
        promote:PromoteAnim(1234, function() landed[#landed + 1] = "first" end)
        assert(number.text == "" and not marker.sceneObject.activeSelf and flash.activeSelf)
        seconds(0.5)
        promote:PromoteAnim(-5, function() landed[#landed + 1] = "second" end)
        local texts = {}
        for _ = 1, 60 do
            coroutine.yield()
            if texts[#texts] ~= number.text then texts[#texts + 1] = number.text end
        end
        assert(texts[2] == "+0" and texts[#texts] == "+-5", table.concat(texts, " "))
        seconds(0.8)
        assert(marker.sceneObject.activeSelf and not flash.activeSelf, "the marker is on its way")
        seconds(0.3)
        assert(#landed == 1 and landed[1] == "second" and not marker.sceneObject.activeSelf)
        assert(near(marker.position.x, root:Find("Target").position.x)))");
}

// The object is hidden by 1.08 s, before the function has run. Stopping game time at that moment
// shows that the last delay uses real time. A new play under the stopped clock then stays at scale
// 0, because its steps use game time.
TEST_F(Promotions, APopWaitsForGameTimeButItsLastCallDoesNot) {
    Show(R"({"rect": {}, "components": {"XPointMagic": {}}})");
    PlayLua(R"(
        local magic, called = root:GetComponent(XGUI.XPointMagic), 0
        magic:PlayMagicAnim(function() called = called + 1 end)
        assert(root.localScale.x == 0)
        seconds(0.3)
        assert(near(root.localScale.x, 1))
        seconds(0.78)
        assert(not root.sceneObject.activeSelf and called == 0, "gone at 1.05 s")
        Engine.Time.timeScale = 0
        seconds(0.2)
        assert(called == 1, "the last call is real time")
        magic:PlayMagicAnim()
        seconds(1)
        assert(root.localScale.x == 0, "the scale steps wait for game time")
        Engine.Time.timeScale = 1)");
}

} // namespace
