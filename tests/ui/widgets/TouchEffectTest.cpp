/*
 * Checks a full-screen area that plays a short spark where a finger or the mouse goes down. The
 * fixture supplies the spark prefab, shows the area and lets its loads finish; the tests then
 * queue raw input, step frames and count active children. Spent sparks stay as inactive children,
 * so the child count gives the size of the pool and the active count gives what is on screen.
 */
#include "engine/host/Device.h"
#include "engine/input/InputQueue.h"
#include "tests/support/InterfaceFixture.h"
#include "ui/images/XImageSequence.h"
#include "ui/widgets/XScreenTouchEffect.h"

#include <gmock/gmock.h>

using namespace Engine;
using namespace Testing;

namespace {

class TouchEffects : public InterfaceFixture {
public:
    Ref<Transform> ShowArea() {
        UseAssets({{"ui/GUI_SEQ_UI_PINGMUDIANJI.prefab",
                    R"({"rect": {"size": [64, 64]}, "components": {"XImageSequence": {"groupName": "spark"}}})"}});
        const Ref<Transform> area = Show(R"({"rect": "stretch", "components": {"XScreenTouchEffect": {}}})");
        FinishLoads();
        StepSeconds(0.2);
        return area;
    }

    /// The sparks that show now.
    static int Shown(const Ref<Transform>& area) {
        int count = 0;
        for (int i = 0; i < area->childCount(); ++i) count += area->GetChild(i)->sceneObject()->activeSelf();
        return count;
    }
};

TEST_F(TouchEffects, TwoFingersOfOneFrameStartTwoSparks) {
    const Ref<Transform> area = ShowArea();
    InputQueue::TouchDown(0, {100, 100});
    InputQueue::TouchDown(1, {300, 200});
    // A third finger of the same frame starts no spark: two is the limit that the count below
    // checks.
    InputQueue::TouchDown(2, {500, 300});
    Step();
    EXPECT_EQ(Shown(area), 2);
    const auto frames = area->GetChild(0)->GetComponent<XGUI::XImageSequence>();
    EXPECT_FALSE(frames->raycastTarget());
    EXPECT_EQ(frames->groupName, fmt::format("ScreenEff-{}", frames->instanceId()));
    EXPECT_NE(area->GetChild(0)->localPosition(), area->GetChild(1)->localPosition());

    StepSeconds(0.9);
    EXPECT_EQ(Shown(area), 0) << "a spark stays 0.8 s";
    for (int finger = 0; finger < 3; ++finger) InputQueue::TouchUp(finger);
    Step();
    TouchDown({200, 200});
    TouchUp();
    EXPECT_EQ(Shown(area), 1);
    EXPECT_EQ(area->childCount(), 2) << "sparks come from the pool";
}

TEST_F(TouchEffects, SparksStartAtMostEveryIntervalAndOnlyWhileEnabled) {
    Device::set_platform(DevicePlatform::Desktop);
    const Ref<Transform> area = ShowArea();
    const auto click = [](Vector2 at) {
        InputQueue::MouseMove(at);
        InputQueue::MouseDown(0);
    };
    click({100, 100});
    Step();
    EXPECT_EQ(Shown(area), 1);
    InputQueue::MouseUp(0);
    StepSeconds(0.08);
    // Four frames of 0.02 s and the frame that reads the click make 0.1 s, too soon for another
    // spark.
    click({120, 100});
    Step();
    EXPECT_EQ(Shown(area), 1) << "0.1 s after the first";
    InputQueue::MouseUp(0);
    StepSeconds(0.1);
    click({140, 100});
    Step();
    EXPECT_EQ(Shown(area), 2) << "0.2 s after the first";
    InputQueue::MouseUp(0);

    area->GetComponent<XGUI::XScreenTouchEffect>()->set_enabled(false);
    area->GetComponent<XGUI::XScreenTouchEffect>()->set_enabled(true);
    // Checked after the area is enabled again, so it also fails if enabling takes the spark prefab
    // a second time.
    EXPECT_THAT(OutstandingReferences(), testing::IsEmpty());
    StepSeconds(1);
    click({160, 100});
    Step();
    EXPECT_EQ(Shown(area), 0) << "after a disable no spark starts";
}

} // namespace
