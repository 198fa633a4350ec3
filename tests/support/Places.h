#pragma once

#include <filesystem>

namespace Testing {

/// The folder that holds the running test and the programs built beside it.
std::filesystem::path BinaryFolder();

/// The root of the checkout.
std::filesystem::path SourceFolder();

} // namespace Testing
