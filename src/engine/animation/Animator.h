#pragma once

#include "engine/animation/AnimationController.h"
#include "engine/animation/AnimatorRecorder.h"
#include "engine/animation/ClipEventQueue.h"
#include "engine/animation/PoseMixer.h"
#include "engine/animation/StateMachine.h"
#include "engine/scene/Behaviour.h"

namespace Engine {

class Renderer;

/// Plays a controller on the bones below its object. Keyed bones are rewritten every frame, between the update hooks
/// and the late hooks, so a late hook may bend them further without the bend adding up.
///
/// Hiding the object restarts the animator: first state, initial parameters. Disabling the component only pauses it.
class Animator : public Behaviour {
public:
    enum class UpdateMode { Normal, FixedStep, UnscaledTime };
    /// With SkipPoseWhenUnseen, states and events go on but bones rest while no camera draws a renderer below.
    enum class CullingMode { AlwaysAnimate, SkipPoseWhenUnseen };

    STORED float speed = 1;
    STORED UpdateMode updateMode = UpdateMode::Normal;
    STORED CullingMode cullingMode = CullingMode::AlwaysAnimate;

    /// The number by which a parameter or state of that name is addressed.
    static int Hash(const std::string& name);

    Ref<AnimationController> controller() const { return m_Controller; }
    /// Restarts the animator, unless both controllers play the same base controller's states.
    void set_controller(const Ref<AnimationController>& value);
    /// Another animator whose rig this one poses: bones are then found below that animator's object, and found again
    /// when that tree changes, until it is given none.
    Ref<Animator> rig() const { return m_Rig; }
    void set_rig(const Ref<Animator>& source);
    /// Where the bones are found: below the rig's object, or below the animator's own.
    Ref<Transform> rigRoot() const;
    /// While something else poses the bones, such as a timeline, the animator neither steps nor writes them.
    HOST_ONLY void SetPosedElsewhere(bool isPosedElsewhere);
    HOST_ONLY bool isPosedElsewhere() const { return m_PosedElsewhere > 0; }
    /// Whether it has states to play and its object is shown.
    bool isInitialized() const;
    /// Restarts, puts the bones back at rest and looks them up again.
    void Rebind();

    // A parameter that the controller lacks, or has with another type, ignores writes and reads as 0 or false.
    void SetInteger(int id, int value);
    void SetFloat(int id, float value);
    void SetBool(int id, bool value);
    /// A trigger stays set until a transition uses it.
    void SetTrigger(int id);
    void ResetTrigger(int id);
    int GetInteger(int id);
    float GetFloat(int id);
    /// Also reads triggers.
    bool GetBool(int id);

    void SetInteger(const std::string& name, int value) { SetInteger(Hash(name), value); }
    void SetFloat(const std::string& name, float value) { SetFloat(Hash(name), value); }
    void SetBool(const std::string& name, bool value) { SetBool(Hash(name), value); }
    void SetTrigger(const std::string& name) { SetTrigger(Hash(name)); }
    void ResetTrigger(const std::string& name) { ResetTrigger(Hash(name)); }
    int GetInteger(const std::string& name) { return GetInteger(Hash(name)); }
    float GetFloat(const std::string& name) { return GetFloat(Hash(name)); }
    bool GetBool(const std::string& name) { return GetBool(Hash(name)); }

    /// Makes a state the current one; the bones follow at the next step. A state that is already playing goes on, and
    /// one that has run to its end starts again. False when there is no such state.
    bool Play(const std::string& stateName);
    /// Jumps to a position in the state, in lengths of its clip.
    bool Play(const std::string& stateName, float normalizedTime);
    bool CrossFade(const std::string& stateName, float seconds);

    /// During a cross-fade the current state is the one that is fading in. Empty without a controller.
    std::string currentState() const;
    Ref<AnimationClip> currentClip() const;
    /// How far the current state has played, in lengths of its clip; keeps counting past 1.
    float normalizedTime() const;
    bool isInTransition() const;

    /// Takes one step by hand, scaled by `speed`, and writes the bones whatever the culling mode.
    void Advance(float seconds);

    INLINE_MEMBERS AnimatorRecorder recorder{m_Machine};

private:
    friend class AnimationPhase;

    void OnEnable() override;
    void OnDisable() override;
    void ReleaseResources() override;

    void Animate(float fixedSeconds);
    void Step(float seconds, bool writesPose);
    void StepOnce(float seconds, bool writesPose);
    void RunEntryBehaviours();
    void WritePose();
    bool IsSeen();
    bool Prepare() const;
    void SetParameter(int id, StateGraph::ParameterType type, double value);
    double GetParameter(int id, StateGraph::ParameterType type);

    // In the order in which a step reads them, so that an animator, which a crowd's frame finds out of the cache,
    // costs as few cache lines as it can; what only culling reads comes last.
    int m_PosedElsewhere = 0;
    bool m_IsStepping = false;
    Ref<Animator> m_Rig;
    PoseMixer m_Mixer{PoseMixer::Unkeyed::ReturnToRest};
    ClipEventQueue m_Events;
    /// Beside the machine, since setting a parameter reads the two alone, and at the start of a cache line, so that
    /// they share one.
    alignas(64) STORED SCRIPT_NAME("controller") Ref<AnimationController> m_Controller;
    /// Catches up with the controller lazily, also when it is only read.
    mutable StateMachine m_Machine{m_Controller};
    std::vector<Ref<Renderer>> m_Renderers;
    std::uint32_t m_RenderersVersion = 0;
};

} // namespace Engine
