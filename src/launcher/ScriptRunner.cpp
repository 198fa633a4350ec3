#include "launcher/ScriptRunner.h"

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/host/Application.h"
#include "engine/lua/LuaRuntime.h"
#include "engine/scene/Frame.h"

using namespace Engine;

namespace {

struct RunningFile {
    Ref<LuaCoroutine> coroutine;
    /// Passed by the first resumption only.
    VarArgs arguments;
};

GameStatic<RunningFile> s_File;

void ResumeFile() {
    RunningFile* file = s_File.IfMade();
    if (!file || !file->coroutine) return;
    try {
        if (!file->coroutine->Resume(std::exchange(file->arguments, {}))) return;
        Application::Quit(0);
    } catch (const std::exception& failure) {
        Log::Error(failure.what());
        Application::Quit(1);
    }
    file->coroutine = nullptr;
}

const FrameTask s_Resume(Phase::Update, &ResumeFile);

} // namespace

void ScriptRunner::Start(const Ref<LuaRuntime>& runtime, const std::string& path,
                         const std::vector<std::string>& arguments) {
    const Ref<LuaFunction> body = runtime->Load(Files::ReadText(path), path);
    *s_File = {runtime->NewCoroutine(body), VarArgs(arguments.begin(), arguments.end())};
}
