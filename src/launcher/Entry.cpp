#include "launcher/Entry.h"

#include "engine/audio/AudioOutput.h"
#include "engine/base/Folders.h"
#include "engine/base/Log.h"
#include "engine/host/Application.h"
#include "engine/host/Relaunch.h"
#include "engine/lua/LuaRuntime.h"
#include "engine/scene/Frame.h"
#include "launcher/CommandLine.h"
#include "launcher/ScriptRunner.h"

using namespace Engine;

namespace {

Ref<LuaRuntime> CreateRuntime() {
    const Ref<LuaRuntime> runtime = New<LuaRuntime>();
    Frame::AtNextShutdown(ShutdownStage::Scripts, [runtime] { runtime->Dispose(); });
    return runtime;
}

int RunClient(const CommandLine& line) {
    Folders::SetRoots(line.dataFolder, line.storageFolder);
    if (!line.window.headless && line.loop.fixedStep <= 0) AudioOutput::AllowDevices();
    Application::SetDebugBuild(line.debugBuild);
    Screen::SetResolution(line.window.width, line.window.height);
    const auto window = line.noDraw ? nullptr : std::make_unique<Window>(line.window);
    MainLoop loop(line.loop);
    if (line.scriptMode != CommandLine::ScriptMode::None) {
        ScriptRunner::Start(CreateRuntime(), line.scriptFile, line.scriptArguments);
    }
    const int exitCode = loop.Run();
    if (!line.screenshotFile.empty()) Screen::SaveScreenshot(line.screenshotFile);
    return exitCode;
}

} // namespace

int RudarMain(int argc, char** argv) {
    int exitCode = 1;
    try {
        const CommandLine line = CommandLine::Parse(argc, argv);
        exitCode = line.exitCode ? *line.exitCode : RunClient(line);
    } catch (const std::exception& failure) {
        Log::Error(failure.what());
    }
    Frame::Shutdown();
    return Relaunch::RunIfRequested(argv) ? exitCode : 1;
}
