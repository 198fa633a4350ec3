/*
 * Keeps the registry of asset kinds and reads the JSON that authors write. Kinds enter through
 * Register and are then found by name for packed assets or by extension for source files. Authored
 * text has its comments blanked before it is parsed, and an AssetLoad fills an object from the
 * result, resolving references through itself.
 */
#include "engine/content/AssetKind.h"

#include "engine/content/AssetName.h"
#include "engine/reflect/Serializer.h"
#include "engine/scene/Layers.h"

namespace Engine {
namespace {

/// A deque, because callers keep pointers to its entries.
std::deque<AssetKind>& AllKinds() {
    // Made at the first call, so static initialisers in other source files can register kinds in
    // whatever order they run.
    static std::deque<AssetKind> s_Kinds;
    return s_Kinds;
}

// Gives the index of the closing quote. A backslash skips the character after it, so an escaped
// quote does not end the string. An unclosed string gives an index at or past the end, which also
// ends the caller's loop.
size_t EndOfString(std::string_view text, size_t quote) {
    size_t at = quote + 1;
    while (at < text.size() && text[at] != '"') at += text[at] == '\\' ? 2 : 1;
    return at;
}

/// Comments become blanks, so that errors keep their line and column.
std::string BlankComments(std::string_view source) {
    std::string text(source);
    for (size_t at = 0; at + 1 < text.size(); ++at) {
        if (text[at] == '"') {
            at = EndOfString(text, at);
        } else if (text[at] == '/' && (text[at + 1] == '/' || text[at + 1] == '*')) {
            const std::string_view closer = text[at + 1] == '/' ? "\n" : "*/";
            // Searching behind the opener keeps its star from serving as the closer's too. A
            // comment that is never closed runs to the end of the text.
            const size_t found = text.find(closer, at + 2);
            const size_t end = found == std::string::npos ? text.size() : found + closer.size();
            std::replace_if(
                &text[at], &text[end], [](char c) { return c != '\n'; }, ' ');
            at = end - 1;
        }
    }
    return text;
}

int LayerNamed(const Json& name) {
    const int layer = Layers::Find(name.AsString());
    if (layer < 0) Fail("expected a number or the name of a layer, got \"{}\"", name.AsString());
    return layer;
}

/// One name is a layer's number, a list of them is a mask.
int64_t LayerOrMask(const Json& names) {
    if (names.IsString()) return LayerNamed(names);
    int mask = 0;
    for (const Json& name : names.AsArray()) mask |= Layers::Bit(LayerNamed(name));
    return mask;
}

} // namespace

Json ParseContentJson(std::string_view text) {
    return Json::Parse(BlankComments(text));
}

Json AssetLoad::ParseJson() const {
    return ParseContentJson(bytes());
}

JsonReading AssetLoad::reading() {
    // The lambda holds this load, so the JsonReading must not be used after the load is gone.
    const auto resolve = [this](const std::string& reference, const Type& type) -> RefBase {
        return Resolve(reference, type);
    };
    return {.refuseUnknownKeys = true, .resolve = resolve, .integerOf = LayerOrMask};
}

void AssetLoad::ReadFields(const Json& json, Object& object, const std::string& path) {
    JsonPath where(path);
    where.Report([&] { Serializer::Read(json, object, reading(), where); });
}

bool AssetKinds::Register(AssetKind kind) {
    AllKinds().push_back(std::move(kind));
    return true;
}

const AssetKind* AssetKinds::Find(std::string_view name) {
    // Of two kinds with the same name, the one registered first is found.
    const auto found = std::ranges::find(AllKinds(), name, &AssetKind::name);
    return found == AllKinds().end() ? nullptr : &*found;
}

const AssetKind* AssetKinds::ForFile(std::string_view fileName) {
    const std::string_view extension = AssetName::Extension(AssetName::OfPath(fileName));
    for (const AssetKind& kind : AllKinds())
        for (const std::string& known : kind.extensions)
            if (AssetName::Same(known, extension)) return &kind;
    return nullptr;
}

Bytes AssetKinds::ImportJson(const AssetSource& source) {
    return ToBytes(ParseContentJson(source.bytes).Dump());
}

} // namespace Engine
