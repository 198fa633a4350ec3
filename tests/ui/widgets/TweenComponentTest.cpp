#include "engine/ui/canvas/CanvasGroup.h"
#include "tests/support/InterfaceFixture.h"

using namespace Engine;
using namespace Testing;

namespace {

class TweenComponents : public InterfaceFixture {
public:
    TweenComponents() {
        RunLua(R"(function seconds(s) for _ = 1, math.floor(s * 50 + 0.5) do coroutine.yield() end end)");
    }
};

TEST_F(TweenComponents, AFadeCallsItsOneTimeCallbackOnce) {
    Show(R"({"components": {"XAlphaFade": {"alphaTween": [0, 1], "duration": 0.5, "delay": 0.2,
                                           "blocksRaycasts": true}}})");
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
    group->sceneObject()->SetActive(true);
    StepSeconds(0.4);
    EXPECT_EQ(group->alpha(), 1) << "enabling again restarted the wait";
    StepSeconds(0.4);
    EXPECT_EQ(group->alpha(), 0);
}

} // namespace
