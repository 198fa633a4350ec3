#pragma once

#include "tools/pack/ContentFolder.h"
#include "tools/pack/SourceAsset.h"

#include <set>

namespace Pack {

struct ModelFile {
    const SourceAsset& source;
    /// Below the content folder.
    const std::string& path;
    const ContentFolder& content;
    /// The files that are packed in their own right; the model refers to such a picture and does not copy it.
    const std::set<std::string>& packedFiles;
};

struct ImportedModel {
    std::vector<SourceAsset> pieces;
    /// What the import left out, each with its JSON path.
    std::vector<std::string> warnings;
};

/// Splits a glTF model into its template, meshes, materials, pictures and clips. A mistake throws, naming the file and
/// the JSON path.
ImportedModel ImportModel(const ModelFile& file);

} // namespace Pack
