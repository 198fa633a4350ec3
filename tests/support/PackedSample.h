#pragma once

#include <filesystem>

namespace Testing {

class DevServer;

/// The sample game as the build packs it: data/ (the packaged data folder), cdn/ (the content server's tree) and keys/.
std::filesystem::path PackedSample();

/// Copies the sample's data folder to `folder`, with a configuration that names `server`, and gives `folder`.
std::filesystem::path SampleDataFor(const DevServer& server, const std::filesystem::path& folder);

} // namespace Testing
