#pragma once

#include "engine/base/Bytes.h"
#include "engine/base/Markers.h"

#include <string>

namespace Engine {

/// One asset as an archive holds it.
struct HOST_ONLY PackedAsset {
    /// In its original case, with the extension.
    std::string name;
    /// The name of its AssetKind.
    std::string kind;
    Bytes bytes;
};

/// The bytes of an archive of these assets, in this order; the same input gives the same bytes. Throws for what is too
/// large for the format.
Bytes WriteArchive(std::string_view name, std::span<const PackedAsset> assets);

} // namespace Engine
