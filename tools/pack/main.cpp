// rudar-pack: turns a content folder into what a content server serves and what a build carries.

#include "engine/base/ArgumentErrors.h"
#include "engine/base/Error.h"
#include "engine/host/Window.h"
#include "engine/scene/Frame.h"
#include "tools/pack/Keys.h"
#include "tools/pack/Packer.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>
#include <unistd.h>

namespace {

/// A terminal gets one line per stage that counts up; a log gets that line once.
void ShowProgress(std::string_view stage, size_t number, size_t count, std::string_view subject) {
    static const bool s_IsTerminal = isatty(STDOUT_FILENO);
    if (s_IsTerminal)
        fmt::print("\r\033[K{} {}/{} {:.60}{}", stage, number, count, subject, number == count ? "\n" : "");
    else if (number == 1)
        fmt::print("{} {}\n", stage, count);
    std::fflush(stdout);
}

/// Shaders can only be compiled where there is a graphics context.
void OpenContext(std::optional<Engine::Window>& window) {
    try {
        window.emplace(Engine::WindowOptions{.headless = true});
    } catch (const Engine::Error& failure) {
        fmt::print(stderr, "Shaders will not be compiled: {}\n", failure.what());
    }
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app("Packs a game's content. docs/content.md describes the formats.", "rudar-pack");
    app.require_subcommand(1);

    Pack::PackJob job;
    bool quiet = false;
    CLI::App& pack = *app.add_subcommand("pack", "Write OUT/cdn and OUT/data from a content folder");
    pack.add_option("content", job.contentFolder, "The folder that holds pack.json")
        ->required()
        ->check(CLI::ExistingDirectory);
    pack.add_option("--out", job.outputFolder, "Where the two trees go")->required();
    pack.add_option("--keys", job.keyFolder, "The folder that keygen wrote")->required();
    CLI::Option* patch = pack.add_option("--patch", job.patchLibrary, "A libnatbin.so to ship as the code patch");
    patch->needs(pack.add_option("--abi", job.patchAbi, "The patch's processor, such as x86_64")->needs(patch));
    pack.add_flag("--quiet", quiet, "Show no progress");

    CLI::App& keygen = *app.add_subcommand("keygen", "Make a key pair and secrets, keeping any that are there");
    keygen.add_option("folder", job.keyFolder, "Where they go")->required();

    std::string contentPath, file;
    CLI::App& sign = *app.add_subcommand("sign", "Sign a file with the developer key, for the debug page to run");
    sign.add_option("keys", job.keyFolder, "The folder that keygen wrote")->required();
    sign.add_option("path", contentPath, "The content path it is signed for, such as res/Inject/LuaMain.lua")
        ->required();
    sign.add_option("file", file, "The file; the signature goes beside it, under its name plus .sig")
        ->required()
        ->check(CLI::ExistingFile);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return Engine::ArgumentErrors::Report(app, error);
    }

    if (!quiet) job.onProgress = ShowProgress;
    job.onWarning = [](std::string_view warning) { fmt::print(stderr, "Warning: {}\n", warning); };
    std::optional<Engine::Window> window;
    if (pack.parsed()) OpenContext(window);
    int exitCode = EXIT_SUCCESS;
    try {
        if (keygen.parsed())
            Pack::GenerateKeys(job.keyFolder);
        else if (sign.parsed())
            Pack::SignWithDeveloperKey(job.keyFolder, contentPath, file);
        else
            Pack::PackContent(job);
    } catch (const std::exception& failure) {
        fmt::print(stderr, "{}\nrudar-pack failed.\n", failure.what());
        exitCode = EXIT_FAILURE;
    }
    Engine::Frame::Shutdown();
    return exitCode;
}
