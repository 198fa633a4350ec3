/*
 * Checks which source poses a bone: an animator's own controller or a timeline's animation track
 * bound to that animator. The controller holds the bone at x = 100, far from the values of the
 * timeline clips, so one coordinate shows who wrote last. Play builds a timeline from clip names,
 * binds it and starts it; each Step then advances a quarter second. Further cases swap a clip
 * during playback and let one animator pose another's hierarchy.
 */
#include "engine/timeline/AnimationTrack.h"
#include "engine/animation/AnimationSources.h"
#include "engine/base/Json.h"
#include "engine/content/AssetKind.h"
#include "engine/scene/Time.h"
#include "engine/timeline/PlayableDirector.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

/// A model with a bone "Arm" whose controller holds it at x = 100. The clips move it along x over one second.
class AnimationTrackTest : public Testing::EngineFixture, AssetResolver {
protected:
    AnimationTrackTest() {
        Time::set_steppedDelta(0.25);
        clips["hold"] = Clip(R"({"loop": true, "bones": {"Arm": {"position": [[0, 100, 0, 0], [1, 100, 0, 0]]}}})");
        clips["rise"] = Clip(R"({"bones": {"Arm": {"position": [[0, 0, 0, 0], [1, 10, 0, 0]]}}})");
        clips["fall"] = Clip(R"({"bones": {"Arm": {"position": [[0, -10, 0, 0], [1, -20, 0, 0]]}}})");
        const Ref<SceneObject> model = SceneObject::Create("Model");
        arm = SceneObject::Create("Arm")->transform();
        arm->SetParent(model->transform(), false);
        animator = model->AddComponent<Animator>();
        // Reading the state graph asks this fixture for its clips by name through Resolve, so the
        // clips map must be filled before this point.
        animator->set_controller(New<AnimationController>(std::make_shared<StateGraph>(
            ReadStateGraph(Json::Parse(R"({"states": {"hold": {"clip": "hold"}}})"), *this))));
    }

    Ref<AnimationClip> Clip(std::string_view json) { return New<AnimationClip>(ReadClip(Json::Parse(json))); }
    // An unknown name yields a null reference, and the lookup adds an empty entry to the map.
    Ref<Object> Resolve(std::string_view name, const Type&) override { return clips[std::string(name)]; }

    Ref<PlayableDirector> Play(const std::vector<std::string>& names) {
        const Ref<AnimationTrack> track = New<AnimationTrack>();
        track->name = "dance";
        for (size_t i = 0; i < names.size(); ++i) {
            const Ref<TimelineClip> clip = New<TimelineClip>();
            // Clips follow one another without a gap, the second starting at 1 and the third at 2.
            clip->start = double(i);
            clip->duration = 1;
            const Ref<AnimationPlayableAsset> asset = New<AnimationPlayableAsset>();
            asset->clip = clips[names[i]];
            clip->asset = asset;
            track->clips.push_back(clip);
        }
        const Ref<TimelineAsset> timeline = New<TimelineAsset>();
        timeline->tracks = {track};
        const Ref<SceneObject> object = SceneObject::Create("Story");
        // Kept inactive while being set up, so the component does not wake before playOnAwake is
        // cleared and the asset is in place.
        object->SetActive(false);
        const Ref<PlayableDirector> director = object->AddComponent<PlayableDirector>();
        director->playOnAwake = false;
        director->extrapolationMode = PlayableDirector::WrapMode::Hold;
        director->set_playableAsset(timeline);
        object->SetActive(true);
        // The key is the track's name, so it must match the name given to the track above.
        director->bindings->Set("dance", animator);
        director->Play();
        return director;
    }

    std::map<std::string, Ref<AnimationClip>> clips;
    Ref<Transform> arm;
    Ref<Animator> animator;
};

TEST_F(AnimationTrackTest, ClipsPoseTheBonesInsteadOfTheControllerWhileTheGraphPlays) {
    Step(2);
    EXPECT_FLOAT_EQ(arm->localPosition().x, 100);
    const Ref<PlayableDirector> director = Play({"rise"});
    // The first step evaluates time 0, so the third evaluates 0.5, halfway from 0 to 10.
    Step(3);
    EXPECT_FLOAT_EQ(arm->localPosition().x, 5);
    director->Stop();
    Step(2);
    EXPECT_FLOAT_EQ(arm->localPosition().x, 100);
}

TEST_F(AnimationTrackTest, ASwappedClipShowsFromTheNextEvaluation) {
    const Ref<PlayableDirector> director = Play({"rise"});
    Step(2);
    EXPECT_FLOAT_EQ(arm->localPosition().x, 2.5f);
    // Goes through the director's playableAsset, since the director plays its own copy of the
    // timeline.
    auto& asset = static_cast<AnimationPlayableAsset&>(*director->playableAsset()->tracks[0]->clips[0]->asset);
    asset.clip = clips["fall"];
    Step();
    // At time 0.5 the new clip is halfway from -10 to -20.
    EXPECT_FLOAT_EQ(arm->localPosition().x, -15);
}

TEST_F(AnimationTrackTest, AnAnimatorCanPoseAnotherAnimatorsRig) {
    const Ref<SceneObject> other = SceneObject::Create("Other");
    const Ref<Transform> otherArm = SceneObject::Create("Arm")->transform();
    otherArm->SetParent(other->transform(), false);
    const Ref<Animator> own = other->AddComponent<Animator>();
    animator->set_rig(own);
    // A disabled animator still lends its hierarchy; the posing is done by the other one.
    own->set_enabled(false);
    Step(2);
    EXPECT_FLOAT_EQ(otherArm->localPosition().x, 100);
    otherArm->set_localPosition({});
    const Ref<Transform> replaced = SceneObject::Create("Arm")->transform();
    // The old bone goes before the new one is attached, so the rig never holds two of the same
    // name. The animator must then find the replacement by itself.
    otherArm->sceneObject()->DestroyImmediate();
    replaced->SetParent(other->transform(), false);
    Step(2);
    EXPECT_FLOAT_EQ(replaced->localPosition().x, 100);
    animator->set_rig(nullptr);
    // Cleared first, so that 100 can only come from the animator driving its own hierarchy again.
    arm->set_localPosition({});
    Step(2);
    EXPECT_FLOAT_EQ(arm->localPosition().x, 100);
    EXPECT_THROW(animator->set_rig(animator), Error);
}

} // namespace
