/*
 * Registers a loader that keeps a file's bytes unchanged as an asset; a leading UTF-8 byte-order
 * mark is skipped only when they are read as text.
 */
#include "engine/content/TextAsset.h"

#include "engine/content/AssetKind.h"

namespace Engine {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

void LoadText(AssetLoad& load) {
    load.Add(New<TextAsset>(ToBytes(load.bytes())));
}

const bool kRegistered =
    AssetKinds::Register({.name = "text", .extensions = {".txt", ".bytes", ".json", ".csv", ".xml"}, .load = LoadText});

} // namespace

const Bytes& TextAsset::bytes() const {
    RequireAlive();
    return m_Bytes;
}

// Reads through bytes(), so it too throws after release.
std::string TextAsset::text() const {
    const std::string_view all = AsText(bytes());
    return std::string(all.substr(all.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0));
}

void TextAsset::ReleaseResources() {
    m_Bytes = Bytes();
}

} // namespace Engine
