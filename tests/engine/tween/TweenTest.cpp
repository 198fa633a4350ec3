/*
 * Drives tweens and sequences in steps of a tenth of a second and checks the values they set and
 * the order of their callbacks. Most tests animate the fixture's value through To, while Note
 * appends a letter to a string that serves as the call log. Creating a tween changes nothing until
 * a Step. The later tests cover nesting in sequences, use from scripts, and the text reveal
 * function, which needs no clock.
 */
#include "engine/base/Error.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "tests/support/LuaFixture.h"

namespace Engine {
namespace {

/// A frame is a tenth of a second.
class TweenTest : public Testing::LuaFixture {
protected:
    TweenTest() { Time::set_steppedDelta(0.1); }

    // Linear, so expected values follow from elapsed time alone. The start is read through the
    // getter when the tween begins, not when it is created.
    Ref<Tween> To(float end, float duration) {
        return Tweens::FloatValue([this] { return value; }, [this](float v) { value = v; }, end, duration)
            ->SetEase(Ease::Linear);
    }
    Callback<void()> Note(char letter) {
        return [this, letter] { notes += letter; };
    }
    static Ref<Transform> NewTransform() { return SceneObject::Create("Target")->transform(); }

    float value = 0;
    std::string notes;
};

TEST(Ease, NumbersNameTheStandardCurves) {
    const struct {
        int ease;
        float time, progress;
    } cases[] = {{0, 0.5f, 0.75f},     {1, 0.3f, 0.3f},      {3, 0.5f, 0.7071f},    {6, 0.5f, 0.75f},
                 {10, 0.25f, 0.0625f}, {14, 0.5f, 0.03125f}, {18, 0.5f, 0.96875f},  {20, 0.6f, 0.2f},
                 {24, 0.15f, 1.3536f}, {26, 0.5f, -0.0877f}, {28, 0.25f, -0.0997f}, {30, 0.5f, 0.7656f},
                 {99, 0.5f, 0.75f}};
    // Results may leave the range 0 to 1, as with 24, 26 and 28. The unlisted number 99 gives the
    // same 0.75 as 0 does, so unknown values fall back and do not fail.
    for (const auto& [ease, time, progress] : cases)
        EXPECT_NEAR(EvaluateEase(Ease(ease), time), progress, 1e-3) << ease;
}

TEST_F(TweenTest, TakesItsStartAfterTheDelayAndEndsExactly) {
    const auto tween = To(0.7f, 0.4f)->SetDelay(0.25f)->OnUpdate(Note('u'))->OnComplete(Note('c'));
    Step(2);
    EXPECT_EQ(notes, "");
    // Changed during the delay to show when the start is taken. At 0.3 the tween is 0.05 into 0.4,
    // an eighth of the way from 8.7 to 0.7, which gives 7.7.
    value = 8.7f;
    Step();
    EXPECT_NEAR(value, 7.7f, 1e-4);
    Step(10);
    EXPECT_EQ(value, 0.7f);
    // Five updates, at 0.05, 0.15, 0.25, 0.35 and the end, then a single completion.
    EXPECT_EQ(notes, "uuuuuc");
    EXPECT_FALSE(tween->isAlive());
}

TEST_F(TweenTest, WithoutDurationItStillWaitsForTheFrame) {
    To(1, 0)->OnComplete(Note('c'));
    EXPECT_EQ(value, 0);
    Step();
    EXPECT_EQ(value, 1);
    EXPECT_EQ(notes, "c");
}

TEST_F(TweenTest, LoopsPausesAndFollowsItsClock) {
    const auto yoyo = To(4, 0.4f)->SetLoops(2, LoopType::Yoyo);
    Step(5);
    // At 0.5 the second leg is 0.1 into its way back from 4, a quarter of 0.4, hence 3.
    EXPECT_NEAR(value, 3, 1e-4);
    yoyo->Pause();
    Step(5);
    yoyo->Play();
    Time::set_timeScale(0);
    // The last argument makes the call ignore the time scale, so it fires while the tween stands
    // still.
    Tweens::DelayedCall(0.2f, Note('r'), true);
    Step(5);
    EXPECT_NEAR(value, 3, 1e-4);
    EXPECT_EQ(notes, "r");
    Time::set_timeScale(1);
    Step(3);
    EXPECT_EQ(value, 0);

    const auto endless = To(4, 0.4f)->SetLoops(-1)->SetEase(Curve::Linear(0, 0, 3, 2))->OnComplete(Note('!'));
    Step(41);
    // After 4.1 seconds the loop is a quarter through. The curve's time is stretched to the tween,
    // so it is read at 0.75 of 3, giving 0.5 and a value of 2; its end height of 2 is not scaled
    // to 1.
    EXPECT_NEAR(value, 2, 1e-3);
    // An endless tween has no end to complete to, so its completion callback stays silent.
    endless->Kill(true);
    EXPECT_EQ(notes, "r");
}

TEST_F(TweenTest, KillingByTargetSparesOthersAndWhatCompletionStarts) {
    const auto first = NewTransform(), second = NewTransform();
    TweenShortcuts::TweenLocalPositionX(*first, 5, 1)->OnComplete([first] {
        TweenShortcuts::TweenScale(*first, 2, 1);
    });
    TweenShortcuts::TweenLocalPositionY(*first, 6, 1)->SetDelay(9);
    TweenShortcuts::TweenLocalPositionX(*second, 5, 1);

    // Completing also finishes the tween still waiting out its delay, so y becomes 6. The scale
    // tween started by the callback is neither counted nor killed.
    EXPECT_EQ(Tweens::Kill(first, true), 2);
    EXPECT_EQ(first->localPosition(), Vector3(5, 6, 0));
    EXPECT_TRUE(Tweens::IsTweening(first));
    EXPECT_EQ(Tweens::KillAll(), 2);
    Step(2);
    EXPECT_EQ(second->localPosition(), Vector3::zero());
}

TEST_F(TweenTest, CanBeKilledFromItsOwnSetter) {
    for (const bool complete : {false, true}) {
        Ref<Tween> tween;
        notes.clear();
        const auto setter = [&](float v) {
            tween->Kill(complete);
            value = v;
        };
        tween = Tweens::Between(0, 10, 1, setter)->SetEase(Ease::Linear)->OnComplete(Note('c'));
        Step(3);
        // With completion, the final 10 has to arrive after the outer setter call returns;
        // otherwise that call would overwrite it with 1.
        EXPECT_NEAR(value, complete ? 10 : 1, 1e-4);
        EXPECT_EQ(notes, complete ? "c" : "");
    }
}

TEST_F(TweenTest, RunsOnInactiveObjectsAndEndsSilentlyWithItsTarget) {
    const auto transform = NewTransform();
    transform->sceneObject()->SetActive(false);
    const auto tween = TweenShortcuts::TweenPosition(*transform, {10, 0, 0}, 1)->OnComplete(Note('c'));
    const auto sequence = Tweens::Sequence()->AppendInterval(5)->Append(*TweenShortcuts::TweenScale(*transform, 2, 1));
    Step(5);
    // The default ease is already at three quarters by half time.
    EXPECT_NEAR(transform->position().x, 7.5f, 1e-3);
    transform->sceneObject()->DestroyImmediate();
    Step(9);
    EXPECT_EQ(notes, "");
    // The sequence is still in its opening interval, yet it ends as well, because a tween inside
    // it has lost its target.
    EXPECT_TRUE(Tweens::GetLive().empty());
}

TEST_F(TweenTest, AFailingSetterEndsOnlyItsOwnTween) {
    const auto failing = Tweens::Between(0, 1, 1, [](float) { Fail("broken setter"); });
    To(10, 1);
    Step(2);
    EXPECT_FALSE(failing->isAlive());
    EXPECT_NEAR(value, 2, 1e-4);
    EXPECT_TRUE(TakeError("broken setter"));
}

TEST_F(TweenTest, RotatesTheShortestWayOrAddsUp) {
    const auto dial = NewTransform(), model = NewTransform();
    dial->set_localEulerAngles({0, 0, 350});
    TweenShortcuts::TweenLocalRotation(*dial, {0, 0, 30}, 1)->SetEase(Ease::Linear);
    TweenShortcuts::TweenLocalRotation(*model, {0, 400, 0}, 1, RotateMode::Additive);
    Step(5);
    // From 350 to 30 the short way is 40 degrees forward, so halfway is 370, which reads as 10.
    EXPECT_NEAR(dial->localEulerAngles().z, 10, 0.01);
    TweenShortcuts::TweenLocalRotation(*model, {0, -10, 0}, 1, RotateMode::Additive);
    Step(10);
    // Two overlapping additive turns sum up to 400 - 10 = 390, which reads as 30; the full turn is
    // not cut short.
    EXPECT_NEAR(model->localEulerAngles().y, 30, 0.01);
}

TEST_F(TweenTest, ASequencePlaysInOrderEvenWithinOneFrame) {
    Tweens::Sequence()
        ->AppendCallback(Note('a'))
        ->Append(*To(8, 0.02f)->OnComplete(Note('b')))
        ->AppendInterval(0.03f)
        ->Append(*To(0, 0.2f))
        ->Join(*Tweens::DelayedCall(0.01f, Note('c')))
        ->AppendCallback(Note('d'))
        ->OnComplete(Note('e'));
    Step();
    // One step of 0.1 passes the first tween's end at 0.02, the interval's end at 0.05 and the
    // joined call at 0.06. The second tween is then 0.05 into 0.2, so 8 has dropped to 6.
    EXPECT_EQ(notes, "abc");
    EXPECT_NEAR(value, 6, 1e-3);
    Step(2);
    EXPECT_EQ(notes, "abcde");
    EXPECT_EQ(value, 0);
}

TEST_F(TweenTest, ASequenceLoopsBothWays) {
    Tweens::Sequence()->AppendCallback(Note('a'))->Append(*To(2, 0.2f))->Append(*To(10, 0.2f))->SetLoops(2);
    Step(5);
    // The second loop starts over from the original 0, not from 10, and is halfway to 2.
    EXPECT_NEAR(value, 1, 1e-3);
    Step(3);
    EXPECT_EQ(notes, "aa");

    value = 0;
    Tweens::Sequence()->Append(*To(2, 0.2f))->Append(*To(10, 0.2f))->SetLoops(2, LoopType::Yoyo);
    Step(5);
    // On the way back the last tween runs first, halfway from 10 to 2.
    EXPECT_NEAR(value, 6, 1e-3);
    Step(3);
    EXPECT_EQ(value, 0);
}

TEST_F(TweenTest, KillingATargetFromInsideEndsItsSequence) {
    const auto transform = NewTransform();
    const auto sequence = Tweens::Sequence();
    sequence->Append(
        *TweenShortcuts::TweenScale(*transform, 2, 0.05f)->OnComplete([transform] { Tweens::Kill(transform); }));
    sequence->AppendCallback(Note('!'))->AppendInterval(1);
    EXPECT_THROW(sequence->Append(*sequence), Error);
    Step(2);
    EXPECT_FALSE(sequence->isAlive());
    // The kill comes from the first child's completion, so the callback right after it in the same
    // step must not run.
    EXPECT_EQ(notes, "");
}

TEST_F(TweenTest, ScriptsUseTheShortcutsAsMethods) {
    PlayLua(R"(
        local Engine = Host.Engine
        local object = Engine.SceneObject("Panel")
        local image, group = object:AddComponent(Engine.Image), object:AddComponent(Engine.CanvasGroup)
        local transform, number, done = object.transform, 4, false
        Engine.Tweens.Sequence()
            :Append(transform:TweenAnchoredPosition(Engine.Vector2(30, 40), 0.2):SetEase(18))
            :Join(transform:TweenScale(2, 0.1))
            :Join(image:TweenAlpha(0.5, 0.1):SetEase(Engine.Curve.Linear(0, 0, 1, 1)))
            :Append(Engine.Tweens.FloatValue(function() return number end, function(v) number = v end, 9, 0.2))
            :OnComplete(function() done = true end)
        group:TweenAlpha(0, 100)
        repeat coroutine.yield() until done
        assert(transform.anchoredPosition.y == 40 and transform.localScale.z == 2 and image.color.a == 0.5)
        assert(number == 9 and group:KillTweens(true) == 1 and group.alpha == 0)
    )");
}

TEST(TextReveal, TypesOverTheOldTextAndKeepsTagsWhole) {
    // Progress counts characters, not bytes.
    EXPECT_EQ(RevealText("", "你好世界", 0.5f, true, U""), "你好");
    // Two characters are typed, and the length moves from 6 towards 4, so 5 are shown, the rest
    // from the old text at the same positions.
    EXPECT_EQ(RevealText("abcdef", "WXYZ", 0.5f, true, U""), "WXcde");
    // Tags take up no progress, and one left open is closed. In the next case tags are off, so
    // their characters count like others.
    EXPECT_EQ(RevealText("", "a<b>cde</b><sprite=1>", 0.5f, true, U""), "a<b>c</b>");
    EXPECT_EQ(RevealText("", "a<b>", 0.5f, false, U""), "a<");
    // Scrambling fills the untyped places of the new text in place of the old text.
    EXPECT_EQ(RevealText("old", "WXYZ", 0.25f, true, ScrambleAlphabet(ScrambleMode::Custom, "#")), "W###");
}

} // namespace
} // namespace Engine
