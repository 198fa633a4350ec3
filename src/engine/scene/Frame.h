#pragma once

#include "engine/base/Markers.h"

#include <functional>
#include <utility>

namespace Engine {

/// The steps of a frame, in order.
enum class Phase {
    Input,
    /// Work posted from other threads, and the engine's asynchronous operations.
    Messages,
    /// These two run once per fixed step that is due: possibly not at all, possibly several times.
    FixedUpdate,
    Triggers,
    Start,
    Update,
    /// Delayed calls, routines, then the start hooks of what this frame has made so far.
    Routines,
    Tweens,
    Timeline,
    Animation,
    Constraints,
    LateUpdate,
    LateConstraints,
    Particles,
    CullingGroups,
    /// Interface layout and meshes.
    Interface,
    Cameras,
    OverlayCanvases,
    /// The immediate-mode hooks, drawn over everything else.
    ImmediateGui,
    EndOfFrame,
    /// Shows the picture; end-of-frame routines could still read it.
    Present,
    Destruction,
};

/// The steps of shutting down, in order.
enum class ShutdownStage {
    /// Every scene object is destroyed, with its hooks.
    Scenes,
    /// The statics of the game.
    Game,
    /// The statics of the engine's facilities.
    Facilities,
    Scripts,
    Graphics,
    /// What everything else may have used up to here: preferences, the clocks.
    Host,
};

/// Runs frames and shuts the engine down. Facilities take part through FrameTask, ShutdownTask and EngineStatic.
class HOST_ONLY Frame {
public:
    /// Runs one frame. A failure in one task is logged and the frame goes on.
    static void Step();

    /// Runs `work` on the main thread in the next Messages phase. Any thread may call this.
    /// Work that has not run at shut-down is dropped.
    static void Post(std::function<void()> work);

    /// Run the components' application hooks.
    static void NotifyPause(bool paused);
    static void NotifyFocus(bool focused);
    static void NotifyQuit();

    /// Releases everything, stage by stage. Afterwards the engine is as new and can be used again.
    static void Shutdown();
    static bool isShuttingDown();
    /// Runs `cleanUp` in that stage of the next shut-down only; the latest first.
    static void AtNextShutdown(ShutdownStage stage, std::function<void()> cleanUp);
};

/// Runs a function in one phase of every frame. Define it at namespace scope:
/// `const FrameTask s_Advance(Phase::Tweens, &AdvanceTweens);`
class HOST_ONLY FrameTask {
public:
    /// Within a phase lower orders run first; the kernel's own work has order 0 and precedes others of that order.
    FrameTask(Phase phase, void (*run)(), int order = 0);
};

/// Runs a function in one stage of every shut-down, before that stage releases its statics. Define it at namespace
/// scope.
class HOST_ONLY ShutdownTask {
public:
    ShutdownTask(ShutdownStage stage, void (*run)());
};

/// A static that is made on first use and released at shut-down, to be made anew if the engine is used again:
/// `EngineStatic<State> s_State;` at namespace scope, then `s_State->...`.
template <class T, ShutdownStage Stage = ShutdownStage::Facilities> class EngineStatic {
public:
    T& operator*() {
        if (!m_Value) [[unlikely]]
            Make();
        return *m_Value;
    }
    T* operator->() { return &**this; }
    /// Null when it has not been made, for callers that have nothing to do then.
    T* IfMade() const { return m_Value; }

private:
    /// Out of line, so that every use inlines to a load and a test.
    [[gnu::noinline, gnu::cold]] void Make() {
        m_Value = new T();
        Frame::AtNextShutdown(Stage, [this] { delete std::exchange(m_Value, nullptr); });
    }

    // Not a smart pointer: a process that exits without shutting down must not run engine code from its destructors.
    T* m_Value = nullptr;
};

/// The same for the layers above the engine, whose statics go first.
template <class T> using GameStatic = EngineStatic<T, ShutdownStage::Game>;

} // namespace Engine
