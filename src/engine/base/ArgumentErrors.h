#pragma once

#include "engine/base/Markers.h"

namespace CLI {
class App;
class ParseError;
} // namespace CLI

namespace Engine {

/// How every program answers a mistake in its arguments: what is wrong and one line of usage on standard error, and
/// the exit code 2. Help that was asked for is printed whole, with the code 0.
class HOST_ONLY ArgumentErrors {
public:
    static constexpr int kUsageError = 2;

    /// The exit code.
    static int Report(CLI::App& app, const CLI::ParseError& error);
};

} // namespace Engine
