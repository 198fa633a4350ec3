/*
 * Turns the arguments into a CommandLine, with the CLI11 library doing the parsing. Parse fills in
 * the default folders, lets the Add functions bind options to fields of the result, and takes the
 * script's own arguments out of the list before the parser sees it. The options hold references to
 * the result, so it must stay in place until parsing is done. Help and bad arguments both end in
 * an exit code.
 */
#include "launcher/CommandLine.h"

#include "engine/base/ArgumentErrors.h"
#include "engine/base/Folders.h"
#include "engine/base/Strings.h"
#include "engine/render/Picture.h"

#include <CLI/CLI.hpp>

namespace {

CLI::Validator AboveZero() {
    const auto check = [](const std::string& text) {
        // CLI11 takes an empty string for success and any other for the error message. Text that
        // is no number has no value, and so compares as not above 0.
        return Engine::Strings::TryParseDouble(text) > 0.0 ? std::string() : text + " is not a number above 0";
    };
    return {check, ""};
}

void AddFolderOptions(CLI::App& app, CommandLine& line) {
    app.add_option("--data", line.dataFolder, "The packaged data folder")
        ->type_name("DIR")
        ->check(CLI::ExistingDirectory.description(""));
    // The help quotes the default, so storageFolder has to be filled in before this is called.
    const std::string storageHelp = fmt::format(
        "The root of all that the client writes; by default $XDG_DATA_HOME/rudar, or else ~/.local/share/rudar: here {}",
        line.storageFolder);
    app.add_option("--storage", line.storageFolder, storageHelp)->type_name("DIR");
}

void AddLoopOptions(CLI::App& app, Engine::LoopOptions& loop) {
    CLI::Option* fixedStep =
        app.add_option("--fixed-step", loop.fixedStep, "Advance every clock by this much per frame, and never sleep")
            ->type_name("SECONDS")
            ->check(AboveZero());
    app.add_option("--speed", loop.speed, "Run at most N times faster than the wall clock")
        ->type_name("N")
        ->check(AboveZero())
        ->needs(fixedStep);
    app.add_option("--frames", loop.frames, "Stop after N frames")->type_name("N")->check(AboveZero());
}

bool ReadSize(const std::string& text, Engine::WindowOptions& window) {
    const std::vector<std::string> sides = Engine::Strings::Split(text, 'x');
    if (sides.size() != 2) return false;
    // A side that does not parse becomes 0 and fails the range check, so "1280x" is refused just
    // as "0x720" is.
    window.width = Engine::Strings::TryParseInt(sides[0]).value_or(0);
    window.height = Engine::Strings::TryParseInt(sides[1]).value_or(0);
    return std::min(window.width, window.height) > 0 &&
           std::max(window.width, window.height) <= Engine::Picture::kMaxSide;
}

void AddDrawingOptions(CLI::App& app, CommandLine& line) {
    app.add_flag("--headless", line.window.headless, "Draw off screen, with no sound device");
    // The size is read twice: checkSize gives the worded error, takeSize fills the window. The
    // check reads into a scratch because ReadSize writes the sides even when it then refuses them.
    const auto takeSize = [&line](const CLI::results_t& words) { return ReadSize(words.front(), line.window); };
    const auto checkSize = [](const std::string& text) {
        Engine::WindowOptions scratch;
        return ReadSize(text, scratch) ? std::string()
                                       : fmt::format("{} is not a size: the form is WIDTHxHEIGHT, such as 1280x720, "
                                                     "each side from 1 to {}",
                                                     text, Engine::Picture::kMaxSide);
    };
    app.add_option("--size", takeSize, "The size of the screen in pixels")
        ->type_name("WxH")
        ->check(CLI::Validator(checkSize, ""));
    CLI::Option* noDraw = app.add_flag("--no-draw", line.noDraw, "Run everything, but issue no draw calls");
    app.add_option("--screenshot", line.screenshotFile, "Save the last frame")->type_name("PNG")->excludes(noDraw);
}

#ifndef RUDAR_SHIPPING
CLI::Option* AddScriptOption(CLI::App& app, CommandLine& line, const char* name, CommandLine::ScriptMode mode,
                             const char* help) {
    // Both script options write scriptFile; this records which of them was given, and their
    // exclusion of each other keeps the mode unambiguous.
    const auto choose = [&line, mode](const std::string&) { line.scriptMode = mode; };
    return app.add_option(name, line.scriptFile, help)->each(choose)->option_text("FILE [ARG...]");
}

void AddDeveloperOptions(CLI::App& app, CommandLine& line) {
    using enum CommandLine::ScriptMode;
    app.add_flag("--dev", line.debugBuild, "Set the debug-build flag");
    CLI::Option* script = AddScriptOption(app, line, "--script", Script, "Skip the launcher and run a Lua file");
    CLI::Option* drive =
        AddScriptOption(app, line, "--drive", Drive, "Run a Lua file beside the launcher")->excludes(script);
    app.add_flag("--choose-version", line.chooseVersion, "First pick one of the content host's versions")
        ->excludes(script, drive);
}
#endif

/// Removes the words between the script's name and the next "--" option, and all those after a "--" that follows the
/// script: they are the script's. The parser must not see them: it would take "-x" for an option and split "[1,2]"
/// into a list.
std::vector<std::string> TakeScriptArguments(std::vector<std::string>& words) {
    const auto option =
        std::ranges::find_if(words, [](const auto& word) { return word == "--script" || word == "--drive"; });
    if (option == words.end()) return {};
    // Steps over the option and its file, but stops at the end when the file is missing, and
    // leaves that error to the parser.
    const auto first = std::ranges::next(option, 2, words.end());
    const auto last = std::find_if(first, words.end(), [](const auto& word) { return word.starts_with("--"); });
    std::vector<std::string> arguments(first, last);
    const auto rest = words.erase(first, last);
    // Erasing invalidated the older iterators, so the search starts from the one it returned. For
    // "--script a.lua -x -- --dev" the first cut takes "-x" and this one "--dev", which leaves
    // "--script a.lua".
    const auto separator = std::find(rest, words.end(), "--");
    if (separator != words.end()) {
        arguments.insert(arguments.end(), std::next(separator), words.end());
        words.erase(separator, words.end());
    }
    return arguments;
}

} // namespace

CommandLine CommandLine::Parse(int argc, const char* const* argv) {
    CommandLine line{.dataFolder = Engine::Folders::data(), .storageFolder = Engine::Folders::storage()};
    CLI::App app("The RUdar client.", "rudar");
    AddFolderOptions(app, line);
    AddDrawingOptions(app, line);
    AddLoopOptions(app, line.loop);
#ifndef RUDAR_SHIPPING
    AddDeveloperOptions(app, line);
#endif

    // Skips the program's name, and copes with an argc of 0.
    std::vector<std::string> words(argv + std::min(argc, 1), argv + argc);
    line.words = words;
    line.scriptArguments = TakeScriptArguments(words);
    try {
        // The parser consumes its list from the back.
        app.parse(std::vector(words.rbegin(), words.rend()));
        // dataFolder has a default, so its value cannot tell whether the option was given.
        line.hasDataFolder = app.count("--data") > 0;
    } catch (const CLI::ParseError& error) {
        // CLI11 also throws for --help, so a request for help ends here too.
        line.exitCode = Engine::ArgumentErrors::Report(app, error);
    }
    return line;
}
