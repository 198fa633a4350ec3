/*
 * Checks playback by listening to the mix and comparing loudness, pitch and the number of frames a
 * sound lasts. Most volume checks first measure a full level and then test ratios to it, so the
 * order of statements matters: settings made earlier still apply later in the test. Listening
 * itself advances the sound, and the expected counts imply frames of 20 ms. Other cases cover
 * packed clips, content the packer refuses, and recording from a file that stands for a
 * microphone.
 */
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Microphone.h"
#include "engine/base/Files.h"
#include "engine/content/Archive.h"
#include "engine/scene/Time.h"
#include "tests/support/PackedContent.h"
#include "tests/support/Tones.h"

#include <gmock/gmock.h>

using namespace Engine;
using namespace Testing;
using testing::HasSubstr;
using testing::ThrowsMessage;

namespace {

// An absolute loudness, not a ratio to the full level; 1e-4 is 80 dB below an amplitude of 1.
constexpr double kSilent = 1e-4;

class Sound : public EngineFixture {
protected:
    static Ref<AudioClip> Tone(double seconds) {
        return AudioClip::Decode("tone", ToBytes(ToneFile(500, seconds)), MediaFormat::Sound);
    }
    static Ref<AudioSource> SourceOf(const Ref<AudioClip>& clip) {
        const auto source = SceneObject::Create()->AddComponent<AudioSource>();
        source->set_clip(clip);
        return source;
    }
    double Level() { return Listen(*this).loudness(); }
    // The limit of 5000 frames makes a sound that fails to stop end in a failed expectation
    // instead of a hanging test.
    int FramesUntilItEnds(const Ref<AudioSource>& source) {
        int frames = 0;
        for (; source->isPlaying() && frames < 5000; ++frames) Step();
        return frames;
    }
};

TEST_F(Sound, VolumesMuteAndPauseChangeTheMix) {
    const auto mixer = New<AudioMixer>(
        Json::Parse(R"({"parameter": "All", "groups": [{"name": "Music", "parameter": "Music"}, {"name": "Other"}]})"));
    const auto source = SourceOf(Tone(0.3));
    source->outputGroup = mixer->FindMatchingGroups("Master/Music").at(0);
    source->set_loop(true);
    source->Play();
    const Heard plain = Listen(*this);
    const double full = plain.loudness();
    EXPECT_GT(full, 0.2);
    EXPECT_NEAR(plain.pitch(), 500, 15);

    // Decibels become a factor of 10^(dB/20), so -6 gives about 0.5.
    mixer->SetFloat("Music", -6);
    EXPECT_NEAR(Level() / full, 0.5, 0.01);
    // Gains along the path to the master add up: -6 and -14 make -20 dB, a factor of 0.1.
    mixer->SetFloat("All", -14);
    EXPECT_NEAR(Level() / full, 0.1, 0.01);
    mixer->SetFloat("All", AudioMixerGroup::kSilence);
    EXPECT_LT(Level(), kSilent);
    // Here +6 cancels the -6 still set on Music, which leaves the source's own volume of 0.25 as
    // the whole ratio.
    mixer->SetFloat("All", 6);
    source->set_volume(0.25f);
    EXPECT_NEAR(Level() / full, 0.25, 0.01);

    source->outputGroup->mute = true;
    EXPECT_LT(Level(), kSilent);
    source->outputGroup->mute = false;
    source->Pause();
    // Level() lets frames pass, so an equal time afterwards shows that the pause really held the
    // position.
    const float pausedAt = source->time();
    EXPECT_LT(Level(), kSilent);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), pausedAt);
    source->UnPause();
    EXPECT_NEAR(Level() / full, 0.25, 0.01);

    // Ending the loop lets the current pass finish. A pass of 0.3 s is 15 frames, and 16 leaves
    // one for rounding.
    source->set_loop(false);
    EXPECT_LE(FramesUntilItEnds(source), 16);
}

TEST_F(Sound, APlacedSourceFadesWithDistanceAndComesFromItsSide) {
    const auto ear = SceneObject::Create()->AddComponent<AudioListener>()->transform();
    ear->set_position({100, 0, 0});
    const auto source = SourceOf(Tone(3));
    source->Play();
    // Measured before spatialBlend is set, so this is the level without any distance effect.
    const double full = Level();
    source->spatialBlend = 1;
    source->maxDistance = 9;

    source->transform()->set_position({100, 0, 4});
    // The default rolloff falls as one over the distance: 1/4 at 4 units.
    EXPECT_NEAR(Level() / full, 0.25, 0.01);
    source->rolloff = AudioRolloff::Linear;
    // Linear rolloff runs from full at distance 1 to nothing at maxDistance: (9 - 4) / (9 - 1) =
    // 0.625.
    EXPECT_NEAR(Level() / full, 0.625, 0.01);
    source->transform()->set_position({100, 0, 10});
    EXPECT_LT(Level(), kSilent);
    source->spatialBlend = 0.5f;
    // Half of the mix ignores distance and stays full while the placed half is silent at 10 units,
    // hence 0.5.
    EXPECT_NEAR(Level() / full, 0.5, 0.01);

    source->spatialBlend = 1;
    source->transform()->set_position({102, 0, 0});
    Heard heard = Listen(*this);
    EXPECT_GT(Loudness(heard.right), 2 * Loudness(heard.left));
    // Turning the listener half round moves the same source from its right to its left.
    ear->set_eulerAngles({0, 180, 0});
    heard = Listen(*this);
    EXPECT_GT(Loudness(heard.left), 2 * Loudness(heard.right));
}

TEST_F(Sound, ADelayCountsAsPlayingAndTheSoundEndsOnTimeAtAnyTimeScale) {
    Time::set_timeScale(0);
    const auto source = SourceOf(Tone(3));
    source->PlayDelayed(0.2f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_LT(Level(), kSilent);
    // The delay of 0.2 s and the tone of 3 s make 160 frames; the 6 are those already spent in
    // Level(). A time scale of zero must not hold any of them up.
    EXPECT_NEAR(FramesUntilItEnds(source) + 6, 160, 1);
}

TEST_F(Sound, AOneShotCanBeLouderAndEndsWithItsSource) {
    const auto source = SourceOf(nullptr);
    // A tone of 0.12 s lasts 6 frames, as long as Level() listens, so it has ended before the
    // second shot and does not add to that level.
    source->PlayOneShot(Tone(0.12));
    const double full = Level();
    source->PlayOneShot(Tone(5), 5);
    EXPECT_NEAR(Level() / full, 5, 0.1);
    source->sceneObject()->SetActive(false);
    EXPECT_LT(Level(), kSilent);
}

TEST_F(Sound, ALongPackedClipPlaysSeeksAndOutlivesItsArchive) {
    const PackedContent content({{"music/Theme.wav", ToneFile(300, 11, 8000)}});
    const Ref<Archive> archive = content.Open("music.asset");
    const auto source = SourceOf(archive->Load<AudioClip>("Theme"));
    EXPECT_FLOAT_EQ(source->clip()->length(), 11);
    EXPECT_NEAR(Pitch(source->clip()->GetData(80000), 8000), 300, 2);
    source->Play();
    // Seeking to 10 s in a clip of 11 s leaves 1 s, the 50 frames expected below.
    source->set_time(10);
    // Unloading comes after Play, so the rest of the clip must be heard without its archive.
    archive->Unload(true);
    EXPECT_NEAR(Listen(*this).pitch(), 300, 15);
    EXPECT_NEAR(FramesUntilItEnds(source) + 6, 50, 1);
}

TEST_F(Sound, ThePackerRefusesWhatCannotPlay) {
    // Each row holds a file name, its content and a part of the expected message. The first is a
    // playlist under a sound's name, which must be refused as undecodable, not followed to the
    // file it lists.
    const std::tuple<std::string, std::string, std::string> mistakes[] = {
        {"Noise.ogg", "#EXTM3U\nfile:///etc/passwd\n", "cannot decode Noise.ogg"},
        {"A.mixer", R"({"groups": [{"name": "X", "volumme": 3}]})", "Master/X has the unknown key volumme"},
        {"B.mixer", R"({"parameter": "V", "groups": [{"name": "X", "parameter": "V"}]})", "V is exposed twice"},
    };
    for (const auto& [name, bytes, message] : mistakes) {
        const PackedContent::Sources files{{"sounds/" + name, bytes}};
        EXPECT_THAT([&] { PackedContent packed(files); }, ThrowsMessage<std::exception>(HasSubstr(message)));
    }
}

TEST_F(Sound, AFullRecordingKeepsItsPosition) {
    EXPECT_TRUE(Microphone::devices().empty());
    Files::WriteText(dataFolder() + "/microphone.wav", ToneFile(440, 2));
    const Ref<AudioClip> clip = Microphone::Start(Microphone::devices().at(0), 1, 8000);
    Step(25);
    // 25 frames are 0.5 s, or 4000 samples at 8000 Hz.
    EXPECT_EQ(Microphone::position(), 4000);
    Step(50);
    EXPECT_FALSE(Microphone::isRecording());
    // By now 1.5 s have passed, but the clip holds 1 s. The position stays at the end instead of
    // returning to zero, so a caller can still tell how much was recorded.
    EXPECT_EQ(Microphone::position(), 8000);
    EXPECT_NEAR(Pitch(clip->GetData(), 8000), 440, 2);
}

} // namespace
