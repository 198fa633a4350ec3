/*
 * Checks the order of component hooks, destruction, scene loading and the frame clocks. Most tests
 * build objects with Make or Watch, run frames with Step and compare the journal with the exact
 * sequence of hooks they expect. Others count live engine objects before and after many rounds,
 * which finds objects that keep each other alive. Restart shuts the engine down and begins anew,
 * and the last test follows that by stage.
 */
#include "engine/base/DateTime.h"
#include "engine/base/Error.h"
#include "tests/engine/scene/KernelTest.h"

#include <random>
#include <thread>

namespace {

using namespace Engine;
using namespace Probes;

using Hooks = KernelTest;
using Destruction = KernelTest;
using Frames = KernelTest;
using SceneLoading = KernelTest;

TEST_F(Hooks, CreateAndEnableRunInsideTheCallAndUpdatesPrecedeLateHooks) {
    Make("a")->AddComponent<Witness>();
    EXPECT_EQ(Journal(), "a.create a.enable");
    // Watch empties the journal after making b, so the next check sees the hooks of the frame and
    // not b's creation.
    Watch("b");
    Step();
    EXPECT_EQ(Journal(), "a.start b.start a.update b.update a.late b.late");
    Step();
    EXPECT_EQ(Journal(), "a.update b.update a.late b.late");
}

TEST_F(Hooks, WaitForTheFirstActivationAndNeverRunWithoutOne) {
    const auto parent = Make("parent");
    parent->SetActive(false);
    Make("shown", parent)->AddComponent<Witness>();
    const auto never = Make("never", parent);
    never->AddComponent<Witness>();
    never->SetActive(false);
    Make("off", parent)->AddComponent<Witness>()->set_enabled(false);
    Step();
    EXPECT_EQ(Journal(), "");

    parent->SetActive(true);
    EXPECT_EQ(Journal(), "shown.create shown.enable off.create");
    parent->DestroyImmediate();
    // A component that was created but not enabled gets a destroy without a disable, and one that
    // was not created gets neither.
    EXPECT_EQ(Journal(), "shown.disable shown.destroy off.destroy");
}

TEST_F(Hooks, StartRunsOnceHoweverTheComponentIsSwitched) {
    const auto a = Watch("a");
    a->set_enabled(false);
    Step();
    EXPECT_EQ(Journal(), "a.disable");
    // The start was still owed, as the component was disabled before its first frame. Hiding and
    // showing the object later brings an enable but no second start.
    a->set_enabled(true);
    Step();
    EXPECT_EQ(Journal(), "a.enable a.start a.update a.late");
    a->sceneObject()->SetActive(false);
    a->sceneObject()->SetActive(true);
    Step();
    EXPECT_EQ(Journal(), "a.disable a.enable a.update a.late");
}

TEST_F(Hooks, WhatAnUpdateMakesIsStartedBeforeItIsDrawn) {
    const auto a = Watch("a");
    a->actions["update"] = [] { Make("b")->AddComponent<Witness>(); };
    Step();
    // The new component has missed the updates of this frame but is started in time for the late
    // hooks.
    EXPECT_EQ(Journal(), "a.start a.update b.create b.enable b.start a.late b.late");
}

TEST_F(Hooks, AComponentThatHidesItsObjectWhenCreatedIsNeverEnabled) {
    const auto object = Make("a");
    object->SetActive(false);
    // The hook hides the object before its enable and before the child's turn, so neither an
    // enable nor the child's create follows.
    object->AddComponent<Witness>()->actions["create"] = [&] { object->SetActive(false); };
    Make("child", object)->AddComponent<Witness>();
    object->SetActive(true);
    EXPECT_EQ(Journal(), "a.create");
}

TEST_F(Hooks, AFailureIsLoggedAndTheFrameGoesOn) {
    Watch("a")->actions["update"] = [] { Fail("out of cheese"); };
    Watch("b");
    Step();
    EXPECT_EQ(Journal(), "a.start b.start a.update b.update a.late b.late");
    EXPECT_TRUE(TakeError("Witness.OnUpdate on 'a': out of cheese"));
}

TEST_F(Hooks, PauseReachesDisabledComponentsButNotInactiveObjects) {
    Watch("disabled")->set_enabled(false);
    Watch("inactive")->sceneObject()->SetActive(false);
    Watch("gone")->DestroyImmediate();
    Journal();
    Frame::NotifyPause(true);
    EXPECT_EQ(Journal(), "disabled.pause");
}

TEST_F(Destruction, WaitsForTheEndOfTheFrameAndSparesChildrenThatLeft) {
    const auto parent = Watch("parent");
    const auto child = Watch("child", parent);
    const auto leaver = Make("leaver", parent);
    Step();
    // Runs while the parent is already being destroyed, and shows that the hierarchy can still be
    // read then. Child 0 is the child itself, since the leaver has moved out.
    child->actions["destroy"] = [&] { Witness::Write(parent->transform()->GetChild(0)->name()); };
    parent->sceneObject()->Destroy();
    // A second request changes nothing: each hook appears once in the journal below.
    parent->sceneObject()->Destroy();
    leaver->transform()->SetParent(nullptr);
    Journal();

    Step();
    EXPECT_EQ(Journal(), "parent.update child.update parent.late child.late "
                         "parent.disable child.disable parent.destroy child.destroy child");
    EXPECT_FALSE(parent);
    EXPECT_FALSE(child);
    EXPECT_TRUE(leaver);
}

TEST_F(Destruction, LeavesTheNameAndFieldsButNoEngineOperations) {
    const auto a = Watch("a");
    const auto transform = a->transform();
    const int id = a->instanceId();
    EXPECT_NE(id, transform->instanceId());
    a->number = 7;
    transform->position();
    a->sceneObject()->DestroyImmediate();

    EXPECT_EQ(a->name(), "a");
    EXPECT_EQ(a->number, 7);
    EXPECT_EQ(a->instanceId(), id);
    EXPECT_THROW(a->transform(), Error);
    EXPECT_THROW(transform->position(), Error);
    EXPECT_THROW(transform->set_localScale({}), Error);
    EXPECT_THROW(Make("b")->transform()->SetParent(transform), Error);
    // This is another rule: c is alive, but a transform can't be destroyed apart from its object.
    EXPECT_THROW(Make("c")->transform()->Destroy(), Error);
}

TEST_F(Destruction, IsDelayedByGameTime) {
    const auto object = Make("a");
    Time::set_timeScale(0.5f);
    object->Destroy(1);
    // A step is 0.02 seconds, which half speed turns into 0.01 of game time, so 99 steps reach
    // 0.99 and the next one reaches the delay of 1.
    Step(99);
    EXPECT_TRUE(object);
    Step();
    EXPECT_FALSE(object);
}

TEST_F(Destruction, GetOrAddPassesOverADoomedComponent) {
    const auto old = Watch("a");
    const auto object = old->sceneObject();
    EXPECT_EQ(object->GetOrAddComponent<Witness>(), old);
    old->Destroy();
    // The old component is still there until the frame ends, but it is already doomed, so the
    // search must pass over it and add another.
    const auto fresh = object->GetOrAddComponent("Witness");
    EXPECT_NE(fresh, old);
    Step();
    EXPECT_FALSE(old);
    EXPECT_EQ(object->GetComponent<Witness>(), fresh);
}

TEST_F(Destruction, ADestroyHookCanSaveAChild) {
    const auto parent = Watch("parent");
    const auto child = Watch("child", parent);
    const auto grandchild = Watch("grandchild", child);
    parent->actions["destroy"] = [&] { child->transform()->SetParent(nullptr); };
    parent->sceneObject()->DestroyImmediate();
    // Everything is disabled before the first destroy hook runs. The rescued child therefore has
    // to be enabled again, together with what is below it.
    EXPECT_EQ(Journal(),
              "parent.disable child.disable grandchild.disable parent.destroy child.enable grandchild.enable");
    EXPECT_TRUE(grandchild);
}

TEST_F(Destruction, ReleasesAnAssetOnce) {
    const auto paint = New<Paint>();
    paint->onRelease = [] { Witness::Write("released"); };
    paint->Destroy();
    paint->DestroyImmediate();
    // Lets a frame end, when the earlier Destroy would release the asset a second time if it were
    // still pending.
    Step();
    EXPECT_EQ(Journal(), "released");
    EXPECT_FALSE(paint->onRelease);
}

TEST_F(Destruction, EndsCycles) {
    // Ties two objects together through fields, callbacks, a slot and a repeating call, so that
    // references alone would keep both alive. Destroying the root must undo these ties.
    const auto round = [&] {
        const auto root = Make("root")->AddComponent<Linker>();
        const auto child = Make("child", root)->AddComponent<Linker>();
        root->inside = child->sceneObject();
        child->inside = root->sceneObject();
        root->usable = child->AddComponent<Door>();
        root->onChange.Add(child, &Linker::Touch);
        child->onChange.Add(root, &Linker::Touch);
        child->slots.push_back({1, root->transform(), {root, &Linker::Touch}});
        child->CallRepeating(0, 1, &Linker::Touch);
        root->sceneObject()->Destroy();
        Step();
    };
    // One round before the count puts what first use creates into both numbers; after that a
    // single object left per round would add 10,000.
    round();
    const int64_t before = Counted::LiveCount();
    for (int i = 0; i < 10'000; ++i) round();
    EXPECT_EQ(Counted::LiveCount(), before);
}

/// Fails the test on any hook that comes out of turn, and does something drastic in some of them.
class Vandal : public Behaviour {
public:
    static inline std::function<void()> s_Mischief;
    // Rises in OnCreate and falls in OnDestroy, so zero means that each created component was also
    // told of its end.
    static inline int s_Unfinished = 0;

private:
    enum class State { New, Off, On, Gone };

    void Pass(State from, State to) {
        // The state changes before the mischief, which may set off further hooks on this same
        // component; those must find the new state.
        EXPECT_EQ(std::exchange(m_State, to), from);
        if (s_Mischief) s_Mischief();
    }
    // Has no end of its own: it runs until the engine drops it, and must not be resumed while its
    // object is inactive.
    Routine Linger() {
        for (;;) {
            co_await NextFrame();
            EXPECT_TRUE(sceneObject()->activeInHierarchy());
            if (s_Mischief) s_Mischief();
        }
    }

    void OnCreate() override {
        // Counted before Pass, since the mischief there may destroy this component at once.
        ++s_Unfinished;
        StartRoutine(Linger());
        Pass(State::New, State::Off);
    }
    void OnEnable() override { Pass(State::Off, State::On); }
    void OnStart() override { Pass(State::On, State::On); }
    void OnUpdate() override { Pass(State::On, State::On); }
    void OnDisable() override { Pass(State::On, State::Off); }
    void OnDestroy() override {
        --s_Unfinished;
        Pass(State::Off, State::Gone);
    }
    // A change of parent or children may come in any state, so these two hooks leave it as it is.
    void OnChildrenChanged() override { Pass(m_State, m_State); }
    void OnParentChanged() override { Pass(m_State, m_State); }

    State m_State = State::New;
};

TEST_F(Destruction, HooksStayInTurnWhateverTheyDoToTheScene) {
    const int64_t before = Counted::LiveCount();
    // The fixed seed makes a run repeat the same choices.
    std::mt19937 random(1);
    std::vector<Ref<SceneObject>> objects(12);
    int budget = 0;
    const auto any = [&]() -> Ref<SceneObject>& { return objects[random() % objects.size()]; };
    Vandal::s_Mischief = [&] {
        // Deeds set off hooks that do further deeds, so the budget is what bounds the recursion.
        // It is refilled with 40 for each frame.
        if (budget <= 0 || random() % 3 == 0) return;
        --budget;
        // Copies rather than references into the list, because hooks inside a deed may overwrite
        // its slots.
        const Ref<SceneObject> object = any(), other = any();
        if (!object) return void((any() = Make("o"))->AddComponent<Vandal>());
        const Ref<Vandal> vandal = object->GetComponent<Vandal>();
        switch (random() % 14) {
        case 0: return object->DestroyImmediate();
        case 1: return object->Destroy();
        case 2: return vandal ? vandal->DestroyImmediate() : void();
        case 3: return vandal ? vandal->set_enabled(!vandal->enabled()) : void();
        case 4: return vandal ? vandal->StopAllRoutines() : void();
        case 5: return object->SetActive(false);
        case 6: return object->SetActive(true);
        case 7: return void(object->AddComponent<Vandal>());
        case 8: return object->transform()->SetParent(nullptr);
        // Copies an object into itself just when it has no children; copying whole branches this
        // way would double them each time.
        case 9: return object->transform()->childCount() ? void() : void(object->Instantiate(object->transform()));
        case 10: return random() % 4 ? object->KeepAcrossScenes() : Scenes::Unload(Scenes::active());
        default:
            // Joining an object to its own descendant would make a loop, so such pairs are
            // skipped.
            if (other && !other->transform()->IsChildOf(object->transform()))
                object->transform()->SetParent(other->transform());
        }
    };
    for (int frame = 0; frame < 3000; ++frame) {
        budget = 40;
        for (int i = 0; i < 8; ++i) Vandal::s_Mischief();
        Step();
        if (frame % 50 == 49) Restart();
    }
    // The last restart has to clear up without new deeds, and the function refers to locals of
    // this test. The list goes too, since its references would keep objects in the count.
    Vandal::s_Mischief = nullptr;
    objects.clear();
    Restart();
    EXPECT_EQ(Vandal::s_Unfinished, 0);
    EXPECT_EQ(Counted::LiveCount(), before);
}

TEST_F(SceneLoading, ASingleLoadReplacesAllButTheSurvivors) {
    const auto doomed = Watch("doomed");
    const auto kept = Make("kept");
    kept->KeepAcrossScenes();
    const auto keptChild = Make("child", kept);
    const auto first = SceneObject::CreateTemplate("first"), second = SceneObject::CreateTemplate("second");
    // Finding the second object from the first one's create hook shows that the whole scene is in
    // place before any of its hooks run.
    first->AddComponent<Witness>()->actions["create"] = [] { Witness::Write(SceneObject::Find("second")->name()); };
    Scenes::onUnloaded = [](Ref<Scene> scene) { Witness::Write("-" + scene->name()); };
    Scenes::onLoaded = [](Ref<Scene> scene, SceneLoadMode) { Witness::Write("+" + scene->name()); };

    const auto town = Scenes::Open("Town", {first, second}, SceneLoadMode::Single);
    EXPECT_EQ(Journal(), "doomed.disable doomed.destroy -Start first.create second first.enable +Town");
    EXPECT_TRUE(keptChild->survivesSceneLoads());
    EXPECT_EQ(Make("new")->scene(), town);
    EXPECT_EQ(Scenes::GetLoaded(), std::vector{town});
}

TEST_F(SceneLoading, AnObjectSharesTheFateOfItsRoot) {
    const auto start = Scenes::active();
    const auto root = SceneObject::CreateTemplate("root");
    const auto cave = Scenes::Open("Cave", {root}, SceneLoadMode::Additive);
    EXPECT_EQ(Scenes::active(), start);
    const auto visitor = Make("visitor");
    visitor->KeepAcrossScenes();
    // The visitor was marked to survive, but below a root of Cave it is no longer a root, and the
    // mark stops counting.
    visitor->transform()->SetParent(root->transform());

    Scenes::set_active(cave);
    Scenes::Unload(cave);
    EXPECT_FALSE(visitor);
    // The unloaded scene was the active one, so the role passes back to the scene that is still
    // loaded.
    EXPECT_EQ(Scenes::active(), start);
    EXPECT_THROW(Scenes::set_active(cave), Error);
    EXPECT_THROW(cave->Adopt(Make("late")), Error);
}

TEST_F(Frames, SteppedClocksAdvanceTogether) {
    struct Counter : Behaviour {
        void OnFixedUpdate() override { ++steps; }
        int steps = 0;
    };
    const auto counter = Make("a")->AddComponent<Counter>();
    Step();
    const DateTime date = DateTime::utcNow();
    Time::set_steppedDelta(0.5);
    Time::set_timeScale(0.1f);
    Step(70);
    // One step of 0.02 and 70 of 0.5 make 35.02 seconds. Game time gets a tenth of the later part:
    // 0.02 + 3.5 = 3.52.
    EXPECT_NEAR(Time::realtimeSinceStartup(), 35.02, 1e-4);
    EXPECT_NEAR(Time::unscaledTime(), 35.02, 1e-4);
    EXPECT_NEAR(Time::time(), 3.52, 1e-4);
    EXPECT_NEAR(DateTime::utcNow().SecondsSince(date), 35, 1e-3);
    EXPECT_EQ(counter->steps, 175);

    Time::set_timeScale(0);
    // A new scale takes effect with the next frame, so this one still shows 0.5 * 0.1.
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    Step();
    EXPECT_EQ(Time::deltaTime(), 0);
    EXPECT_EQ(Time::unscaledDeltaTime(), 0.5f);
    EXPECT_THROW(Time::set_timeScale(NAN), Error);
}

TEST_F(Frames, PostedWorkRunsOnTheMainThread) {
    bool ranOnMainThread = false;
    // The thread is joined before the flag it refers to goes away, as it is declared later. The
    // flag stays false if the work runs on another thread.
    const std::jthread worker([&] { Frame::Post([&] { ranOnMainThread = IsMainThread(); }); });
    EXPECT_TRUE(StepUntil([&] { return ranOnMainThread; }));
}

struct Service {
    ~Service() {
        Witness::Write("service");
        // Creates an object in the middle of the shutdown, which must still be disabled and
        // destroyed before the engine is gone.
        SceneObject::Create("straggler")->AddComponent<Witness>();
    }
};
GameStatic<Service> s_Service;

TEST_F(Frames, ShuttingDownGoesByStageAndLeavesANewEngine) {
    Watch("kept")->sceneObject()->KeepAcrossScenes();
    Watch("a");
    Frame::AtNextShutdown(ShutdownStage::Scripts, [] { Witness::Write("scripts"); });
    *s_Service;
    Step();
    Journal();
    Restart();
    // Ordinary objects go first, then the kept ones, then the service with its straggler, and the
    // callback for the scripts stage comes last.
    EXPECT_EQ(Journal(), "a.disable a.destroy kept.disable kept.destroy service "
                         "straggler.create straggler.enable straggler.disable straggler.destroy scripts");
    // IfMade looks without making a new service, so null shows that the old one is gone.
    EXPECT_EQ(s_Service.IfMade(), nullptr);
    EXPECT_EQ(Time::frameCount(), 0);
}

} // namespace
