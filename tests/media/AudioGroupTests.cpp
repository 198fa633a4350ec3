/*
 * Drives audio groups from Lua and judges them by the loudness and pitch of the output, the order
 * of their finish callbacks and the asset references still held. The fixture serves a mixer, three
 * tones and a text that is no sound, then steps the manager's start routine until it is ready.
 * NewGroup makes the global `group` and notes each finished sound in `ended`, which AwaitEnds
 * polls from a coroutine. Sounds load in the background, so a test must finish the loads or wait
 * for an end before it measures anything.
 */
#include "core/TimerManager.h"
#include "engine/base/Files.h"
#include "media/audio/AudioManager.h"
#include "tests/support/AssetFixture.h"
#include "tests/support/LuaFixture.h"
#include "tests/support/Tones.h"

#include <gmock/gmock.h>

using namespace Engine;
using namespace Testing;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// "Music" occurs twice on purpose: the second one, under Effect, makes the start routine meet a
// key it already has. Only the first carries the MusicVolume parameter.
constexpr const char* kMixer = R"({"name": "Master", "groups": [
    {"name": "Music", "parameter": "MusicVolume"}, {"name": "Effect", "groups": [{"name": "Music"}]}]})";

// A finished sound is noted by its first letter, or as "-" when the callback gets no name, so
// "abn-" reads as a.wav, b.wav, note.txt and a clip without a name. AwaitEnds yields, so it works
// only in scripts started with PlayLua.
constexpr const char* kHelpers = R"(
    Audio = Host.AudioManager
    ended = {}
    function NewGroup(kind, ...)
        group = Audio.AddGroup("Effect_GUIOther", "Music", Host[kind], ...)
        group.onAudioFinish = function(name) ended[#ended + 1] = name and name:sub(1, 1) or "-" end
    end
    function AwaitEnds(count)
        while #ended < count do coroutine.yield() end
        return table.concat(ended)
    end)";

class AudioGroups : public WithLua<AssetFixture> {
protected:
    // The assets must be served before Init runs, since it loads the mixer from them.
    AudioGroups() {
        UseAssets({{"mixer/RUdarAudioMixer.mixer", kMixer},
                   {"sounds/a.wav", ToneFile(300, 0.1)},
                   {"sounds/b.wav", ToneFile(600, 0.1)},
                   {"sounds/long.wav", ToneFile(900, 9)},
                   {"texts/note.txt", "no sound"}});
        TimerManager::AddRoutine(AudioManager::Init());
        EXPECT_TRUE(StepUntil(AudioManager::isInitSuccessful));
        // The repeated Music key must be reported, yet the start above still succeeds.
        EXPECT_TRUE(TakeError("m_AudioMixerGroupMap exist key=Music "));
        RunLua(kHelpers);
    }

    // The mixer stays loaded for the whole test, so its single reference is left out and an empty
    // list means that no sound is held. The match is on the exact text, so a second mixer
    // reference would still show up.
    static std::vector<std::string> HeldSounds() {
        std::vector<std::string> held = OutstandingReferences();
        std::erase(held, "RUdarAudioMixer.mixer x1");
        return held;
    }
    // Tests mostly divide two readings, which makes them independent of the tone's own loudness.
    double Level() { return Listen(*this).loudness(); }
};

TEST_F(AudioGroups, VolumePauseAndTheFollowedListenerChangeWhatIsHeard) {
    // The first call comes before the group exists. Pausing the group later silences everything,
    // so no sound may be playing outside it.
    RunLua(R"(Audio.PlayGUIAudio("long.wav"); NewGroup("XAudioGroup"); Audio.PlayGUIAudio("long.wav"))");
    FinishLoads();
    const double full = Level();
    EXPECT_GT(full, 0.2);
    // The false keeps the new volume from being saved. A change of -6 dB is a factor of
    // 10^(-6/20), about 0.5.
    RunLua(R"(Audio.SetVolume("MusicVolume", -6, false); assert(Audio.GetSaveVolume("MusicVolume") == 0))");
    EXPECT_NEAR(Level() / full, 0.5, 0.01);
    // The target is saved at once, while the audible level is still on its way from 0.5 to 0.1,
    // which is -20 dB.
    RunLua(R"(Audio.SetTweenVolume("MusicVolume", -20, 1); assert(Audio.GetSaveVolume("MusicVolume") == -20))");
    EXPECT_THAT(Level() / full, testing::AllOf(testing::Lt(0.49), testing::Gt(0.2)));
    StepSeconds(1);
    EXPECT_NEAR(Level() / full, 0.1, 0.005);
    RunLua(R"(assert(Audio.GetVolume("Other") == -999); Audio.SetVolume("MusicVolume", 0); group:Pause())");
    EXPECT_LT(Level(), 1e-4);
    RunLua("group:UnPause()");
    EXPECT_NEAR(Level() / full, 1, 0.01);

    // The new sound replaces the one at full level. It is 10 units away and heard at a tenth; with
    // the listener following the hero at 8, the distance is 2 and the level one half.
    RunLua(R"(group:PlayAudio("long.wav", Host.Engine.Vector3(0, 0, 10)))");
    EXPECT_NEAR(Level() / full, 0.1, 0.005);
    RunLua(R"(local hero = Host.Engine.SceneObject("Hero").transform
        hero.position = Host.Engine.Vector3(0, 0, 8)
        Audio.Follow(hero))");
    EXPECT_NEAR(Level() / full, 0.5, 0.01);
}

// Asking again for a.wav while it is held returns the same number, 2, and adds no player; a
// missing asset gives -1. No player is active yet because the loads are pending. A file that
// cannot become a clip still reports its end, so callers waiting for it are not stuck. Removing
// number 5 frees the last player in use, and the pool never needed more than two.
TEST_F(AudioGroups, PlayersAreCountedReportedAndPooled) {
    PlayLua(R"(
        NewGroup("XAudioGroup", true, true)
        assert(not Audio.AddGroup("Effect_GUIOther", "Music", Host.XAudioGroup))
        assert(not Audio.AddGroup("Other", "Nowhere", Host.XAudioGroup))
        assert(group:PlayAudio("a.wav") == 2 and group:PlayAudio("a.wav") == 2 and group:PlayAudio("x.wav") == -1)
        assert(group:PlayAudio("b.wav", 1, 0.5) == 3 and group.AudioCount == 2 and group.ActiveAudioCount == 0)
        assert(AwaitEnds(2) == "ab")
        group:PlayAudio("note.txt")
        assert(AwaitEnds(3) == "abn")
        group:PlayAudio(Host.Engine.AudioClip("beep", 100, 1, 8000))
        assert(AwaitEnds(4) == "abn-")
        group:PlayAudio("a.wav"); group:PlayAudio("b.wav")
        group:RemoveAuidoByName("b.wav")
        assert(group:GetAuidoByName("a.wav") and not group:GetAuidoByName("b.wav"))
        group:RemoveAuido(5)
        assert(Audio.s_AudioPool.countAll == 2 and Audio.s_AudioPool.countInactive == 2))");
    EXPECT_THAT(HeldSounds(), IsEmpty());
}

// Each PlayAudio in this group replaces the sound before it, even one that is still loading, and
// the replaced ones report no end. Long.wav is asked for twice but held once.
TEST_F(AudioGroups, APlayerGivesBackOnlyTheReferenceThatItTook) {
    RunLua(R"(NewGroup("XAudioGroup")
        for _, name in ipairs{"note.txt", "long.wav", "a.wav", "long.wav"} do group:PlayAudio(name) end)");
    FinishLoads();
    EXPECT_NEAR(Listen(*this, 10).pitch(), 900, 15);
    EXPECT_THAT(HeldSounds(), ElementsAre("long.wav x1"));
    // This player was handed a clip and loaded nothing, so clearing it must leave the first
    // group's reference alone.
    RunLua(R"(local other = Audio.AddGroup("Other", "Effect", Host.XAudioGroup)
        other:PlayAudio(group:GetAuidoByName("long.wav").audioSource.clip)
        other:Clear()
        assert(#ended == 0))");
    EXPECT_THAT(HeldSounds(), ElementsAre("long.wav x1"));
}

// Both reactions change the group while it is reporting an end, so its bookkeeping must hold up
// when a callback starts or removes players. One pooled player at the end shows that b.wav reused
// the one a.wav had.
TEST_F(AudioGroups, TheFinishCallbackMayPlayOrClear) {
    PlayLua(R"(
        NewGroup("XAudioGroup")
        group.onAudioFinish:Add(function(name) if name == "a.wav" then group:PlayAudio("b.wav") else group:Clear() end end)
        group:PlayAudio("a.wav")
        assert(AwaitEnds(2) == "ab" and Audio.s_AudioPool.countInactive == 1))");
}

// The group asks for the asset from inside the completion event of the same asset's load. It must
// still get the clip, play it and hold a single reference.
TEST_F(AudioGroups, ASoundMayBePlayedFromTheEndOfItsOwnLoad) {
    RunLua(R"(NewGroup("XAudioGroup")
        local loader = Host.AssetManagement.AssetUtility.LoadAsset("long.wav", Host.Engine.AudioClip)
        loader.onComplete:Add(function() group:PlayAudio("long.wav") end))");
    FinishLoads();
    EXPECT_GT(Level(), 0.2);
    EXPECT_THAT(HeldSounds(), ElementsAre("long.wav x1"));
}

// Waiting for the clip makes sure that each player is destroyed after its load. Long.wav is then
// replaced by b.wav and reports nothing, while the destroyed b.wav counts as ended. Pause and
// UnPause run with the dead player still around, and the group must play a.wav normally
// afterwards.
TEST_F(AudioGroups, AGroupOutlivesAPlayerWhoseObjectWasDestroyed) {
    PlayLua(R"(
        NewGroup("XAudioGroup")
        for _, name in ipairs{"long.wav", "b.wav"} do
            group:PlayAudio(name)
            local player = group:GetAuidoByName(name)
            repeat coroutine.yield() until player.audioSource.clip
            player.sceneObject:DestroyImmediate()
        end
        group:Pause()
        group:UnPause()
        assert(AwaitEnds(1) == "b")
        group:PlayAudio("a.wav")
        assert(AwaitEnds(2) == "ba"))");
    EXPECT_THAT(HeldSounds(), IsEmpty());
}

// The second list is appended, not swapped in, so the ends read a, b, a. An empty name and a
// missing file are passed over without an end, and a queue that has run dry starts again on the
// next call.
TEST_F(AudioGroups, AQueueAppendsAndSkipsWhatIsMissing) {
    PlayLua(R"(
        NewGroup("XAudioQueueGroup")
        group:PlayAudio({"a.wav", "x.wav", "", "b.wav"})
        group:PlayAudio({"a.wav"})
        assert(AwaitEnds(3) == "aba" and group.AudioCount == 0)
        group:PlayAudio({"b.wav"})
        assert(AwaitEnds(4) == "abab"))");
    EXPECT_TRUE(Logged("引导音效资源缺失：x.wav"));
}

// A list of empty names plays nothing instead of cycling forever. After the switch to long.wav,
// ResetOldPlay starts the old list from its beginning, as the fourth end is "a" and not "b".
// PlayAudio(nil) lets that sound finish and then stops the cycle.
TEST_F(AudioGroups, ARepeatCycleSwitchesReturnsAndStops) {
    PlayLua(R"(
        NewGroup("XAudioRepCycleGroup")
        group:PlayAudio({"", ""})
        group:PlayAudio({"a.wav", "", "b.wav"})
        assert(AwaitEnds(3) == "aba")
        group:SwitchPlayAudio({"long.wav"})
        assert(group:GetAuidoByName("long.wav"))
        group:ResetOldPlay()
        group:PlayAudio(nil)
        assert(AwaitEnds(4) == "abaa" and group.AudioCount == 0))");
}

// With even draws, 40 in a row miss one of the two sounds about twice in 2^40 runs. The looping
// a.wav lasts only 0.1 seconds but still sounds after three, and since a loop never ends, the
// count stays at 40.
TEST_F(AudioGroups, ARandomCycleDrawsAgainUnlessItLoops) {
    PlayLua(R"(
        NewGroup("XAudioRandomCycleGroup")
        group:PlayAudio({""})
        group:PlayAudio({"a.wav", "", "b.wav"})
        local played = AwaitEnds(40)
        assert(played:find("a") and played:find("b"))
        group:Clear()
        group:PlayAudio({"a.wav"}, 1, true, 0.1))");
    FinishLoads();
    StepSeconds(3);
    EXPECT_NEAR(Listen(*this).pitch(), 300, 15);
    EXPECT_EQ(Eval<int>("#ended"), 40);
}

} // namespace
