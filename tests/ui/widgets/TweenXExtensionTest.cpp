/*
 * Calls tween helpers from Lua and checks the value they leave on a transform, a text or an
 * object's active state. The scripts usually wait a little longer than a tween lasts and then
 * compare; callback counters and the numbers returned by KillTweens show whether a tween ended,
 * was stopped or was not tied to the object.
 */
#include "tests/support/InterfaceFixture.h"

using namespace Engine;
using namespace Testing;

namespace {

class TweenExtensions : public InterfaceFixture {
public:
    TweenExtensions() {
        RunLua(R"(
            X = Host.TweenXExtension
            function seconds(s) for _ = 1, math.floor(s * 50 + 0.5) do coroutine.yield() end end
            function same(v, x, y, z) return near(v.x, x) and near(v.y, y) and near(v.z, z) end)");
    }
};

TEST_F(TweenExtensions, OneAxisTurnsKeepTheOtherTwoAngles) {
    Show(R"({"children": [{"name": "Child", "rotation": [0, 0, 45]}]})");
    // Root is unrotated for the first two turns, so world and local angles agree. In the last pair
    // root turns as well, and the child is compared by its local angles.
    PlayLua(R"(
        local child = root:Find("Child")
        child.eulerAngles = Engine.Vector3(10, 20, 30)
        local tween = X.TweenRotateZ(child, 90, 0.2)
        seconds(0.3)
        assert(same(child.eulerAngles, 10, 20, 90), tostring(child.eulerAngles))
        assert(not tween.isAlive)

        child.localEulerAngles = Engine.Vector3(10, 20, 30)
        X.TweenLocalRotateZ(child, 90, 0.2)
        seconds(0.3)
        assert(same(child.localEulerAngles, 10, 20, 90), tostring(child.localEulerAngles))
        X.TweenLocalRotateX(child, 40, 0.2):SetEase(Engine.Ease.Linear)
        X.TweenRotateY(root, 60, 0.2)
        seconds(0.3)
        assert(same(child.localEulerAngles, 40, 20, 90) and same(root.eulerAngles, 0, 60, 0)))");
}

TEST_F(TweenExtensions, CountsShowWholeNumbersAndEndWithTheirText) {
    Show(R"({"components": {"XMeshText": {"text": "start"}}, "children": [{"name": "Other",
             "components": {"XMeshText": {}}}]})");
    // The 5 s text tween is still running when the count begins, and a letter from it would fail
    // the pattern, so the count has to end it. Values are cut towards zero: -2.9 shows as -2. Of
    // two counts at once, the 1 s one writes last and leaves 10.
    PlayLua(R"(
        local label = root:GetComponent(XGUI.XMeshText)
        X.TweenText(label, "a longer text", 5)
        local seen, done = {}, 0
        X.TweenFloatText(label, 0, 100, 1, function() done = done + 1 end)
        for _ = 1, 60 do
            seen[#seen + 1] = label.text
            coroutine.yield()
        end
        assert(seen[1] == "0" and label.text == "100" and done == 1, seen[1])
        for _, text in ipairs(seen) do assert(not text:find("[.a-z]"), text) end

        X.TweenFloatText(label, -2.9, -2.9, 0.1)
        seconds(0.2)
        assert(label.text == "-2")

        -- A second count does not stop the first, which has no target.
        X.TweenFloatText(label, 0, 10, 1, function() done = done + 1 end)
        X.TweenFloatText(label, 50, 60, 0.1)
        seconds(1.1)
        assert(done == 2 and label.text == "10")

        local other = root:Find("Other"):GetComponent(XGUI.XMeshText)
        X.TweenFloatText(other, 0, 10, 0.5, function() done = done + 1 end)
        seconds(0.1)
        other.sceneObject:Destroy()
        seconds(0.6)
        assert(done == 2, "a count whose text has gone stops quietly"))");
}

TEST_F(TweenExtensions, SwitchesWaitAndKillsFindOnlyTheirOwnTarget) {
    Show(R"({"children": [{"name": "A"}, {"name": "B"}, {"name": "C"}]})");
    // The switches are due at 0.5 s and are looked at after 0.6 s. KillTweens returns how many
    // tweens it ended: it does not find the delayed switch, but it counts both tweens that were
    // given b as target and leaves none for the next call.
    PlayLua(R"(
        local a, b, c = root:Find("A").sceneObject, root:Find("B").sceneObject, root:Find("C").sceneObject
        a:TweenSetActive(false, 0.5)
        local killed = X.TweenSetActive(b, false, 0.5)
        c:TweenSetActive(false, 0.5)
        seconds(0.3)
        assert(a.activeSelf and a:KillTweens() == 0, "a switch has no target")
        killed:Kill()
        c:Destroy()
        seconds(0.3)
        assert(not a.activeSelf and b.activeSelf)

        Engine.Tweens.FloatValue(function() return 0 end, function() end, 1, 1):SetTarget(b)
        Engine.Tweens.FloatValue(function() return 0 end, function() end, 1, 1):SetTarget(b)
        assert(b:KillTweens(true) == 2 and b:KillTweens() == 0))");
}

} // namespace
