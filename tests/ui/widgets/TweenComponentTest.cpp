/*
 * Runs tweening widgets from Lua scripts and checks opacity, position, size, scale and rotation at
 * chosen times. Each test shows a small hierarchy written as JSON, then a script running as a
 * coroutine plays the widget and waits frame by frame between asserts. The times fall inside a
 * delay, partway through a pass or after the end, so a change to a delay or duration also changes
 * what the asserts see.
 */
#include "engine/ui/canvas/CanvasGroup.h"
#include "tests/support/InterfaceFixture.h"

using namespace Engine;
using namespace Testing;

namespace {

class TweenComponents : public InterfaceFixture {
public:
    TweenComponents() {
        // Yields once a frame at 50 frames a second, so it must be called inside a coroutine.
        // Adding 0.5 before the floor rounds to the nearest frame, since a product such as 0.18 *
        // 50 may come out just under 9.
        RunLua(R"(function seconds(s) for _ = 1, math.floor(s * 50 + 0.5) do coroutine.yield() end end)");
    }
};

TEST_F(TweenComponents, AFadeCallsItsOneTimeCallbackOnce) {
    Show(R"({"components": {"XAlphaFade": {"alphaTween": [0, 1], "duration": 0.5, "delay": 0.2,
                                           "blocksRaycasts": true}}})");
    // Delay and duration end at 0.7 s, so 0.18, 0.48 and 0.78 s lie in the wait, in the fade and
    // after it. Play sets the start opacity before the delay. Later, two loops of 0.5 s put 0.75 s
    // in the second pass, which runs from 1 back towards 0.
    PlayLua(R"(
        local fade, group = root:GetComponent(XGUI.XAlphaFade), root:GetComponent(Engine.CanvasGroup)
        assert(group.alpha == 1 and group.blocksRaycasts and not group.interactable)
        local calls = 0
        fade.onCompleteOnceCall = function() calls = calls + 1 end
        fade:Play()
        assert(group.alpha == 0)
        seconds(0.18)
        assert(group.alpha == 0, "the delay is waited")
        seconds(0.3)
        assert(group.alpha > 0 and group.alpha < 1)
        seconds(0.3)
        assert(group.alpha == 1 and calls == 1)
        fade:Play()
        seconds(0.8)
        assert(group.alpha == 1 and calls == 1, "the callback was cleared")

        fade.loopTimes, fade.delay = 2, 0
        fade:Play()
        seconds(0.75)
        assert(group.alpha > 0.5 and group.alpha < 1, "on its way back")
        fade.enabled = false
        local kept = group.alpha
        seconds(0.5)
        assert(group.alpha == kept, "a disabled fade leaves the opacity where it was"))");
}

TEST_F(TweenComponents, AFadeThatPlaysByItselfWaitsForItsDelay) {
    Show(R"({"components": {"XAlphaFade": {"alphaTween": [1, 0], "duration": 0.2, "delay": 0.5,
                                           "playAutomatically": true}}})");
    StepSeconds(0.4);
    const auto group = canvas()->GetComponentInChildren<CanvasGroup>();
    EXPECT_EQ(group->alpha(), 1);
    group->sceneObject()->SetActive(false);
    // Without a restart the fade would be over by 0.8 s, as wait and fade take 0.7 s together.
    // Restarted, it still waits 0.4 s later and has ended after another 0.4 s.
    group->sceneObject()->SetActive(true);
    StepSeconds(0.4);
    EXPECT_EQ(group->alpha(), 1) << "enabling again restarted the wait";
    StepSeconds(0.4);
    EXPECT_EQ(group->alpha(), 0);
}

TEST_F(TweenComponents, AStoppedMoveStillRunsWhenItsDelayEnds) {
    // The mover begins at (7, 7), away from both markers, so x = 0 right after Play proves that it
    // was put on the start marker before the delay.
    Show(R"({"children": [
        {"name": "Start", "rect": {"position": [0, 0]}}, {"name": "End", "rect": {"position": [100, 50]}},
        {"name": "Mover", "rect": {"position": [7, 7]}, "components": {"XSimpleMove": {
            "startPos": "../Start", "endPos": "../End", "duration": 0.5, "delay": 0.5, "m_ease": "Linear"}}}]})");
    // Stop during the delay jumps to the end marker but leaves the pending move alive, so the
    // callback still comes once. A looped pass covers 100 units in 0.5 s: at 0.6 s a restart
    // stands at 20 and a yoyo at 80.
    PlayLua(R"(
        local mover = root:Find("Mover")
        local move, done = mover:GetComponent(XGUI.XSimpleMove), 0
        move:Play(function() done = done + 1 end)
        assert(mover.anchoredPosition.x == 0)
        seconds(0.2)
        move:Stop()
        assert(mover.anchoredPosition.x == 100 and mover.anchoredPosition.y == 50)
        seconds(1)
        assert(done == 1 and mover.anchoredPosition.x == 100)

        move.delay, move.isLoop, move.loopTimes, move.LoopType = 0, true, -1, Engine.LoopType.Restart
        move:Play()
        seconds(0.6)
        assert(near(mover.anchoredPosition.x, 20), "a restart begins again at the start marker")
        move.LoopType = Engine.LoopType.Yoyo
        move:Play()
        seconds(0.6)
        assert(near(mover.anchoredPosition.x, 80), "a yoyo goes back")
        mover.sceneObject:SetActive(false)
        assert(mover.anchoredPosition.x == 100, "a disabled move is at its end"))");
}

TEST_F(TweenComponents, PopsSizesAndSlidesEndWhereTheyAreTold) {
    Show(R"({"children": [
        {"name": "Pop", "rect": {}, "components": {"XScaleTween": {"duration": 0.2, "delay": 0.1, "m_ease": "Linear"}}},
        {"name": "Size", "rect": {"position": [3, 4]}, "components": {"XSizeDataTween": {"duration": 0.4}}},
        {"name": "Rock", "rect": {}, "components": {"XEffectTween": {"endVect": [5, 0, 30], "duration": 0.2}}},
        {"name": "Slide", "components": {"SlideTween": {"MoveTarget": ".", "forwardPoint": [0, 40, 0],
                                                        "backPoint": [0, -40, 0]}}}]})");
    // The pop grows from 0.8 to 1 in 0.2 s after a 0.1 s delay, so 0.2 s after Play it is halfway,
    // near 0.9. The same endVect [5, 0, 30] is read as angles first, ending at z = 30, and then as
    // a translation, ending at x = 5.
    PlayLua(R"(
        local pop, size, slide = root:Find("Pop"), root:Find("Size"), root:Find("Slide")
        assert(size.sizeDelta.x ~= 0 and size.sizeDelta.x ~= 740, "it grows by itself")
        local scale = pop:GetComponent(XGUI.XScaleTween)
        scale:Play()
        assert(near(pop.localScale.x, 0.8))
        seconds(0.2)
        assert(pop.localScale.x > 0.85 and pop.localScale.x < 0.95, tostring(pop.localScale))
        seconds(0.2)
        assert(near(pop.localScale.x, 1))
        pop.sizeDelta = Engine.Vector2(100, 50)
        scale:SetPivot(200, 100)
        assert(near(pop.pivot.x, 0.5) and near(pop.pivot.y, 0.5))

        size:GetComponent(XGUI.XSizeDataTween):Stop()
        seconds(0.5)
        assert(size.sizeDelta.x == 740 and size.sizeDelta.y == 416 and size.anchoredPosition.x == 3)

        local rock, rocked = root:Find("Rock"), 0
        local effect = rock:GetComponent(XGUI.XEffectTween)
        effect:Play(function() rocked = rocked + 1 end)
        seconds(0.3)
        assert(near(rock.localEulerAngles.z, 30) and rocked == 1)
        effect.effectType = XGUI.XEffectTween.EffectType.translate
        effect:Play()
        effect:Stop()
        assert(rock.anchoredPosition.x == 5 and rock.anchoredPosition.y == 0)

        local tween = slide:GetComponent(Host.SlideTween)
        tween:Play(true, 0.2)
        seconds(0.3)
        assert(slide.localPosition.y == 40)
        tween:PlayOpposite()
        seconds(0.4)
        assert(slide.localPosition.y == -40))");
}

TEST_F(TweenComponents, LoopsPauseWithTheirObjectAndBreathsTurnAtTheirEnds) {
    Show(R"({"children": [
        {"name": "Nudge", "position": [10, 0, 0], "components": {"AnimLoop": {"time": 1}}},
        {"name": "Breath", "components": {"XAlphaBreath": {"alphaTween": [0.3, 1], "speed": 2}}}]})");
    // The breath starts at its upper end and takes 2 s to reach the other. The nudge covers 6
    // units in 1 s, and time spent disabled does not count. InitAnim takes the present position as
    // the new start, hence from - 6 a second later.
    PlayLua(R"(
        local nudge, breath = root:Find("Nudge"), root:Find("Breath"):GetComponent(Engine.CanvasGroup)
        local loop = nudge:GetComponent(Host.AnimLoop)
        assert(loop.AnimGo == nudge, tostring(loop.AnimGo))
        assert(loop.AnimImage == nil, tostring(loop.AnimImage))
        assert(breath.alpha > 0.98 and breath.ignoreParentGroups and not breath.blocksRaycasts)
        seconds(1.98)
        local low = breath.alpha
        seconds(2)
        assert(low < 0.32 and breath.alpha > 0.98, low .. " " .. breath.alpha)

        seconds(0.5)
        local paused = nudge.localPosition.x
        assert(paused < 10 and paused > 4)
        loop.enabled = false
        seconds(0.5)
        assert(nudge.localPosition.x == paused)
        loop.enabled = true
        seconds(0.7)
        assert(near(nudge.localPosition.x, 4) or nudge.localPosition.x > 4, "it goes on from where it paused")
        loop:InitAnim()
        local from = nudge.localPosition.x
        seconds(1.02)
        assert(near(nudge.localPosition.x, from - 6), "a new loop starts from the present pose"))");
}

TEST_F(TweenComponents, AFlickerSwingsAndThenRestsUpright) {
    Show(R"({"components": {"XFlickerTween": {}}})");
    // Angles over 180 are made negative, so 350 becomes -10 and counts as swung, while 359.5
    // becomes -0.5 and counts as rested.
    PlayLua(R"(
        local swung, rested = 0, 0
        for _ = 1, 100 do
            coroutine.yield()
            local z = root.eulerAngles.z
            if z > 180 then z = z - 360 end
            if math.abs(z) > 1 then swung = swung + 1 else rested = rested + 1 end
        end
        assert(swung > 35 and rested > 35, swung .. " " .. rested))");
}

} // namespace
