/*
 * Tests the track that moves an object between two points. The kTweens helpers place points on the
 * x axis, make clips between them and play the clips on a bound mover, so a single coordinate
 * tells how far a clip has come. Since the first frame shows time 0 and each later one adds 0.25,
 * n frames after Play stand for (n - 1) x 0.25 seconds.
 */
#include "tests/story/StoryFixture.h"

namespace {

using StoryTweens = Testing::StoryFixture;

/// `place(name, x)` puts a point on the x axis; `tween(start, finish, fields)` is a clip between two of them;
/// `play(clips)` plays them on a tween track bound to "Mover" and gives the director and the mover.
constexpr const char* kTweens = R"(
    points = {}
    function place(name, x)
        points[name] = Engine.SceneObject(name)
        points[name].transform.position = Vector3(x, 0, 0)
    end
    function tween(start, finish, fields)
        local clip = Host.XSTransformTweenClip()
        clip.startLocation = {exposedName = start or ""}
        clip.endLocation = {exposedName = finish}
        for key, value in pairs(fields or {}) do clip.template[key] = value end
        return clip
    end
    function play(clips, x)
        local moves = track(Host.XSTransformTweenTrack, "move", clips)
        local story = director(timeline{moves})
        for name, point in pairs(points) do story:SetReferenceValue(name, point) end
        local mover = Engine.SceneObject("Mover")
        mover.transform.position = Vector3(x or 0, 0, 0)
        story:SetGenericBinding(story.playableAsset.tracks[1], mover)
        story:Play()
        return story, mover
    end
    function x(object) return object.transform.position.x end
)";

TEST_F(StoryTweens, EachCurveEasesTheObjectAlongTheClip) {
    RunLua(kTweens);
    PlayLua(R"(
        place("A", 0) place("B", 10)
        local cases = {{0, 2.5, 5}, {1, 3.771, 6.963}, {2, 1.5625, 5},
                       {3, 3.035, 5, {customStartingSpeed = 1, customEndingSpeed = 1}}}
        for _, case in ipairs(cases) do
            local fields = case[4] or {}
            fields.tweenType = case[1]
            local story, mover = play({{0, 2, tween("A", "B", fields)}})
            frames(3)
            near(x(mover), case[2], 0.001)
            frames(2)
            near(x(mover), case[3], 0.001)
            story.sceneObject:Destroy()
        end
    )");
}

// In the gap, at 2.5 seconds, the mover stands at 30: the end of the track's last clip, D, and not
// B, where the first clip ended. Before any clip has started, the mover keeps its own place at 7.
TEST_F(StoryTweens, AGapHoldsTheLastEndPoseAndAClipBlendsOnlyWhileItPlays) {
    RunLua(kTweens);
    PlayLua(R"(
        place("A", 0) place("B", 10) place("C", 20) place("D", 30)
        local story, mover = play({{0, 2, tween("A", "B")}, {3, 2, tween("C", "D")}})
        frames(5)
        near(x(mover), 5)
        frames(6)
        near(x(mover), 30)
        frames(6)
        near(x(mover), 25)
        story.sceneObject:Destroy()

        local late, waiting = play({{1, 1, tween("A", "B")}, {1, 2, tween("C", "D")}}, 7)
        frames(3)
        near(x(waiting), 7)
        assert(waiting.transform.rotation == Engine.Quaternion.identity)
    )");
}

// The second clip starts from 7.5, the pose written at 0.75, the last frame before it plays.
// Halfway to 20 that gives 7.5 + 12.5 / 2 = 13.75.
TEST_F(StoryTweens, AClipWithoutAStartBeginsWhereTheObjectIsWhenItFirstPlays) {
    RunLua(kTweens);
    PlayLua(R"(
        place("A", 0) place("B", 10) place("E", 20)
        local story, mover = play({{0, 1, tween("A", "B")}, {1, 1, tween(nil, "E")}})
        frames(7)
        near(x(mover), 13.75)
    )");
}

// The clip of zero length covers the same points as the good one, so x = 5 at one second shows
// that the good clip plays alone.
TEST_F(StoryTweens, AZeroLengthClipFailsItsStartAndTheRestPlays) {
    RunLua(kTweens);
    PlayLua(R"(
        place("A", 0) place("B", 10)
        local story, mover = play({{0, 0, tween("A", "B")}, {0, 2, tween("A", "B")}})
        frames(5)
        near(x(mover), 5)
    )");
    EXPECT_TRUE(TakeError("XSTransformTweenBehaviour.OnGraphStart: Transform tween clip has zero duration."));
}

} // namespace
