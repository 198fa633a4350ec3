/*
 * Holds source files as assets, numbered from 0 in the order they were added, and imports one each
 * time its bytes are read. The extension picks the kind, whose import function turns the text into
 * packed bytes.
 */
#include "engine/content/SourceStore.h"

#include "engine/base/Error.h"
#include "engine/content/AssetName.h"

namespace Engine {
namespace {

bool EndsInName(std::string_view path, std::string_view name) {
    if (name.size() > path.size()) return false;
    const size_t start = path.size() - name.size();
    // The match must start at a folder boundary: "Hero.prefab" fits "ui/Hero.prefab" but not
    // "ui/SuperHero.prefab".
    return (start == 0 || path[start - 1] == '/') && AssetName::Same(path.substr(start), name);
}

} // namespace

void SourceStore::AddSource(std::string_view path, std::string_view bytes, std::string_view options) {
    const AssetKind* kind = AssetKinds::ForFile(path);
    if (!kind) Fail("{}: no kind of asset has this extension", path);
    m_Sources.push_back({path, bytes, options, kind});
}

std::vector<int> SourceStore::Find(std::string_view name) const {
    std::vector<int> found;
    for (int asset = 0; asset < std::ssize(m_Sources); ++asset) {
        // With "a/Hero.prefab" as 0 and "b/Hero.prefab" as 1, "Hero.prefab" gives 1, 0 and "Hero"
        // gives 0, 1. Matches that include the extension precede those without.
        if (EndsInName(m_Sources[asset].path, name))
            found.insert(found.begin(), asset);
        else if (EndsInName(AssetName::Stem(m_Sources[asset].path), name))
            found.push_back(asset);
    }
    return found;
}

AssetStore::Label SourceStore::LabelOf(int asset) const {
    return {AssetName::OfPath(m_Sources[asset].path), m_Sources[asset].kind->name};
}

Bytes SourceStore::Read(int asset) {
    const Source& source = m_Sources[asset];
    if (!source.kind->import) return ToBytes(source.bytes);
    References references(*this, asset);
    const Json options = ParseContentJson(source.options);
    return source.kind->import({std::string(LabelOf(asset).name), source.bytes, options, references});
}

} // namespace Engine
