/*
 * Tells requests for help, which CLI11 also throws as parse errors, from real mistakes by their
 * exit code of 0.
 */
#include "engine/base/ArgumentErrors.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

namespace Engine {

int ArgumentErrors::Report(CLI::App& app, const CLI::ParseError& error) {
    if (error.get_exit_code() == 0) return app.exit(error);
    std::string usage = CLI::Formatter().make_usage(&app, app.get_name());
    // Keeps the first line; without a line break, find gives npos and the whole text stays.
    usage.resize(std::min(usage.size(), usage.find('\n')));
    fmt::print(stderr, "{}: {}\n{} ({} --help describes them)\n", app.get_name(), error.what(), usage, app.get_name());
    return kUsageError;
}

} // namespace Engine
