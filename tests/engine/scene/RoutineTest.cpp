/*
 * Checks when routines and delayed calls resume, by writing "label@frame" entries into the journal
 * that the Witness hooks use too, so their relative order can be compared. MarkAfter turns a wait
 * of whatever kind into one entry, and Tick makes an entry in each frame until something stops it.
 * Routines belong to the component that starts them, here mostly host. The expected frames follow
 * from steps of 0.02 seconds.
 */
#include "engine/base/Error.h"
#include "tests/engine/scene/KernelTest.h"

namespace {

using namespace Engine;
using namespace Probes;

class Routines : public KernelTest {
protected:
    const Ref<Door> host = Make("host")->AddComponent<Door>();
};
using DelayedCalls = KernelTest;

void Mark(const std::string& label) {
    Witness::Write(label + "@" + std::to_string(Time::frameCount()));
}

// The parameters are taken by value because the routine outlives the call that creates it;
// references to temporaries would dangle after the first wait.
template <class Wait> Routine MarkAfter(std::string label, Wait wait) {
    co_await wait;
    Mark(label);
}

// The action runs before the entry is written, so an entry also proves that the routine ran on
// after its action.
Routine Tick(std::string label, std::function<void()> action = nullptr) {
    for (;;) {
        if (action) action();
        Mark(label);
        co_await NextFrame();
    }
}

struct Job : Counted {
    bool isDone() const { return done; }
    Routine Finish() {
        co_await NextFrame();
        done = true;
    }

    bool done = false;
};

TEST_F(Routines, RunToTheirFirstWaitAtOnceAndResumeInStartOrder) {
    const auto other = Make("other")->AddComponent<Door>();
    other->StartRoutine(Tick("a"));
    host->StartRoutine(Tick("b"));
    other->StartRoutine(Tick("c"));
    EXPECT_EQ(Journal(), "a@0 b@0 c@0");
    Step();
    EXPECT_EQ(Journal(), "a@1 b@1 c@1");
}

TEST_F(Routines, OneStartedInAnUpdateWaitsForTheNextFrame) {
    Watch("w")->actions["start"] = [&] { host->StartRoutine(MarkAfter("later", NextFrame())); };
    Step(2);
    // The routine starts in frame 1 and resumes in frame 2, after the updates and before the late
    // updates.
    EXPECT_EQ(Journal(), "w.start w.update w.late w.update later@2 w.late");
}

TEST_F(Routines, WaitForGameOrRealSeconds) {
    Time::set_timeScale(0.5f);
    host->StartRoutine(MarkAfter("game", Seconds(0.1f)));
    host->StartRoutine(MarkAfter("real", RealSeconds(0.1f)));
    host->StartRoutine(MarkAfter("none", Seconds(NAN)));
    Step(20);
    // At half speed a step adds 0.01 game seconds, so 0.1 takes ten frames, against five in real
    // time. A wait of NAN ends in the next frame instead of lasting forever.
    EXPECT_EQ(Journal(), "none@1 real@5 game@10");
}

TEST_F(Routines, TheEndOfTheFrameAskedForThereIsTheNextOne) {
    const auto twice = []() -> Routine {
        co_await MarkAfter("end", EndOfFrame());
        // This wait begins at the end of frame 1 and must not be satisfied by that same moment,
        // hence end@2.
        co_await MarkAfter("end", EndOfFrame());
    };
    Watch("w")->actions["start"] = [&] { host->StartRoutine(twice()); };
    Step(2);
    EXPECT_EQ(Journal(), "w.start w.update w.late end@1 w.update w.late end@2");
}

TEST_F(Routines, WhatIsDoneCausesNoWait) {
    const auto job = New<Job>();
    job->done = true;
    const RoutineHandle handle = host->StartRoutine(MarkAfter("outer", MarkAfter("inner", job)));
    host->StartRoutine(MarkAfter("handle", handle));
    // Nothing here has to wait, so both routines finish inside StartRoutine, in frame 0 and
    // without a step.
    EXPECT_EQ(Journal(), "inner@0 outer@0 handle@0");
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(Routines, WaitForOperationsConditionsAndOtherRoutines) {
    const auto job = New<Job>();
    // The runner is a parameter and not a capture: a parameter is kept in the coroutine's own
    // frame, while captures live in the lambda object, which may be gone at the next resumption.
    const auto waitForChild = [](Ref<Door> runner) -> Routine {
        co_await runner->StartRoutine(MarkAfter("child", Seconds(0.04f)));
        Mark("parent");
    };
    host->StartRoutine(waitForChild(host));
    host->StartRoutine(MarkAfter("job", job));
    host->StartRoutine(MarkAfter("until", Until([] { return Time::frameCount() == 3; })));
    const RoutineHandle endless = host->StartRoutine(MarkAfter("never", Seconds(1000)));
    host->StartRoutine(MarkAfter("stopped", endless));
    Step(4);
    job->done = true;
    endless.Stop();
    Step();
    // The child's 0.04 seconds take two steps, and its parent goes on in the same frame. The job
    // and the stop happen after frame 4, so their waiters notice in frame 5; being stopped ends a
    // wait just as finishing does.
    EXPECT_EQ(Journal(), "child@2 parent@2 until@3 job@5 stopped@5");
}

TEST_F(Routines, EndWithTheObjectButNotWithTheSwitch) {
    host->StartRoutine(Tick("a"));
    host->set_enabled(false);
    Step();
    EXPECT_EQ(Journal(), "a@0 a@1");
    host->sceneObject()->SetActive(false);
    // An inactive object accepts no new routine, and reactivating it doesn't revive the one it
    // had. Disabling only the component, as above, left that routine running.
    EXPECT_FALSE(host->StartRoutine(Tick("b")).IsRunning());
    host->sceneObject()->SetActive(true);
    Step();
    EXPECT_EQ(Journal(), "");
}

TEST_F(Routines, StopByHandleAndByName) {
    const RoutineHandle handle = host->StartRoutine(Tick("a"));
    host->StartRoutine(Tick("b"), "Blink");
    host->StartRoutine(Tick("c"), "Blink");
    host->StartRoutine(Tick("d"));
    Journal();
    host->StopRoutine(handle);
    // Two routines share this name and both have to stop, leaving only d.
    host->StopRoutine("Blink");
    Step();
    EXPECT_EQ(Journal(), "d@1");
}

TEST_F(Routines, OneThatEndsItselfRunsOnToItsNextWait) {
    const std::function<void()> ways[] = {[&] { host->StopAllRoutines(); },
                                          [&] { host->sceneObject()->DestroyImmediate(); }};
    for (const auto& end : ways) {
        const int start = Time::frameCount();
        // Does nothing in the starting frame, so that the end comes from within a resumed routine.
        const auto endLater = [&] { Time::frameCount() > start ? end() : void(); };
        host->StartRoutine(MarkAfter("outer", Tick("inner", endLater)));
        Step(3);
        // In the second frame the inner routine ends its own host and still writes its entry, but
        // gets no further than its next wait; "outer" is never written. Destroying the host has to
        // be the last of the ways, since nothing can be started on it afterwards.
        EXPECT_EQ(Journal(), fmt::format("inner@{} inner@{}", start, start + 1));
    }
}

TEST_F(Routines, AFailureEndsOnlyThatRoutineAndThoseItIsPartOf) {
    const auto failing = []() -> Routine {
        co_await NextFrame();
        Fail("no luck");
    };
    const auto catching = [](Routine inner) -> Routine {
        try {
            co_await inner;
        } catch (const Error&) {
            Mark("caught");
        }
    };
    const RoutineHandle failed = host->StartRoutine(MarkAfter("outer", failing()), "Gamble");
    host->StartRoutine(MarkAfter("waiter", failed));
    host->StartRoutine(catching(failing()));
    Step(2);
    // The outer routine fails along with the one it contains and leaves no entry. The waiter
    // merely waits on a handle, so it goes on, and the caught failure isn't reported.
    EXPECT_EQ(Journal(), "waiter@1 caught@1");
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{"Door.Gamble on 'host': no luck"});
}

TEST_F(Routines, AMemberRoutineHoldsItsObjectUntilItEnds) {
    Ref<Job> job = New<Job>();
    const WeakRef<Job> watcher = job;
    const Routine routine = job->Finish();
    job = nullptr;
    const RoutineHandle handle = host->StartRoutine(routine);
    // A routine can be started only once, even through another copy of the handle to it.
    EXPECT_THROW(host->StartRoutine(routine), Error);
    EXPECT_TRUE(watcher);
    Step();
    // The job is let go when the routine ends, although the local routine variable still exists.
    EXPECT_FALSE(watcher);
}

TEST_F(DelayedCalls, FireInTheOrderDueEvenWhileInactive) {
    const auto a = Watch("a");
    a->CallAfter(0.055f, [] { Mark("second"); });
    a->CallAfter(0.045f, [] { Mark("first"); });
    a->CallAfter(0.2f, [] { Mark("never"); });
    a->sceneObject()->SetActive(false);
    Step(5);
    a->DestroyImmediate();
    Step(10);
    // Both calls fall due within the third step, at 0.06 seconds, and run by due time, not in the
    // order they were requested. The call at 0.2 seconds would need ten frames, but its owner goes
    // after five.
    EXPECT_EQ(Journal(), "a.disable first@3 second@3 a.destroy");
}

TEST_F(DelayedCalls, RepeatUntilCancelledAlsoFromInside) {
    const auto a = Watch("a");
    a->set_enabled(false);
    std::vector<int> frames;
    a->actions["beat"] = [&] {
        frames.push_back(Time::frameCount());
        // Cancels the repetition from inside the very call that is running. The first call comes
        // after 0.02 seconds, in frame 1, and then every five frames.
        if (frames.size() == 3) a->CancelCall(&Witness::Beat);
    };
    a->CallRepeating(0.02f, 0.1f, &Witness::Beat);
    // Still pending after 30 steps, or 0.6 seconds, so cancelling Beat is shown to leave other
    // calls alone.
    a->CallAfter(10, [] {});
    EXPECT_TRUE(a->IsCallPending(&Witness::Beat));
    Step(30);
    EXPECT_EQ(frames, (std::vector{1, 6, 11}));
    EXPECT_FALSE(a->IsCallPending(&Witness::Beat));
    EXPECT_TRUE(a->hasPendingCalls());
}

} // namespace
