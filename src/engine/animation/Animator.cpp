/*
 * Carries an animator through a frame: Animate picks the seconds and decides whether bones are
 * written, Step shuts out re-entry, and StepOnce advances the state machine or seeks the recorder,
 * writes the pose through the mixer and then delivers the gathered events. Parameters, states and
 * clips are reached through Prepare, so the machine has caught up with the controller before it is
 * read. A recording belongs to one run of the machine, so each step first drops one that a restart
 * has left stale.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/AnimationPhase.h"
#include "engine/base/Error.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Guarded.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace Engine {

using ParameterType = StateGraph::ParameterType;

int Animator::Hash(const std::string& name) {
    return HashAnimationName(name);
}

void Animator::set_controller(const Ref<AnimationController>& value) {
    RequireAlive();
    m_Controller = value;
    // The machine must notice the new controller first, because DropIfStale compares the
    // recording's run with the machine's present one.
    Prepare();
    recorder.DropIfStale();
}

void Animator::set_rig(const Ref<Animator>& source) {
    RequireAlive();
    if (source.get() == this) Fail("an animator cannot take its own rig");
    if (source == m_Rig) return;
    // Reset comes before the switch, while m_Rig still names the rig whose bones the mixer has
    // been posing.
    m_Mixer.Reset();
    m_Rig = source;
}

// Counts the posers instead of keeping a flag: with two of them, the first to let go leaves 1 and
// the animator still rests. A release without a matching claim stays at 0.
void Animator::SetPosedElsewhere(bool isPosedElsewhere) {
    m_PosedElsewhere = std::max(0, m_PosedElsewhere + (isPosedElsewhere ? 1 : -1));
}

Ref<Transform> Animator::rigRoot() const {
    return m_Rig ? m_Rig->transform() : transform();
}

// Movement asks this of a crowd's animators each frame: reading the flag through a reference would also write the
// object's count, a cache line that nothing else of theirs touches in a frame.
bool Animator::isInitialized() const {
    return Prepare() && owner().activeInHierarchy();
}

void Animator::Rebind() {
    RequireAlive();
    m_Machine.Restart();
    recorder.DropIfStale();
    m_Mixer.Reset();
}

void Animator::SetInteger(int id, int value) {
    SetParameter(id, ParameterType::Int, value);
}

void Animator::SetFloat(int id, float value) {
    SetParameter(id, ParameterType::Float, value);
}

void Animator::SetBool(int id, bool value) {
    SetParameter(id, ParameterType::Bool, value);
}

void Animator::SetTrigger(int id) {
    SetParameter(id, ParameterType::Trigger, 1);
}

void Animator::ResetTrigger(int id) {
    SetParameter(id, ParameterType::Trigger, 0);
}

int Animator::GetInteger(int id) {
    return static_cast<int>(GetParameter(id, ParameterType::Int));
}

float Animator::GetFloat(int id) {
    return static_cast<float>(GetParameter(id, ParameterType::Float));
}

bool Animator::GetBool(int id) {
    // Parameters are looked up by id and type together, so a trigger is not found as a Bool and
    // needs a lookup of its own.
    return GetParameter(id, ParameterType::Bool) != 0 || GetParameter(id, ParameterType::Trigger) != 0;
}

bool Animator::Play(const std::string& stateName) {
    return CrossFade(stateName, 0);
}

bool Animator::Play(const std::string& stateName, float normalizedTime) {
    // A position that is NaN or infinite becomes 0, the start of the state.
    return Prepare() && m_Machine.Play(Hash(stateName), 0, std::isfinite(normalizedTime) ? normalizedTime : 0);
}

bool Animator::CrossFade(const std::string& stateName, float seconds) {
    return Prepare() && m_Machine.Play(Hash(stateName), seconds, std::nullopt);
}

std::string Animator::currentState() const {
    return Prepare() ? m_Machine.currentState().name : std::string();
}

Ref<AnimationClip> Animator::currentClip() const {
    return Prepare() ? m_Machine.ClipOf(m_Machine.currentState()) : nullptr;
}

float Animator::normalizedTime() const {
    return Prepare() ? static_cast<float>(m_Machine.blend().current().progress) : 0;
}

bool Animator::isInTransition() const {
    return Prepare() && m_Machine.blend().isFading();
}

void Animator::Advance(float seconds) {
    RequireAlive();
    Step(seconds, true);
}

void Animator::OnEnable() {
    StateMachine::NoteChange();
    AnimationPhase::Get().animators.Add(this);
}

void Animator::OnDisable() {
    AnimationPhase::Get().animators.Remove(this);
    // If the object is still active, only the component was disabled, and the machine keeps its
    // place for when it is enabled again.
    if (sceneObject()->activeInHierarchy()) return;
    m_Machine.Restart();
    recorder.DropIfStale();
}

void Animator::ReleaseResources() {
    m_Controller = nullptr;
    m_Rig = nullptr;
    Prepare();
    m_Mixer.Forget();
    m_Renderers.clear();
}

void Animator::Animate(float fixedSeconds) {
    if (m_PosedElsewhere > 0) return;
    const bool writesPose = cullingMode == CullingMode::AlwaysAnimate || IsSeen();
    if (updateMode == UpdateMode::Normal) return Step(Time::deltaTime(), writesPose);
    if (updateMode == UpdateMode::UnscaledTime) return Step(Time::unscaledDeltaTime(), writesPose);
    if (fixedSeconds > 0) return Step(fixedSeconds, writesPose);
    // A FixedStep animator in a frame without a fixed step moves no time, but applies the pose
    // already mixed again, which undoes what late hooks did to the keyed bones.
    if (writesPose && Prepare()) m_Mixer.Apply();
}

// An event receiver that advanced the animator again could recurse for ever, so that call does nothing.
void Animator::Step(float seconds, bool writesPose) {
    if (m_IsStepping || !Prepare()) return;
    // Keeps the animator alive until m_IsStepping is cleared below, even if a behaviour or
    // receiver lets go of the last other reference.
    const Ref<Animator> self(this);
    m_IsStepping = true;
    Guarded(this, "Advance", [&] { StepOnce(seconds, writesPose); });
    m_IsStepping = false;
}

// Behaviours and event receivers may do anything to the animator, so nothing is assumed across their calls.
void Animator::StepOnce(float seconds, bool writesPose) {
    recorder.DropIfStale();
    if (recorder.isPlayingBack()) {
        recorder.Seek();
    } else {
        // Runs behaviours still waiting from before this step, such as after a Play, before time
        // moves; the second call below serves states entered during the step.
        RunEntryBehaviours();
        if (!Prepare()) return;
        // The product is tested, not just its factors: two finite floats such as 1e30 and 1e10
        // overflow to infinity. An unusable step counts as 0 seconds.
        const bool isUsable = std::isfinite(seconds * speed);
        m_Machine.Advance(isUsable ? seconds * speed : 0, m_Events);
        // The recorder takes seconds and speed apart: a step of 0.1 at speed 2 moves the machine
        // by 0.2 but the recording's clock by 0.1.
        recorder.Record(isUsable ? seconds : 0, isUsable ? speed : 0);
        RunEntryBehaviours();
    }
    if (writesPose && Prepare()) WritePose();
    // Most steps pass no event, and then the object, which holds the receivers, is not visited.
    if (!IsDestroyed() && m_Events.isPending()) m_Events.Deliver(*sceneObject());
}

void Animator::RunEntryBehaviours() {
    for (const Ref<StateBehaviour>& behaviour : m_Machine.TakeEntryBehaviours()) {
        Guarded(this, "OnStateEnter", [&] { behaviour->OnStateEnter(this); });
    }
}

void Animator::WritePose() {
    // The rig's root through no reference: a crowd's frame writes no other word of the root's first cache line.
    m_Mixer.Begin(m_Rig ? m_Rig->ownTransform() : ownTransform());
    m_Machine.AddPose(m_Mixer);
    m_Mixer.Apply();
}

bool Animator::IsSeen() {
    const std::uint32_t version = transform()->treeVersion();
    // The exchange stands first so that the new version is stored in any case. An empty list is
    // searched again on each call, which also covers the first one.
    if (std::exchange(m_RenderersVersion, version) != version || m_Renderers.empty()) {
        GetComponentsInChildren(true, m_Renderers);
    }
    // With nothing to draw there is no telling, and something may hang on the bones.
    return m_Renderers.empty() || std::ranges::any_of(m_Renderers, [](const Ref<Renderer>& renderer) {
               return renderer && renderer->isVisible();
           });
}

bool Animator::Prepare() const {
    return m_Machine.Prepare();
}

// Values of all types are held as double, which represents every 32-bit int exactly. Only a write
// that alters the value notes a change, so setting the same number each frame notes nothing.
void Animator::SetParameter(int id, ParameterType type, double value) {
    double* parameter = Prepare() ? m_Machine.FindParameter(id, type) : nullptr;
    if (parameter && std::exchange(*parameter, value) != value) StateMachine::NoteChange();
}

double Animator::GetParameter(int id, ParameterType type) {
    const double* parameter = Prepare() ? m_Machine.FindParameter(id, type) : nullptr;
    return parameter ? *parameter : 0;
}

} // namespace Engine
