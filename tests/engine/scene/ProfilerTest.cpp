/*
 * Records a few frames, destroys the recorder and then parses the file it wrote, one JSON object
 * per line. Markers and samples made between two steps are expected in the line of the step that
 * follows.
 */
#include "engine/scene/Profiler.h"
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/base/Strings.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;

namespace {

using ProfilerRecording = Testing::EngineFixture;

TEST_F(ProfilerRecording, WritesOneLinePerFrameWithPhasesSamplesAndMarkers) {
    Profiler::Marker("ignored while nothing records");
    const Ref<ProfilingRecorder> recorder = SceneObject::Create("ProfilingSdk")->AddComponent<ProfilingRecorder>();
    // The first recorder already holds the recording, so this one gets no path, and destroying it
    // later must not end the recording.
    const Ref<ProfilingRecorder> second = SceneObject::Create("Another")->AddComponent<ProfilingRecorder>();
    EXPECT_NE(recorder->path().find("/profiling/"), std::string::npos);
    EXPECT_TRUE(second->path().empty());

    Step();
    Profiler::Marker("XButton.value");
    Profiler::Marker("XButton.value");
    Profiler::Marker("Button.onClick");
    {
        const Profiler::Scope outer("RadialBlur");
        const Profiler::Scope inner("Grayscale");
    }
    Step();
    Profiler::EndSample();
    EXPECT_TRUE(TakeError("Profiler.EndSample: no sample has begun"));
    second->sceneObject()->Destroy();
    Step();
    EXPECT_TRUE(Profiler::isRecording());

    const std::string path = recorder->path();
    recorder->sceneObject()->Destroy();
    Step();
    EXPECT_FALSE(Profiler::isRecording());

    const std::vector<std::string> lines = Strings::Split(Files::ReadText(path), '\n', Strings::EmptyParts::Drop);
    // The frame in which the recorder goes writes nothing.
    ASSERT_EQ(lines.size(), 3u);
    // The first step wrote lines[0]. The markers and scopes came after it, so they belong to the
    // second line, and the third must have no markers.
    const Json frameTwo = Json::Parse(lines[1]);
    EXPECT_EQ(frameTwo["markers"]["XButton.value"].AsInt(), 2);
    EXPECT_EQ(frameTwo["markers"]["Button.onClick"].AsInt(), 1);
    // Grayscale is declared last and so closes first, lying wholly within RadialBlur, which
    // therefore can't have taken less time.
    EXPECT_GE(frameTwo["samples"]["RadialBlur"].AsDouble(), frameTwo["samples"]["Grayscale"].AsDouble());
    EXPECT_TRUE(frameTwo["phases"]["Update"].IsNumber());
    EXPECT_EQ(frameTwo["frame"].AsInt() + 1, Json::Parse(lines[2])["frame"].AsInt());
    EXPECT_FALSE(Json::Parse(lines[2])["markers"].AsObject().size());
}

} // namespace
