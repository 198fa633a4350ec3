#pragma once

#include "engine/base/Markers.h"
#include "engine/content/AssetName.h"

#include <bit>
#include <cstdint>

/// The byte layout that ArchiveWriter and ArchiveFile share; docs/content.md describes it.
namespace Engine::ArchiveLayout {

static_assert(std::endian::native == std::endian::little, "the records below are copied to and from files as they are");

inline constexpr std::string_view kSignature = "RUdarAr";
inline constexpr uint8_t kVersion = 1;
/// Bounds what a hostile size field can make the reader allocate.
inline constexpr uint32_t kLargestAsset = 512u << 20;

struct HOST_ONLY Header {
    char signature[7];
    uint8_t version;
    uint64_t fileSize;
    uint32_t indexSize;
    uint32_t indexCrc;
};

/// Followed by the records, the hash slots and the texts.
struct HOST_ONLY IndexHead {
    uint32_t assetCount;
    uint32_t slotCount;
    uint32_t nameSize;
};

inline constexpr uint8_t kCompressed = 1;

struct HOST_ONLY Record {
    /// From the end of the index.
    uint32_t offset;
    uint32_t storedSize;
    uint32_t size;
    uint32_t storedCrc;
    /// The asset's name and, straight after it, its kind.
    uint32_t textOffset;
    uint16_t nameSize;
    uint8_t kindSize;
    uint8_t flags;
};

static_assert(sizeof(Header) == 24 && sizeof(IndexHead) == 12 && sizeof(Record) == 24);

/// FNV-1a of the name without extension, in lower case.
inline uint32_t HashStem(std::string_view stem) {
    uint32_t hash = 2166136261u;
    for (const char c : stem) hash = (hash ^ static_cast<uint8_t>(AssetName::Fold(c))) * 16777619u;
    return hash;
}

} // namespace Engine::ArchiveLayout
