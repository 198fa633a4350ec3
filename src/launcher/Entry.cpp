/*
 * Runs the client from its arguments to its exit code. RunClient sets up folders, sound, window
 * and loop, builds the first scene for the chosen mode and runs the loop until it gives a code. A
 * standard exception on the way is logged, and RudarMain then still shuts the frame state down
 * before it looks for a requested relaunch.
 */
#include "launcher/Entry.h"

#include "engine/audio/AudioOutput.h"
#include "engine/base/Folders.h"
#include "engine/base/Log.h"
#include "engine/host/Application.h"
#include "engine/host/Relaunch.h"
#include "engine/scene/Frame.h"
#include "launcher/CommandLine.h"
#include "launcher/Launcher.h"
#include "launcher/ScriptAssets.h"
#include "launcher/ScriptRunner.h"
#include "launcher/WindowsLauncher.h"
#include "script/LuaEnvironment.h"

using namespace Engine;

namespace {

void BuildFirstScene(const CommandLine& line) {
    using enum CommandLine::ScriptMode;
    if (line.scriptMode == Script) {
        RoutineHandle preparation;
        if (line.hasDataFolder) preparation = SceneObject::Create("Assets")->AddComponent<ScriptAssets>()->preparation;
        ScriptRunner::Start(line.scriptFile, line.scriptArguments, preparation);
        // A script run has no launcher to create the Lua environment, so it is created here.
        return LuaEnvironment::CreateLuaEnv();
    }
    if (line.scriptMode == Drive) ScriptRunner::Start(line.scriptFile, line.scriptArguments);

    const Ref<SceneObject> root = SceneObject::Create("rudar");
    if (line.chooseVersion)
        root->AddComponent<WindowsLauncher>()->arguments = line.words;
    else
        root->AddComponent<Launcher>();
}

int RunClient(const CommandLine& line) {
    Folders::SetRoots(line.dataFolder, line.storageFolder);
    // Stepped clocks do not follow real time, so such a run is allowed no sound device.
    if (!line.window.headless && line.loop.fixedStep <= 0) AudioOutput::AllowDevices();
    Application::SetDebugBuild(line.debugBuild);
    Screen::SetResolution(line.window.width, line.window.height);
    const auto window = line.noDraw ? nullptr : std::make_unique<Window>(line.window);
    MainLoop loop(line.loop);
    // Set before the scene is built, since the launcher reads it when its start stops on an alert.
    Launcher::SetUnattended(!window || window->isHeadless());
    BuildFirstScene(line);
    const int exitCode = loop.Run();
    if (!line.screenshotFile.empty()) Screen::SaveScreenshot(line.screenshotFile);
    // Also when the frames ran out before anybody pressed the alert's button.
    return exitCode == 0 && Launcher::hasStoppedOnAlert() ? 1 : exitCode;
}

} // namespace

int RudarMain(int argc, char** argv) {
    // Stays 1 when an exception cuts the run short.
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
