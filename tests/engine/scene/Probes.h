/*
 * Witness turns hooks into journal entries and can run an action of the test from within a hook,
 * while Listener merely counts notifications. Ticker supplies an endless routine, and Usable, Door
 * and Gate form a chain for searches by interface and base. Linker, with Slot, Recipe and Paint,
 * gathers the kinds of field a copy has to handle; its fields without STORED are expected to start
 * afresh in the copy.
 */
#pragma once

// Components and records for the kernel's tests. They are in a header so that they have descriptions.

#include "engine/base/List.h"
#include "engine/base/Map.h"
#include "engine/scene/Behaviour.h"

#include <map>
#include <optional>

namespace Probes {

/// Writes "<object>.<hook>" into a shared journal, and then does whatever a test has put in for that hook.
class Witness : public Engine::Behaviour {
public:
    /// The entries since the last call, joined by blanks.
    static std::string TakeJournal() { return std::exchange(s_Journal, ""); }
    // The blank goes in front of an entry and only when one precedes it, so the journal can be
    // compared without trimming.
    static void Write(const std::string& entry) { s_Journal += (s_Journal.empty() ? "" : " ") + entry; }

    STORED int number = 0;
    // Keeps what number held when OnCreate ran, which shows whether stored fields were filled in
    // before that hook. It stays -1 until then.
    int numberAtCreate = -1;
    HOST_ONLY std::map<std::string, std::function<void()>> actions;
    Engine::Event<void(const std::string& hook)> onHook;

    void Hear(const std::string& text) { Note("hear:" + text); }
    void Beat() { Note("beat"); }

private:
    void Note(const std::string& hook) {
        Write(name() + "." + hook);
        // The action is copied out of the map before it runs, so it may replace or remove its own
        // entry. If it throws, the journal already has the entry, but onHook isn't raised.
        if (const auto action = actions[hook]) action();
        onHook(hook);
    }

    void OnCreate() override {
        numberAtCreate = number;
        Note("create");
    }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnPause(bool) override { Note("pause"); }

    // Shared by every Witness, so that the order of hooks across different objects is visible.
    static inline std::string s_Journal;
};

/// Calls back in every frame from a routine.
class Ticker : public Engine::Behaviour {
public:
    // Waits before the first call, so the callback doesn't run while the routine is being started.
    // The loop has no exit and ends only from outside.
    Engine::Routine Tick(Engine::Callback<void()> callback) {
        for (;;) {
            co_await Engine::NextFrame();
            callback();
        }
    }
};

class Listener : public Engine::Component {
public:
    int parentChanges = 0;
    int childChanges = 0;
    int resizes = 0;
    int stalePoses = 0;

private:
    void OnCreate() override { WatchPose(); }
    void OnParentChanged() override { ++parentChanges; }
    void OnChildrenChanged() override { ++childChanges; }
    void OnRectResized() override { ++resizes; }
    void OnPoseStale() noexcept override { ++stalePoses; }
};

// Has no engine base, so a component can be found by it only as an interface.
class Usable {
public:
    virtual ~Usable() = default;
    virtual void Use() = 0;
};

class Door : public Engine::Behaviour, public Usable {
public:
    void Use() override {}
};

class Gate : public Door {};

class Paint : public Engine::Object {
public:
    STORED float gloss = 0;
    Engine::Event<void()> onRelease;

private:
    void ReleaseResources() override { onRelease(); }
};

struct Slot {
    int count = 0;
    Ref<Engine::Transform> anchor;
    Engine::Callback<void()> onFilled;
};

// Counted but not an Object, and able to refer to itself through next, which gives the copy a
// cycle to cope with.
class Recipe : public Engine::Counted {
public:
    STORED Ref<Engine::SceneObject> result;
    STORED Ref<Recipe> next;
};

class Linker : public Engine::Behaviour {
public:
    STORED Ref<Engine::SceneObject> inside;
    STORED Ref<Engine::SceneObject> outside;
    STORED WeakRef<Linker> weak;
    STORED Ref<Usable> usable;
    STORED Ref<Paint> paint;
    STORED std::vector<Slot> slots;
    STORED std::optional<Slot> spare;
    STORED Ref<Recipe> recipe;
    STORED Ref<Engine::List<Ref<Engine::SceneObject>>> list;
    STORED Ref<Engine::Map<std::string, Slot>> map;
    int scratch = 0;
    Engine::Event<void()> onChange;

    void Touch() { ++scratch; }
};

} // namespace Probes
