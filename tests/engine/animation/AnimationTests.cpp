/*
 * Tests animation from single key tracks up to controllers, overrides, clip players, constraints
 * and swinging bones. Clips and controllers are written as JSON; the clips also pass through their
 * binary form, and the fixture hands them out by name while a state graph is read. Most tests set
 * parameters or call Play, step a fixed frame time and compare a bone's position with a value
 * worked out by hand. A state entered by a transition during a step stands at its beginning when
 * that step ends, so its own time starts with the next one.
 */
#include "engine/animation/AnimationSources.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/animation/OverrideController.h"
#include "engine/animation/ParentConstraint.h"
#include "engine/animation/SecondaryMotion.h"
#include "engine/base/Error.h"
#include "engine/content/AssetKind.h"
#include "engine/scene/Time.h"
#include "tests/engine/animation/Listeners.h"
#include "tests/support/EngineFixture.h"

#include <gmock/gmock.h>

using namespace Engine;
using AnimationTests::EventListener;
using testing::HasSubstr;
using testing::ThrowsMessage;

namespace {

constexpr float kClose = 1e-3f;

// The position is set after the parent, so it is relative to the parent. Without a parent the node
// stands at the root of the scene.
Ref<Transform> Node(const std::string& name, const Ref<Transform>& parent = nullptr, Vector3 position = {}) {
    const Ref<Transform> node = SceneObject::Create(name)->transform();
    node->SetParent(parent, false);
    node->set_localPosition(position);
    return node;
}

/// A model with the bones "Arm" and "Leg". Its one-second clips tell by the arm's x which of them plays, and how far.
class Animation : public Testing::EngineFixture, AssetResolver {
protected:
    Animation() {
        // An eighth of a second is exact in binary, so sums of steps carry no rounding, and eight
        // steps make one round of a clip.
        Time::set_steppedDelta(0.125);
        AddClip("idle", R"({"loop": true, "bones": {"Arm": {"position": [[0, 0, 0, 0], [1, 1, 0, 0]]}}})");
        // The leg rests at 2 and is keyed here at 4, while idle doesn't key it at all. That shows
        // how a blend treats a bone known to one side only.
        AddClip("run", R"({"loop": true, "bones": {"Arm": {"position": [[0, 10, 0, 0], [1, 11, 0, 0]]},
                                                   "Leg": {"position": [[0, 4, 0, 0]]}}})");
        AddClip("hurt", R"({"bones": {"Arm": {"position": [[0, 20, 0, 0], [1, 21, 0, 0]]}}})");
        // The clips must be added before this, because the graph looks them up while it is read.
        // "back" plays the hurt clip from its end at double speed, and "wave" has a slot without a
        // clip, to be filled by an override.
        animator->set_controller(Controller(R"({
            "parameters": {"move": "int", "hit": "trigger", "armed": "bool", "health": {"type": "float", "value": 1}},
            "states": {
                "idle": {"clip": "idle", "transitions": [{"to": "run", "when": ["move == 1", "!armed"], "duration": 0.5}]},
                "run": {"clip": "run", "transitions": [{"to": "idle", "when": ["move != 1"], "duration": 0.5},
                                                       {"to": "wave", "when": ["health <= 0.1"], "exitTime": 0.5}]},
                "hurt": {"clip": "hurt", "transitions": [{"to": "idle", "exitTime": 1}]},
                "back": {"clip": "hurt", "speed": -2},
                "wave": {"slot": "motion_1"}
            },
            "fromAnyState": [{"to": "hurt", "when": ["hit"]}]})"));
    }

    void AddClip(const std::string& name, std::string_view json) {
        // Encoding and decoding again makes every test that plays a clip check the binary form as
        // well.
        clips[name] = New<AnimationClip>(DecodeClip(EncodeClip(ReadClip(Json::Parse(json)))));
        clips[name]->set_name(name);
    }
    Ref<AnimationController> Controller(std::string_view json) {
        return New<AnimationController>(std::make_shared<StateGraph>(ReadStateGraph(Json::Parse(json), *this)));
    }
    Ref<Object> Resolve(std::string_view name, const Type&) override { return clips[std::string(name)]; }
    float ArmX() const { return arm->localPosition().x; }

    std::map<std::string, Ref<AnimationClip>> clips;
    // Members are initialised in this order, before the constructor's body: the model has to exist
    // before its bones and components, and the animator before it is given a controller.
    Ref<Transform> model = Node("Model");
    Ref<Transform> arm = Node("Arm", model);
    Ref<Transform> leg = Node("Leg", model, {2, 0, 0});
    Ref<Animator> animator = model->AddComponent<Animator>();
    Ref<EventListener> listener = model->AddComponent<EventListener>();
};

TEST(ClipTrack, InterpolatesAsItsKindSays) {
    // Keys at 1 and 3 with the values 2 and 6. At 1.5 a quarter of the way is done: 2 + 0.25 * 4 =
    // 3. Times outside the keys hold the nearest value.
    ClipTrack track{"", PoseChannel::Position, KeyInterpolation::Linear, {1, 3}, {{2, 0}, {6, 0}}};
    EXPECT_EQ(track.Sample(0).x, 2);
    EXPECT_EQ(track.Sample(1.5f).x, 3);
    EXPECT_EQ(track.Sample(9).x, 6);
    track.interpolation = KeyInterpolation::Step;
    EXPECT_EQ(track.Sample(2.9f).x, 2);

    // x = t * t from t = 1 to 3, with its slopes.
    track.interpolation = KeyInterpolation::Cubic;
    // Cubic tracks keep three values for each key: incoming slope, value, outgoing slope. The
    // slopes of 99 lie outside the two keys and must have no effect. A cubic curve reproduces the
    // parabola exactly, so 1.5 gives 2.25.
    track.values = {{99, 0}, {1, 0}, {2, 0}, {6, 0}, {9, 0}, {99, 0}};
    EXPECT_NEAR(track.Sample(1.5f).x, 2.25f, kClose);

    const ClipData turn = ReadClip(Json::Parse(R"({"bones": {".": {"rotation": [[0, 0, 0, 0], [1, 0, 200, 0]]}}})"));
    // 200 degrees one way are 160 the other way, and the shorter way is taken. A quarter of -160
    // is -40, which reads as 320.
    const Vector4 q = turn.tracks[0].Sample(0.25f);
    EXPECT_NEAR(Quaternion(q.x, q.y, q.z, q.w).eulerAngles().y, 320, 0.01f);
}

TEST(ClipData, DamagedBytesAreRefusedOrSafeToPlay) {
    const Bytes sound = EncodeClip(ReadClip(Json::Parse(R"({
        "bones": {"Arm": {"rotation": [[0, 0, 0, 0], [1, 0, 90, 0]]}}, "events": [{"method": "Hear", "text": "a"}]})")));
    for (size_t at = 0; at < sound.size(); ++at) {
        // Every shortened copy, from no bytes at all to one byte short, must be refused.
        EXPECT_THROW(DecodeClip(ByteView(sound).first(at)), Error);
        Bytes damaged = sound;
        // Changing one byte may still leave a readable clip. Then its samples must be finite;
        // otherwise an Error is the one accepted outcome, and any other exception fails the test.
        damaged[at] = 0xFF;
        try {
            for (const ClipTrack& track : DecodeClip(damaged).tracks) EXPECT_TRUE(track.Sample(0.5f).isFinite());
        } catch (const Error&) {
        }
    }
}

TEST_F(Animation, MistakesInAControllerSayWhereTheyAre) {
    // Each entry holds JSON with one mistake and a piece of the message expected for it, in most
    // cases with the path to the faulty place.
    const std::pair<const char*, const char*> cases[] = {
        {R"({})", "at least one state"},
        {R"({"states": {"a": {"sped": 1}}})", "states.a: unknown field \"sped\""},
        {R"({"states": {"a": {"transitions": [{"to": "b", "exitTime": 1}]}}})",
         "transitions[0]: there is no state \"b\""},
        {R"({"states": {"a": {}}, "fromAnyState": [{"to": "a", "when": ["x"]}]})",
         "when[0]: there is no parameter \"x\""},
        {R"({"states": {"a": {}}, "fromAnyState": [{"to": "a"}]})", "needs \"when\" or \"exitTime\""},
        {R"({"states": {"a": {"behaviours": ["Animator"]}}})", "no state behaviour \"Animator\""},
        {R"({"parameters": {"x": "text"}})", "parameters.x: \"text\" is not one of"},
    };
    for (const auto& [json, message] : cases) {
        EXPECT_THAT([&] { Controller(json); }, ThrowsMessage<Error>(HasSubstr(message)));
    }
}

TEST_F(Animation, KeyedBonesAreRewrittenEveryFrameAndOthersLeftAlone) {
    // Ten steps are 1.25 seconds, and the loop brings that back to 0.25.
    Step(10);
    EXPECT_NEAR(ArmX(), 0.25f, kClose);
    // At speed zero the time stands still but the pose is still written: the arm is put back,
    // while the leg, which idle doesn't key, keeps the foreign value.
    animator->speed = 0;
    arm->set_localPosition({7, 7, 7});
    leg->set_localPosition({7, 7, 7});
    Step();
    EXPECT_NEAR(ArmX(), 0.25f, kClose);
    EXPECT_EQ(leg->localPosition().x, 7);
}

TEST_F(Animation, ACrossFadeBlendsAndCanBeInterruptedWithoutAJump) {
    animator->SetInteger(Animator::Hash("move"), 1);
    // The first step starts the fade and the next two cover 0.25 of its 0.5 seconds. By then idle
    // has reached 0.375 and run 10.25, each with half the weight.
    Step(3);
    EXPECT_EQ(animator->currentState(), "run");
    EXPECT_EQ(animator->currentClip(), clips["run"]);
    EXPECT_NEAR(ArmX(), (0.375f + 10.25f) / 2, kClose);
    EXPECT_NEAR(leg->localPosition().x, 3, kClose) << "halfway from its rest";

    animator->SetInteger("move", 0);
    // Advancing by zero takes the transition back without letting time pass, so the pose must
    // still be the mixed one from which the new fade starts.
    animator->Advance(0);
    EXPECT_EQ(animator->currentState(), "idle");
    EXPECT_NEAR(ArmX(), (0.375f + 10.25f) / 2, kClose);
    // Half a second completes the fade. Idle was entered afresh and stands at 0.5, and the leg is
    // back at its rest.
    Step(4);
    EXPECT_FALSE(animator->isInTransition());
    EXPECT_NEAR(ArmX(), 0.5f, kClose);
    EXPECT_EQ(leg->localPosition().x, 2);
}

TEST_F(Animation, TransitionsObeyConditionsTriggersAndExitTimes) {
    // All conditions of a transition must hold. With "armed" set, "move" alone is not enough to
    // leave idle.
    animator->SetBool("armed", true);
    animator->SetInteger("move", 1);
    Step();
    EXPECT_EQ(animator->currentState(), "idle");

    animator->SetTrigger("hit");
    Step();
    // The transition that a trigger starts also uses it up.
    EXPECT_FALSE(animator->GetBool("hit"));
    // The state was entered at the end of the previous step. Seven steps bring it to 0.875, and
    // the eighth reaches the exit time of 1.
    Step(7);
    EXPECT_EQ(animator->currentState(), "hurt");
    Step();
    EXPECT_EQ(animator->currentState(), "idle");

    // Starts behind the exit at 0.5, so the exit is next met one round later. Six steps lead to
    // 1.375 and the seventh to 1.5.
    animator->Play("run", 0.625f);
    animator->SetFloat("health", 0.1f);
    Step(6);
    EXPECT_EQ(animator->currentState(), "run") << "the exit comes round again at 1.5";
    Step();
    EXPECT_EQ(animator->currentState(), "wave");
}

TEST_F(Animation, UnknownNamesAndWrongTypesAreHarmless) {
    animator->SetInteger("nothing", 5);
    // "health" is a float, so setting it as an integer is ignored and it keeps its initial 1.
    animator->SetInteger("health", 5);
    EXPECT_EQ(animator->GetInteger("nothing"), 0);
    EXPECT_EQ(animator->GetFloat("health"), 1);
    EXPECT_FALSE(animator->Play("nothing"));
    // A time that is not a number must not get into the state's clock, where it would spoil every
    // later sum.
    animator->Advance(NAN);
    EXPECT_EQ(animator->normalizedTime(), 0);

    // With its controller gone the animator has to fall back to being uninitialised, and neither a
    // parameter nor a frame may fail.
    animator->controller()->DestroyImmediate();
    animator->SetTrigger("hit");
    Step();
    EXPECT_FALSE(animator->isInitialized());
    EXPECT_EQ(animator->currentState(), "");
}

TEST_F(Animation, PlayRestartsOnlyAStateThatHasEnded) {
    animator->Play("back");
    Step();
    // The state is still running, so this call changes nothing: two steps of 0.25 lead from 21 to
    // 20.5. A restart would show 20.75.
    animator->Play("back");
    Step();
    EXPECT_NEAR(ArmX(), 20.5f, kClose);
    // The clip reaches its beginning and stays there. The state counts as ended, so the next Play
    // starts again from 21.
    Step(5);
    EXPECT_NEAR(ArmX(), 20, kClose);
    animator->Play("back");
    Step();
    EXPECT_NEAR(ArmX(), 20.75f, kClose);
}

TEST_F(Animation, HidingRestartsButDisablingOnlyPauses) {
    animator->SetInteger("move", 1);
    // The first step enters run and five more bring it to 0.625. The two steps while disabled must
    // not add to that.
    Step(6);
    animator->set_enabled(false);
    Step(2);
    animator->set_enabled(true);
    EXPECT_NEAR(animator->normalizedTime(), 0.625f, kClose);

    // Hiding the object throws away parameters and state. After one step idle stands at 0.125 and
    // the leg is at its rest again.
    model->sceneObject()->SetActive(false);
    model->sceneObject()->SetActive(true);
    Step();
    EXPECT_EQ(animator->GetInteger("move"), 0);
    EXPECT_NEAR(ArmX(), 0.125f, kClose);
    EXPECT_EQ(leg->localPosition().x, 2);
}

TEST_F(Animation, BonesAreBoundAgainWhenTheHierarchyChanges) {
    AddClip("deep", R"({"bones": {"Arm/Body/Hand": {"scale": [[0, 3, 3, 3]]}}})");
    animator->set_controller(Controller(R"({"states": {"a": {"clip": "deep"}}})"));
    // The clip looks for "Arm/Body/Hand", so nothing matches until the node is renamed.
    const Ref<Transform> body = Node("Body(Clone)");
    const Ref<Transform> hand = Node("Hand", body);
    body->SetParent(arm);
    Step();
    body->set_name("Body");
    Step();
    EXPECT_EQ(hand->localScale().x, 3);

    body->SetParent(nullptr);
    // Reset by hand, because a bone that is no longer bound keeps its last value and would hide
    // the difference.
    hand->set_localScale(Vector3::one());
    Step();
    EXPECT_EQ(hand->localScale().x, 1);
    body->SetParent(arm);
    Step();
    EXPECT_EQ(hand->localScale().x, 3);

    // A change in another tree keeps the bones, and the next change of this one is still seen.
    Node("Elsewhere")->set_name("Moved");
    Step();
    EXPECT_EQ(hand->localScale().x, 3);
    body->set_name("Body(Clone)");
    hand->set_localScale(Vector3::one());
    Step();
    EXPECT_EQ(hand->localScale().x, 1);
    // Destroys bones that the animator may have looked up before; the next step must cope with
    // that.
    body->sceneObject()->DestroyImmediate();
    Step();
}

TEST_F(Animation, UpdateModesFollowTheirClocks) {
    animator->updateMode = Animator::UpdateMode::FixedStep;
    Time::set_fixedDeltaTime(0.25f);
    // Three frames cover 0.375 seconds, which holds one fixed step of 0.25.
    Step(3);
    EXPECT_NEAR(ArmX(), 0.25f, kClose);

    // With time stopped, the normal mode stands still at 0.25, and the unscaled one goes on by a
    // frame to 0.375.
    Time::set_timeScale(0);
    animator->updateMode = Animator::UpdateMode::Normal;
    Step();
    EXPECT_NEAR(ArmX(), 0.25f, kClose);
    animator->updateMode = Animator::UpdateMode::UnscaledTime;
    Step();
    EXPECT_NEAR(ArmX(), 0.375f, kClose);
}

TEST_F(Animation, OverridesTouchOnlyTheirSlotsAndReachAnimatorsAtOnce) {
    const Ref<AnimationController> base = animator->controller();
    const Ref<OverrideController> own = New<OverrideController>(base);
    Step(2);
    animator->set_controller(own);
    own->SetOverride("motion_1", clips["run"]);
    own->ApplyOverrides({{clips["idle"], clips["hurt"]}});
    // An empty list changes no slot; it doesn't clear the overrides made before.
    own->ApplyOverrides({});
    Step();
    // The state kept its time across the change of controller: 0.25 from before plus one step, now
    // read from the hurt clip.
    EXPECT_NEAR(ArmX(), 20.375f, kClose);
    EXPECT_EQ(own->GetOverride("motion_1"), clips["run"]);
    // GetOverride reports replacements only, while GetClip gives the clip that will really play,
    // here the original.
    EXPECT_EQ(own->GetOverride("run"), nullptr);
    EXPECT_EQ(own->GetClip("run"), clips["run"]);
    EXPECT_EQ(own->GetClip("nothing"), nullptr);
    EXPECT_EQ(own->GetOverrides().size(), 4u) << "two states share a clip";

    own->SetOverride("idle", nullptr);
    Step();
    EXPECT_NEAR(ArmX(), 0.5f, kClose);

    const Ref<AnimationClip> foreignSlot = own->GetOverrides().back().original;
    own->set_baseController(Controller(R"({"states": {"other": {"slot": "motion_1"}}})"));
    // The override does not carry over to the new base, although that has a slot of the same name.
    // The slot clip of the old base still serves to address the new one below.
    EXPECT_EQ(own->GetOverride("motion_1"), nullptr);
    own->SetOverride(foreignSlot, clips["hurt"]);
    Step();
    EXPECT_EQ(animator->currentState(), "other");
    EXPECT_NEAR(ArmX(), 20.125f, kClose);
}

TEST_F(Animation, EventsFireInOrderOnceInEveryRound) {
    clips["idle"]->AddEvent(1, "Hear", "z");
    // Added out of order, and both falling into the step from 0.25 to 0.375, so they come out
    // right only if events within a frame are sorted by time.
    clips["idle"]->AddEvent(0.3f, "Hear", "b");
    clips["idle"]->AddEvent(0.26f, "Hear", "a");
    clips["idle"]->AddEvent(0.5f, "NobodyHasThis");
    clips["hurt"]->AddEvent(0, "Hear", "<");
    clips["hurt"]->AddEvent(1, "Hear", ">");
    // 2.125 seconds make two full rounds. The third has only reached 0.125, before its first
    // event.
    Step(17);
    EXPECT_EQ(std::exchange(listener->heard, ""), "abzabz");
    animator->Play("back");
    // Played backwards, the event at the end comes first. The clip is through after four steps,
    // and the remaining ones must not repeat anything.
    Step(20);
    EXPECT_EQ(std::exchange(listener->heard, ""), "><");
    animator->Play("hurt");
    Step(9);
    EXPECT_EQ(listener->heard, "<>") << "also when the state is left exactly at its end";
}

TEST_F(Animation, AnEventMayTakeTheAnimatorApart) {
    const Ref<AnimationController> controller = animator->controller();
    clips["idle"]->AddEvent(0, "Meddle");
    Step(2);
    EXPECT_FALSE(animator->isInitialized());

    animator->set_controller(controller);
    clips["idle"]->AddEvent(0, "Vanish");
    clips["idle"]->AddEvent(0, "Hear", "late");
    Step(2);
    // The animator was removed by an event, so the one after it at the same time must not be
    // delivered any more.
    EXPECT_FALSE(animator);
    EXPECT_EQ(listener->heard, "");
}

TEST_F(Animation, BehavioursRunEachTimeTheirStateIsEntered) {
    animator->set_controller(Controller(R"({"parameters": {"armed": "bool"}, "states": {
        "stand": {"behaviours": ["ClearsArmed"]}, "act": {"transitions": [{"to": "stand", "exitTime": 0.25}]}}})"));
    Step();
    // Set after "stand" was entered. The flag has to survive the frame spent there, since a
    // behaviour runs on entry and not for as long as the state lasts.
    animator->SetBool("armed", true);
    Step();
    animator->Play("act");
    Step();
    EXPECT_TRUE(animator->GetBool("armed"));
    // The second step brings "act" to its exit at 0.25, and entering "stand" again clears the
    // flag.
    Step();
    EXPECT_FALSE(animator->GetBool("armed"));
}

TEST_F(Animation, ARecordedTransitionCanBeScrubbed) {
    AnimatorRecorder& recorder = animator->recorder;
    // Minus one says that nothing has been recorded yet.
    EXPECT_EQ(recorder.recorderStopTime(), -1);
    animator->Rebind();
    recorder.set_recorderStartTime(0);
    recorder.StartRecording(32);
    animator->SetTrigger("hit");
    for (int i = 0; i < 31; ++i) animator->Advance(1.0f / 30);
    recorder.StopRecording();
    recorder.StartPlayback();
    EXPECT_NEAR(recorder.recorderStopTime(), 31.0f / 30, kClose);

    // The trigger is taken during the first advance, so the hurt clip runs 1/30 behind the
    // recording: at 0.75 it shows 20.75 - 1/30. A time before the start is held at the first
    // frame.
    for (const auto& [time, x] : {std::pair{0.75f, 20.75f - 1.0f / 30}, {-1, 0}, {0.25f, 20.25f - 1.0f / 30}}) {
        recorder.set_playbackTime(time);
        animator->Advance(0);
        EXPECT_NEAR(ArmX(), x, kClose);
        // Ordinary frames must not move a playback on; the time set by hand decides alone.
        Step(2);
        EXPECT_NEAR(ArmX(), x, kClose);
    }

    animator->set_controller(Controller(R"({"states": {"only": {"clip": "idle"}}})"));
    Step();
    EXPECT_FALSE(recorder.isPlayingBack()) << "the recorded states no longer exist";
}

TEST_F(Animation, AClipPlayerRunsBothWaysAndSamplesOnDemand) {
    // Removed so that it doesn't write the same bones as the clip player.
    animator->DestroyImmediate();
    clips["hurt"]->AddEvent(0, "Hear", "<");
    clips["hurt"]->AddEvent(1, "Hear", ">");
    const Ref<ClipPlayer> player = model->AddComponent<ClipPlayer>();
    player->clip = clips["hurt"];
    EXPECT_FALSE(player->Play("nothing"));
    player->Play();
    Step(8);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(ArmX(), 21);

    const Ref<ClipState> state = player->GetState("hurt");
    state->speed = -2;
    // Playing backwards has to begin at the end. One step at speed -2 then leads from 1 to 0.75.
    state->time = state->length();
    player->Play("hurt");
    Step();
    EXPECT_NEAR(ArmX(), 20.75f, kClose);
    state->set_normalizedTime(0.5f);
    // Writes the pose at once, without waiting for a frame.
    player->Sample();
    EXPECT_NEAR(ArmX(), 20.5f, kClose);
    Step(4);
    EXPECT_EQ(ArmX(), 20);
    // The first pair comes from playing forwards, the second from playing backwards. Setting the
    // time to the middle fires nothing.
    EXPECT_EQ(listener->heard, "<>><");

    player->clip = clips["idle"];
    model->sceneObject()->SetActive(false);
    // Showing the object again starts the player's clip by itself. Nine steps of the looping clip
    // end at 0.125.
    model->sceneObject()->SetActive(true);
    Step(9);
    EXPECT_NEAR(ArmX(), 0.125f, kClose);
    player->Stop();
    Step();
    EXPECT_NEAR(ArmX(), 0.125f, kClose);
}

TEST_F(Animation, AChainOfConstraintsFollowsAnAnimatedBoneInTheSameFrame) {
    // Enabled last to first, and longer than the frame's two passes could settle by themselves.
    std::vector<Ref<Transform>> chain;
    for (int i = 0; i < 4; ++i) chain.push_back(Node("Rider"));
    for (int i = 0; i < 4; ++i) {
        const Ref<ParentConstraint> constraint = chain[i]->AddComponent<ParentConstraint>();
        // Each rider sits one unit above the next one and the last follows the arm, so rider 0
        // ends three units above the arm's 0.125.
        constraint->AddSource(i < 3 ? Node("Saddle", chain[i + 1], {0, 1, 0}) : arm, 1);
        constraint->isActive = true;
    }
    // Followers take over position and rotation but not scale, so the last rider must keep a scale
    // of one.
    arm->set_localScale({5, 5, 5});
    Step();
    EXPECT_EQ(chain[0]->position(), Vector3(0.125f, 3, 0));
    EXPECT_EQ(chain[3]->localScale(), Vector3::one());
}

TEST_F(Animation, AConstraintWeighsItsSourcesAndToleratesMissingOnes) {
    const Ref<Transform> follower = Node("Follower", nullptr, {9, 9, 9});
    const Ref<ParentConstraint> constraint = follower->AddComponent<ParentConstraint>();
    constraint->isActive = true;
    // A missing source counts for nothing, and with no other source the follower stays where it
    // is.
    constraint->AddSource(nullptr, 1);
    Step();
    EXPECT_EQ(follower->position(), Vector3(9, 9, 9));
    EXPECT_THROW(constraint->GetSource(1), Error);

    leg->set_eulerAngles({0, 90, 0});
    // The offset is turned with the source: (0, 0, 1) under 90 degrees becomes (1, 0, 0), added to
    // the leg's 2. The rotation offset makes 90 + 10 = 100.
    constraint->SetSource(0, {leg, 1, {0, 0, 1}, {0, 10, 0}});
    Step();
    EXPECT_EQ(follower->position(), Vector3(3, 0, 0));
    EXPECT_NEAR(follower->eulerAngles().y, 100, 0.01f);

    // Weights are relative to their sum: (1 * 3 + 3 * 7) / 4 = 6.
    constraint->AddSource(Node("Other", nullptr, {7, 0, 0}), 3);
    Step();
    EXPECT_EQ(follower->position(), Vector3(6, 0, 0));

    constraint->isActive = false;
    constraint->RemoveSource(0);
    Step();
    EXPECT_EQ(follower->position(), Vector3(6, 0, 0));
}

TEST_F(Animation, SwingingBonesLagSettleAvoidCollidersAndAreGivenBack) {
    Time::set_steppedDelta(1.0 / 30);
    const Ref<Transform> hair = Node("Hair", model);
    const Ref<Transform> tip = Node("Tip", Node("Lock", hair, {0, -1, 0}), {0, -1, 0});
    const Ref<BoneChain> chain = model->AddComponent<BoneChain>();
    chain->root = hair;
    Step();
    model->set_position({0.5f, 0, 0});
    Step();
    // After one frame the tip has covered less than half of the way; 150 more frames give it five
    // seconds to settle.
    EXPECT_LT(tip->position().x, 0.25f);
    Step(150);
    EXPECT_NEAR(tip->position().x, 0.5f, kClose);

    model->set_position({0, -5000, 0});
    Step();
    EXPECT_NEAR(tip->position().x, 0, kClose) << "a teleport is no swing";

    // The resting tip at (0, -2, 0) lies inside this sphere, whose centre is a little to the
    // right, so it is pushed out to the left.
    chain->colliders.push_back({Node("Shoulder", model, {0.1f, -2, 0}), 0.5f});
    Step(30);
    EXPECT_LT(tip->position().x, -0.3f);
    chain->set_enabled(false);
    // Checked without a step: disabling must put the bones back at once.
    EXPECT_NEAR(tip->position().x, 0, kClose);
}

} // namespace
