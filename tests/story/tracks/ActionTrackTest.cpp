/*
 * Tests the action track, whose clips pause a story, jump in time, mark places and send messages
 * to the scripts. Each test runs kActions for the Lua helpers, builds a timeline from entries of
 * start, duration and clip, and plays it. The scripts answer through the StoryActionControl that
 * playing puts on the director's object. The first frame after Play shows time 0 and each later
 * one adds 0.25, so exact times can be compared.
 */
#include "tests/story/StoryFixture.h"

namespace {

using StoryActions = Testing::StoryFixture;

// The helpers are Lua globals, so they outlive this chunk and a later PlayLua can use them. The
// numbers are the raw values that storyAction and condition take. `messages` empties `sent` as it
// reads it, so each check sees only what has arrived since the one before.
constexpr const char* kActions = R"(
    Pause, JumpToTime, JumpToMaker, Play, Marker = 3, 1, 2, 4, 0
    Always, WaitCallBack = 0, 2
    function action(fields)
        local made = Host.XStoryActionClip()
        for key, value in pairs(fields) do made[key] = value end
        return made
    end
    function messages() local taken = table.concat(sent, " ") sent = {} return taken end
    Paused, Playing, Stopped = Engine.PlayableDirector.State.Paused, Engine.PlayableDirector.State.Playing,
                               Engine.PlayableDirector.State.None
)";

// The pause lasts until ActionFinish brings the clip's own code: 4 is ignored, 5 resumes. From
// time 1, three frames lead to 1.75, still inside the clip, so a finished clip must not pause the
// story again.
TEST_F(StoryActions, APauseClipWaitsForItsCodeAndAnAnswerInsideTheMessageDoesNotStopTheStory) {
    RunLua(kActions);
    // In the second run the answer comes from within the WAIT message itself. Eight frames then
    // give 7 x 0.25 = 1.75, the time of a story that never stood still; a pause applied after the
    // answer would leave it at 1.
    PlayLua(R"(
        local wait = action{storyAction = Pause, condition = WaitCallBack, luaActionCode = "5", messageName = "WAIT"}
        local story = director(timeline{track(Host.XStoryActionTrack, "actions", {{1, 1, wait}, {3, 1, action{}}})})
        local control = story.sceneObject:GetComponent(Host.StoryActionControl)
        assert(control == nil)
        story:Play()
        control = story.sceneObject:GetComponent(Host.StoryActionControl)
        frames(5)
        assert(messages() == "WAIT:5" and story.state == Paused and story.time == 1)
        control:ActionFinish(4)
        assert(story.state == Paused)
        control:ActionFinish(5)
        assert(story.state == Playing and control.isFinish)
        frames(3)
        assert(messages() == "" and story.time == 1.75)

        story:Stop()
        assert(messages() == "FINISH_TOTALTIMELINE:-1")
        onMessage = function(name) if name == "WAIT" then control:ActionFinish(5) end end
        story.time = 0
        story:Play()
        frames(8)
        assert(messages() == "WAIT:5" and story.state == Playing and story.time == 1.75)
    )");
}

TEST_F(StoryActions, AJumpLoopsBackUntilTheScriptsReportItsCodeAndMarkersGiveTimes) {
    RunLua(kActions);
    // `seen` is built before `messages()` is called, because that call empties `sent` and the
    // failure text would lose its content. In the second story two markers share the label "here",
    // at 0.5 and 2.5; the jump at 2 must take the earlier one, so the time stays between 0.5 and
    // 2.
    PlayLua(R"(
        local loop = action{storyAction = JumpToTime, condition = WaitCallBack, luaActionCode = "7",
                            messageName = "LOOP", timeToJumpTo = 0.5}
        local story = director(timeline{track(Host.XStoryActionTrack, "actions", {{2, 0.5, loop}, {4, 1, action{}}})})
        story:Play()
        local control = story.sceneObject:GetComponent(Host.StoryActionControl)
        await(function() return story.time >= 1.75 end)
        local lowest = 10
        for _ = 1, 24 do frames(1) lowest = math.min(lowest, story.time) end
        local seen = table.concat(sent, " ") .. " " .. lowest .. " " .. story.time
        assert(messages() == "LOOP:7" and lowest == 0.5 and story.time < 2.5, seen)
        control:ActionFinish(7)
        await(function() return story.time >= 3 end)
        story:Stop()
        assert(messages() == "FINISH_TOTALTIMELINE:-1")

        local marked = director(timeline{track(Host.XStoryActionTrack, "actions", {
            {0.5, 0.5, action{storyAction = Marker, markerLabel = "here"}},
            {2, 0.5, action{storyAction = JumpToMaker, markerToJumpTo = "here", messageName = "GO"}},
            {2.5, 0.5, action{storyAction = Marker, markerLabel = "here"}}})})
        marked:Play()
        frames(9)
        local seen = table.concat(sent, " ") .. " " .. marked.time
        assert(messages() == "GO:-1" and marked.time == 0.5, seen)
        local passed = false
        for _ = 1, 12 do frames(1) passed = passed or marked.time < 0.5 or marked.time > 2 end
        assert(messages() == "" and not passed)
    )");
}

// Without a target the clip still sends GO, and the story runs on to 1.75 in eight frames.
TEST_F(StoryActions, AMissingMarkerSendsItsMessageWarnsOnceAndDoesNotJump) {
    RunLua(kActions);
    PlayLua(R"(
        local story = director(timeline{track(Host.XStoryActionTrack, "actions", {
            {1, 1, action{storyAction = JumpToMaker, markerToJumpTo = "nowhere", messageName = "GO"}}})})
        story:Play()
        frames(8)
        assert(messages() == "GO:-1" and story.time == 1.75)
    )");
    EXPECT_TRUE(Logged("there is no marker \"nowhere\""));
    // The clip is active in several of the frames played, so counting the log lines shows that the
    // warning is not repeated for each of them.
    int warnings = 0;
    for (const LogLine& line : log()) warnings += line.text.find("nowhere") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

// SKIP_A shows that the break code wins over the ordinary code: "12" is sent, not "5". The clip
// without breakNeedSendMsg sends nothing, and a second SendBreakMsg fails.
TEST_F(StoryActions, ASkipSendsEachSkippableClipsCodeOnceAndStoppingTellsTheScripts) {
    RunLua(kActions);
    // A name given with SetMessageName is sent on Stop, ahead of FINISH_TOTALTIMELINE. The twins
    // both keep the default name DO_ACTION, and two skippable clips with one name make
    // SendBreakMsg fail with that name in its error.
    PlayLua(R"(
        local function skippable(name, breakCode, code)
            return action{storyAction = Play, breakNeedSendMsg = true, messageName = name, breakActionCode = breakCode,
                          luaActionCode = code}
        end
        local story = director(timeline{track(Host.XStoryActionTrack, "actions", {
            {5, 1, skippable("SKIP_A", "12", "5")}, {6, 1, skippable("SKIP_B", "", "5")},
            {7, 1, skippable("SKIP_C", "", "")}, {8, 1, action{storyAction = Play}}})})
        story:Play()
        local control = story.sceneObject:GetComponent(Host.StoryActionControl)
        control:SendBreakMsg()
        assert(messages() == "SKIP_A:12 SKIP_B:5 SKIP_C:-1")
        assert(not pcall(control.SendBreakMsg, control) and messages() == "")

        control:SetMessageName("STORY_END")
        story:Stop()
        assert(messages() == "STORY_END:-1 FINISH_TOTALTIMELINE:-1")

        local twins = director(timeline{track(Host.XStoryActionTrack, "actions", {
            {1, 1, action{breakNeedSendMsg = true}}, {2, 1, action{breakNeedSendMsg = true}}})})
        twins:Play()
        local ok, failure = pcall(twins.sceneObject:GetComponent(Host.StoryActionControl).SendBreakMsg,
                                  twins.sceneObject:GetComponent(Host.StoryActionControl))
        assert(not ok and tostring(failure):find("DO_ACTION", 1, true) and messages() == "")
    )");
}

// Both clips start at 0, so the failure of "five" happens beside a good clip, which must still
// send its message with the default code -1.
TEST_F(StoryActions, ACodeThatIsNotANumberFailsOnlyItsOwnClip) {
    RunLua(kActions);
    PlayLua(R"(
        local story = director(timeline{track(Host.XStoryActionTrack, "actions", {
            {0, 1, action{storyAction = Play, luaActionCode = "five"}}, {0, 1, action{storyAction = Play}}})})
        story:Play()
        frames(1)
        assert(messages() == "DO_ACTION:-1")
    )");
    EXPECT_TRUE(TakeError("\"five\" is not an action code"));
}

} // namespace
