/*
 * Keeps one script file in s_File and drives it with two frame tasks. Compile, in the messages
 * phase, turns the text into a coroutine once there is a runtime and the preparation has ended;
 * Resume, in the update phase, advances it. WithFile wraps both, so that an exception from either
 * is logged and quits with code 1. Finish empties s_File before it quits, which is how the
 * shutdown task tells a file that ended from one that was cut short.
 */
#include "launcher/ScriptRunner.h"

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/host/Application.h"
#include "engine/lua/LuaRuntime.h"
#include "engine/scene/Frame.h"
#include "script/LuaEnvironment.h"

using namespace Engine;

namespace {

struct RunningFile {
    std::string path;
    std::string code;
    /// Passed by the first resumption only.
    VarArgs arguments;
    RoutineHandle preparation;
    Ref<LuaCoroutine> coroutine;
};

GameStatic<std::optional<RunningFile>> s_File;

void Finish(int exitCode) {
    s_File->reset();
    Application::Quit(exitCode);
}

template <void (*Step)(RunningFile&)> void WithFile() {
    // With no file started, or after Finish, both tasks do nothing.
    if (!s_File.IfMade() || !*s_File) return;
    try {
        Step(**s_File);
    } catch (const std::exception& failure) {
        Log::Error(failure.what());
        Finish(1);
    }
}

void Compile(RunningFile& file) {
    const Ref<LuaRuntime> runtime = LuaEnvironment::LuaEnv();
    // A coroutine that is already set keeps later frames from compiling the file again.
    if (runtime && !file.coroutine && !file.preparation.IsRunning())
        file.coroutine = runtime->NewCoroutine(runtime->Load(file.code, file.path));
}

void Resume(RunningFile& file) {
    // Finish destroys the object that `file` refers to, so nothing may touch it afterwards.
    if (file.coroutine && file.coroutine->Resume(std::exchange(file.arguments, {}))) Finish(0);
}

/// The exit code is then the client's own, so only this line tells a run that --frames or a signal cut short from one
/// whose file returned.
void NoteUnfinished() {
    if (s_File.IfMade() && *s_File) Log::Warning("{0} had not ended when the client stopped", (*s_File)->path);
}

const FrameTask s_Compile(Phase::Messages, &WithFile<Compile>);
const FrameTask s_Resume(Phase::Update, &WithFile<Resume>);
const ShutdownTask s_Unfinished(ShutdownStage::Scenes, &NoteUnfinished);

} // namespace

void ScriptRunner::Start(const std::string& path, const std::vector<std::string>& arguments,
                         RoutineHandle preparation) {
    *s_File =
        RunningFile{path, Files::ReadText(path), VarArgs(arguments.begin(), arguments.end()), std::move(preparation)};
}
