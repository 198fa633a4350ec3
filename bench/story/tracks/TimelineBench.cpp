/*
 * Measures what playable directors cost: first how building a play graph grows with the number of
 * tracks, then what a frame of playing stories costs against hand-written update hooks. Both sides
 * of the second comparison read the same span tables and the same five points, and start at the
 * same offsets, so they have equal work. Names tie the timeline together: the tracks and tweens
 * carry strings that the directors later map to scene objects. Stepped time must be set before
 * frames are run, and the cost of an empty frame is subtracted before the comparison.
 */
#include "bench/support/Bench.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"
#include "engine/timeline/ActivationTrack.h"
#include "engine/timeline/PlayableDirector.h"
#include "story/tracks/XSTransformTweenClip.h"

using namespace Engine;

namespace {

// The report texts spell this number out, so a change here needs them changed too.
constexpr int kStories = 200;
// Also the divisor of the stepped delta, so that this many frames advance time by one second.
constexpr int kFramesPerRun = 30;
// Matches the end of both span tables, 5 + 5 and 6 + 4. HandTween wraps its time here, so a table
// that ends elsewhere would leave a gap or cut a span short.
constexpr double kLength = 10;

struct Span {
    double start, duration, ease;
};
/// Two activation clips that together cover the loop, and four overlapping tweens.
constexpr Span kShown[] = {{0, 5, 0}, {5, 5, 0}};
// Each span starts one second before the previous one ends, and eases over that second, so the two
// weights add up to 1: at 2.25 the first has 0.75 and the second 0.25. The ease must not be zero,
// since HandTween divides by it.
constexpr Span kMoves[] = {{0, 3, 1}, {2, 3, 1}, {4, 3, 1}, {6, 4, 1}};

// One ease value serves both ends of the clip.
Ref<TimelineClip> Clip(const Span& span, const Ref<PlayableAsset>& asset) {
    const Ref<TimelineClip> clip = New<TimelineClip>();
    clip->start = span.start;
    clip->duration = span.duration;
    clip->easeInDuration = clip->easeOutDuration = span.ease;
    clip->asset = asset;
    return clip;
}

Ref<TimelineAsset> MakeTimeline() {
    const Ref<ActivationTrack> shown = New<ActivationTrack>();
    shown->name = "shown";
    for (const Span& span : kShown) shown->clips.push_back(Clip(span, New<ActivationPlayableAsset>()));
    const Ref<XSTransformTweenTrack> moves = New<XSTransformTweenTrack>();
    moves->name = "move";
    // Tween i runs from point i to point i + 1, so neighbouring clips share a point. The names
    // must match those that MakePoints gives its objects.
    for (size_t i = 0; i < std::size(kMoves); ++i) {
        const Ref<XSTransformTweenClip> tween = New<XSTransformTweenClip>();
        tween->startLocation.exposedName = "P" + std::to_string(i);
        tween->endLocation.exposedName = "P" + std::to_string(i + 1);
        moves->clips.push_back(Clip(kMoves[i], tween));
    }
    const Ref<TimelineAsset> asset = New<TimelineAsset>();
    asset->tracks = {shown, moves};
    return asset;
}

std::vector<Ref<Transform>> MakePoints() {
    std::vector<Ref<Transform>> points;
    // The bound is inclusive because four moves need five points, P0 to P4.
    for (size_t i = 0; i <= std::size(kMoves); ++i) {
        points.push_back(SceneObject::Create("P" + std::to_string(i))->transform());
        // The points zigzag and turn: P3 stands at (3, 0, 1), turned by 90 degrees about the
        // vertical axis.
        points.back()->SetPositionAndRotation({float(i), 0, float(i % 2)}, Quaternion::Euler(0, 30.0f * i, 0));
    }
    return points;
}

// Sets up one story on the shared timeline. The points are shared between stories, while the prop
// and the mover are its own, so no two stories write to the same object.
Ref<PlayableDirector> AddStory(const Ref<TimelineAsset>& asset, const std::vector<Ref<Transform>>& points, int index) {
    const Ref<SceneObject> object = SceneObject::Create("Story");
    // Kept inactive until the references, bindings and start time are in place.
    object->SetActive(false);
    const Ref<PlayableDirector> director = object->AddComponent<PlayableDirector>();
    director->playOnAwake = false;
    director->extrapolationMode = PlayableDirector::WrapMode::Loop;
    director->set_playableAsset(asset);
    for (size_t i = 0; i < points.size(); ++i) director->SetReferenceValue(points[i]->name(), points[i]->sceneObject());
    // The keys are the track names set in MakeTimeline; a renamed track needs its key renamed
    // here.
    director->bindings->Set("shown", SceneObject::Create("Prop"));
    director->bindings->Set("move", SceneObject::Create("Mover"));
    // Spreads the stories evenly over the loop, so a frame meets clips at many different phases:
    // story 50 starts at 50 * 10 / 200 = 2.5 seconds.
    director->set_time(index * kLength / kStories);
    object->SetActive(true);
    director->Play();
    return director;
}

/// What a director does each frame, written by hand in an update hook: the same weights, eased lerps and activation.
class HandTween : public Behaviour {
public:
    Curve ease = Curve({Keyframe(0, 0, 1, 1), Keyframe(1, 1, 1, 1)});
    std::vector<Ref<Transform>> points;
    Ref<SceneObject> prop;
    Ref<Transform> mover;
    double time = 0;

protected:
    void OnUpdate() override {
        // Keeps the time within [0, 10) and carries the remainder over the wrap: 9.99 plus a
        // thirtieth becomes about 0.023.
        time = std::fmod(time + Time::deltaTime(), kLength);
        bool isShown = false;
        // Spans include their start but not their end, so at exactly 5 the second one takes over
        // without a gap.
        for (const Span& span : kShown) isShown = isShown || (time >= span.start && time < span.start + span.duration);
        if (prop->activeSelf() != isShown) prop->SetActive(isShown);
        Vector3 position;
        // All four components start at zero because this is a sum to add to, not a rotation;
        // starting from the identity would bias the blend.
        Quaternion rotation(0, 0, 0, 0);
        float total = 0;
        for (size_t i = 0; i < std::size(kMoves); ++i) {
            const Span& span = kMoves[i];
            const double local = time - span.start;
            if (local < 0 || local >= span.duration) continue;
            // A trapezoid: it rises over the ease, stays at 1 and falls over the ease. In the
            // first span, 0.25 seconds in, it is min(1, 0.25, 2.75) = 0.25.
            const float weight = float(std::min({1.0, local / span.ease, (span.duration - local) / span.ease}));
            const float progress = Math::Clamp01(ease.Evaluate(float(local / span.duration)));
            position += Vector3::Lerp(points[i]->position(), points[i + 1]->position(), progress) * weight;
            const Quaternion turned =
                Quaternion::Lerp(points[i]->rotation(), points[i + 1]->rotation(), progress).normalized();
            rotation = {rotation.x + turned.x * weight, rotation.y + turned.y * weight, rotation.z + turned.z * weight,
                        rotation.w + turned.w * weight};
            total += weight;
        }
        const Quaternion current = mover->rotation();
        // Whatever weight the clips leave goes to the mover's present pose. At time 0.25 the clips
        // hold 0.25, so 0.75 of the present position stays; without this the mover would be pulled
        // towards the origin at both ends of the loop.
        position += mover->position() * (1 - total);
        rotation = {rotation.x + current.x * (1 - total), rotation.y + current.y * (1 - total),
                    rotation.z + current.z * (1 - total), rotation.w + current.w * (1 - total)};
        // A weighted sum of unit quaternions is generally shorter than one, so it is scaled back
        // to unit length before use.
        const float length = std::sqrt(Quaternion::Dot(rotation, rotation));
        mover->SetPositionAndRotation(
            position, {rotation.x / length, rotation.y / length, rotation.z / length, rotation.w / length});
    }
};

// The points must number one more than the moves, since OnUpdate reads points[i + 1]. The prop and
// mover must be set before the next frame, because OnUpdate uses them unchecked.
Ref<HandTween> AddHandTween(const std::vector<Ref<Transform>>& points, int index) {
    const Ref<HandTween> hand = SceneObject::Create("Hand")->AddComponent<HandTween>();
    hand->points = points;
    hand->prop = SceneObject::Create("Prop");
    hand->mover = SceneObject::Create("Mover")->transform();
    // The same offset as in AddStory, so both sides are spread over the loop alike.
    hand->time = index * kLength / kStories;
    return hand;
}

// Covers a second only while the stepped delta is 1 / kFramesPerRun.
void RunOneSecond() {
    for (int frame = 0; frame < kFramesPerRun; ++frame) Frame::Step();
}

/// A round of the frame's measures, about a millisecond with the stories.
constexpr int kFramesPerRound = 8;
constexpr int kRounds = 300;

void RunRound() {
    for (int frame = 0; frame < kFramesPerRound; ++frame) Frame::Step();
}

/// A timeline of that many activation tracks, each bound to an object of its own.
Ref<PlayableDirector> MakeWideStory(int tracks) {
    const Ref<TimelineAsset> asset = New<TimelineAsset>();
    const Ref<SceneObject> object = SceneObject::Create("Wide story");
    const Ref<PlayableDirector> director = object->AddComponent<PlayableDirector>();
    director->playOnAwake = false;
    director->set_playableAsset(asset);
    for (int i = 0; i < tracks; ++i) {
        const Ref<ActivationTrack> track = New<ActivationTrack>();
        // Bindings are looked up by track name, so each track needs a distinct one: shown0, shown1
        // and so on.
        track->name = "shown" + std::to_string(i);
        track->clips.push_back(Clip({0, 5, 0}, New<ActivationPlayableAsset>()));
        asset->tracks.push_back(track);
        director->bindings->Set(track->name, SceneObject::Create("Prop"));
    }
    return director;
}

/// Builds a director's play graph and tears it down again, that many times.
std::function<void()> Rebuild(const Ref<PlayableDirector>& director, int times) {
    // Captures by value, so the function stays valid after Rebuild has returned.
    return [director, times] {
        for (int i = 0; i < times; ++i) {
            director->Play();
            director->Stop();
        }
    };
}

} // namespace

BENCH(BuildingGraphs) {
    const Ref<PlayableDirector> few = MakeWideStory(50);
    const Ref<PlayableDirector> many = MakeWideStory(500);
    // Short rounds, many of them by turns, so that both sizes meet the machine's fast spells.
    const auto [large, small] = Bench::CpuSecondsByTurns(Rebuild(many, 1), Rebuild(few, 10), 2000);
    // The small side rebuilds ten times per round, hence the division by 10. With ten times the
    // tracks, linear growth gives a ratio near 10, which the limit of 12 admits; quadratic growth
    // would come near 100.
    Bench::Compare("building the play graph of a timeline of 500 tracks, against one of 50", large * 1e3,
                   small / 10 * 1e3, "ms", 12);
    few->sceneObject()->DestroyImmediate();
    many->sceneObject()->DestroyImmediate();
}

BENCH(PlayingStories) {
    Time::set_steppedDelta(1.0 / kFramesPerRun);
    const std::vector<Ref<Transform>> points = MakePoints();
    std::vector<Ref<HandTween>> hands;
    for (int i = 0; i < kStories; ++i) hands.push_back(AddHandTween(points, i));
    const Ref<TimelineAsset> asset = MakeTimeline();
    std::vector<Ref<PlayableDirector>> directors;
    for (int i = 0; i < kStories; ++i) directors.push_back(AddStory(asset, points, i));
    // A second with both sides running, so that first-time work falls outside the measurements.
    RunOneSecond();

    // The empty frame, the update hooks and the stories take turns round by round, the others switched off (a director
    // switched off pauses, and plays on when switched on), with a frame untimed after each switch: the machine is
    // sometimes much slower for a while, and short rounds find its fast spells, which all three then meet.
    const auto only = [&](bool byHand, bool byTimeline) {
        // The flags are copied because they are parameters of the outer lambda and end with its
        // call; the two vectors outlive the measurement and are taken by reference.
        return [&, byHand, byTimeline] {
            for (const Ref<HandTween>& hand : hands) hand->set_enabled(byHand);
            for (const Ref<PlayableDirector>& director : directors) director->set_enabled(byTimeline);
            Frame::Step();
        };
    };
    const std::vector<double> seconds = Bench::CpuSecondsByTurns(
        {{only(false, false), &RunRound}, {only(true, false), &RunRound}, {only(false, true), &RunRound}}, kRounds);
    // Turns the seconds of a round into microseconds per frame: 0.0008 seconds over 8 frames is
    // 100. The results follow the order of the sides above.
    const double empty = seconds[0] * 1e6 / kFramesPerRound;
    const double byHand = seconds[1] * 1e6 / kFramesPerRound - empty;
    const double timeline = seconds[2] * 1e6 / kFramesPerRound - empty;
    Bench::Compare("a frame's timeline phase with 200 playing stories, against update hooks doing the same", timeline,
                   byHand, "us", 2);
    // Relies on the last side timed having left the directors on and the hand tweens off, so it
    // must stay after the rounds.
    Bench::Report("allocations in 30 steady frames of 200 playing stories",
                  static_cast<double>(Bench::Allocations(RunOneSecond)), "", 0);
    Frame::Shutdown();
}
