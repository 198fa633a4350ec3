/*
 * Builds a whole archive in memory: the header, the index, then the assets' stored bytes. Store
 * runs once for each asset and appends to the shared texts and data, whose lengths at that moment
 * become the offsets in its record. Records and hash slots both go by the order of `assets`, so
 * that order must stay the same throughout. A size that does not fit its field throws.
 */
#include "engine/content/ArchiveWriter.h"

#include "engine/base/Digest.h"
#include "engine/base/Error.h"
#include "engine/content/ArchiveLayout.h"

#include <zstd.h>

namespace Engine {
namespace {

using namespace ArchiveLayout;

constexpr int kCompressionLevel = 6;
constexpr size_t kSmallestWorthCompressing = 64;

// Appends the items just as they lie in memory, which is also how ItemAt reads them back.
template <class T> void Append(Bytes& bytes, std::span<const T> items) {
    const auto* first = reinterpret_cast<const uint8_t*>(items.data());
    bytes.insert(bytes.end(), first, first + items.size_bytes());
}

// A kind's name of 255 bytes fits its uint8_t, and one of 256 throws.
template <class T> T Narrow(size_t size, std::string_view what) {
    if (size > std::numeric_limits<T>::max()) Fail("{} is too large for an archive", what);
    return static_cast<T>(size);
}

/// Empty when compressing saves nothing.
Bytes Compress(ByteView bytes) {
    if (bytes.size() < kSmallestWorthCompressing) return {};
    Bytes packed(ZSTD_compressBound(bytes.size()));
    const size_t size = ZSTD_compress(packed.data(), packed.size(), bytes.data(), bytes.size(), kCompressionLevel);
    if (ZSTD_isError(size)) Fail("cannot compress: {}", ZSTD_getErrorName(size));
    // An equal size counts as no gain too, and the asset is then stored as it is.
    packed.resize(size < bytes.size() ? size : 0);
    return packed;
}

Record Store(const PackedAsset& asset, std::string& texts, Bytes& data) {
    // This bound also lets the two sizes below be cast without Narrow.
    if (asset.bytes.size() > kLargestAsset) Fail("{} is too large for an archive", asset.name);
    const Bytes compressed = Compress(asset.bytes);
    const ByteView stored = compressed.empty() ? asset.bytes : compressed;
    // The offsets are taken before the appends below. If the archive's name has 4 bytes and the
    // first asset's name and kind have 13, the text offsets are 4 and then 17.
    const Record record{.offset = Narrow<uint32_t>(data.size(), "the sum of the assets"),
                        .storedSize = static_cast<uint32_t>(stored.size()),
                        .size = static_cast<uint32_t>(asset.bytes.size()),
                        .storedCrc = Crc32(stored),
                        .textOffset = Narrow<uint32_t>(texts.size(), "the list of names"),
                        .nameSize = Narrow<uint16_t>(asset.name.size(), "an asset's name"),
                        .kindSize = Narrow<uint8_t>(asset.kind.size(), "a kind's name"),
                        .flags = compressed.empty() ? uint8_t(0) : kCompressed};
    texts.append(asset.name).append(asset.kind);
    Append(data, stored);
    return record;
}

/// Linear probing, at most half full. A slot holds an asset's position plus one.
std::vector<uint32_t> HashSlots(std::span<const PackedAsset> assets) {
    // Three assets get 7 slots. None get 1, so the modulo never divides by zero and an empty slot
    // is always left to end a search.
    std::vector<uint32_t> slots(assets.size() * 2 + 1);
    for (size_t index = 0; index < assets.size(); ++index) {
        size_t slot = HashStem(AssetName::Stem(assets[index].name)) % slots.size();
        while (slots[slot] != 0) slot = (slot + 1) % slots.size();
        // Plus one, because 0 marks an empty slot.
        slots[slot] = static_cast<uint32_t>(index + 1);
    }
    return slots;
}

} // namespace

Bytes WriteArchive(std::string_view name, std::span<const PackedAsset> assets) {
    // The archive's name leads the texts, so the first asset's text starts right after it.
    std::string texts(name);
    std::vector<Record> records;
    Bytes data;
    for (const PackedAsset& asset : assets) records.push_back(Store(asset, texts, data));
    const std::vector<uint32_t> slots = HashSlots(assets);

    // Plain casts are enough: everything counted here goes into the index, whose total size Narrow
    // checks below.
    const IndexHead head{static_cast<uint32_t>(records.size()), static_cast<uint32_t>(slots.size()),
                         static_cast<uint32_t>(name.size())};
    Bytes index;
    Append<IndexHead>(index, {&head, 1});
    Append<Record>(index, records);
    Append<uint32_t>(index, slots);
    Append<char>(index, texts);

    Header header{.signature = {},
                  .version = kVersion,
                  .fileSize = sizeof(Header) + index.size() + data.size(),
                  .indexSize = Narrow<uint32_t>(index.size(), "the index"),
                  .indexCrc = Crc32(index)};
    // Copied by itself because the field has exactly 7 characters and no room for a terminator.
    std::ranges::copy(kSignature, header.signature);
    Bytes file;
    file.reserve(header.fileSize);
    Append<Header>(file, {&header, 1});
    Append<uint8_t>(file, index);
    Append<uint8_t>(file, data);
    return file;
}

} // namespace Engine
