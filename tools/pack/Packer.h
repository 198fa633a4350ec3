#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Pack {

struct PackJob {
    /// Holds "pack.json" and the sources.
    std::string contentFolder;
    /// Gets "cdn" (the content server's tree) and "data" (the packaged data folder), each replaced whole.
    std::string outputFolder;
    /// What GenerateKeys wrote.
    std::string keyFolder;
    /// A code library to ship as the patch for that processor; empty for no patch.
    std::string patchLibrary;
    std::string patchAbi;
    /// Told of each step before it is taken; `number` runs from 1 to `count` within a stage.
    std::function<void(std::string_view stage, size_t number, size_t count, std::string_view subject)> onProgress;
    /// Told of what a source holds that is valid but left out, such as a model's cameras, with file and JSON path.
    std::function<void(std::string_view warning)> onWarning;
};

/// Packs a content folder; the same input gives the same bytes. Mistakes throw one error that lists them, a line each,
/// with file and JSON path, and leave earlier output untouched. Only the components and kinds of asset that the calling
/// program is linked with are known.
void PackContent(const PackJob& job);

} // namespace Pack
