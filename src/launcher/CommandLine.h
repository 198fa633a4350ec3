#pragma once

#include "engine/base/Markers.h"
#include "engine/host/MainLoop.h"
#include "engine/host/Window.h"

#include <optional>
#include <string>
#include <vector>

/// What the arguments of `rudar` ask for.
struct HOST_ONLY CommandLine {
    enum class ScriptMode {
        None,
        /// The file runs in place of the launcher.
        Script,
        /// The file runs beside the launcher.
        Drive,
    };

    /// Set when there is nothing to run: the help, or what is wrong with the arguments, has been printed.
    std::optional<int> exitCode;

    /// As they were given, without the program's name.
    std::vector<std::string> words;
    std::string dataFolder;
    /// --data was given: a script run with --script then has the asset system over that folder.
    bool hasDataFolder = false;
    std::string storageFolder;
    Engine::LoopOptions loop;
    Engine::WindowOptions window;
    /// No window is opened at all.
    bool noDraw = false;
    /// Where the last frame is saved; empty for nowhere.
    std::string screenshotFile;
    bool debugBuild = false;
    /// The desktop launcher comes before the launcher.
    bool chooseVersion = false;

    ScriptMode scriptMode = ScriptMode::None;
    std::string scriptFile;
    std::vector<std::string> scriptArguments;

    static CommandLine Parse(int argc, const char* const* argv);
};
