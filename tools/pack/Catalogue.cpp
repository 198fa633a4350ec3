/*
 * Holds the source assets of a pack, turns them into their packed form and checks that what they
 * refer to exists. Add gives each asset a number, its index in m_Entries, by which the other
 * methods know it. An asset is packed when its bytes are first needed, by Import or by a store
 * that loads it for another asset, so the order of imports does not matter. Check loads assets
 * through one lasting store, which also collects their references. TakePacked comes last, as it
 * moves the bytes out.
 */
#include "tools/pack/Catalogue.h"

#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Strings.h"
#include "engine/content/AssetName.h"
#include "engine/content/AssetStore.h"
#include "engine/content/BuiltinResources.h"

namespace Pack {

using namespace Engine;

namespace {

/// "ui/Login.prefab: why", or "models/Hero.glb: Hero_Skin.mat: why" for a piece of a model.
[[noreturn]] void FailIn(const Catalogue::Entry& entry, std::string_view why) {
    // An error from an import may already begin with the asset's name, which is cut off so that it
    // does not appear twice. The name is put back only if the path does not end with it, as for a
    // material inside a model file.
    const std::string namePrefix = entry.source.name + ": ";
    if (why.starts_with(namePrefix)) why.remove_prefix(namePrefix.size());
    Fail("{}: {}{}", entry.path, entry.path.ends_with(entry.source.name) ? "" : namePrefix, why);
}

} // namespace

// Lets the engine's loading code read straight from the catalogue. The two stores below differ in
// how they look up a reference and in what they do about a dangling one.
class Catalogue::Store : public AssetStore {
public:
    explicit Store(Catalogue& catalogue) : m_Catalogue(catalogue) {}
    // Clearing happens here because the overrides below can still be called; in the base class's
    // destructor they would be gone.
    ~Store() override { Clear(true); }

    // Case is ignored. The exact name comes first, then the assets that share the stem: "hero" can
    // find both a prefab and a material, and the caller takes the first that loads as the type it
    // wants.
    std::vector<int> Find(std::string_view name) const override {
        const std::string key = Strings::ToLower(name);
        std::vector<int> found;
        if (const auto exact = m_Catalogue.m_ByName.find(key); exact != m_Catalogue.m_ByName.end())
            found.push_back(exact->second);
        for (auto [at, end] = m_Catalogue.m_ByStem.equal_range(key); at != end; ++at) found.push_back(at->second);
        return found;
    }

protected:
    Label LabelOf(int asset) const override { return {EntryOf(asset).source.name, EntryOf(asset).kind->name}; }
    // This may import the asset first, and that import may in turn read others.
    Bytes Read(int asset) override { return m_Catalogue.PackedBytes(asset); }
    Entry& EntryOf(int asset) const { return m_Catalogue.m_Entries[asset]; }

private:
    Catalogue& m_Catalogue;
};

/// Notes each reference, and refuses one that dangles.
class Catalogue::CheckingStore final : public Store {
public:
    using Store::Store;

private:
    Ref<Object> Lookup(int referrer, std::string_view name, const Type& type) override {
        for (const int asset : Find(name)) {
            if (Ref<Object> object = Load(asset, type)) {
                // Noted only after a successful load, so a namesake of another type does not count
                // as a reference. Built-in resources are not noted, since they have no number
                // here.
                EntryOf(referrer).references.insert(asset);
                return object;
            }
        }
        return BuiltinResources::Load(std::string(name), type);
    }

    void ReportDangling(int, const std::string& problem) override { Fail("{}", problem); }
};

/// Loads what one asset is baked from. That may refer to the asset itself (a scene to its navigation mesh), which does
/// not exist yet and reads as none.
class Catalogue::BakingStore final : public Store {
public:
    BakingStore(Catalogue& catalogue, int baked) : Store(catalogue), m_Baked(baked) {}

private:
    Ref<Object> Lookup(int, std::string_view name, const Type& type) override {
        // An asset whose import is still running is skipped, which also ends circles in which two
        // assets need each other.
        for (const int asset : Find(name))
            if (Ref<Object> object = EntryOf(asset).isImporting ? nullptr : Load(asset, type)) return object;
        return BuiltinResources::Load(std::string(name), type);
    }

    void ReportDangling(int referrer, const std::string& problem) override {
        // Only the asset being baked answers for its references here. Those of the assets it loads
        // are refused when CheckingStore loads them.
        if (referrer == m_Baked) Fail("{}", problem);
    }

    int m_Baked;
};

Catalogue::Catalogue() : m_Loaded(std::make_unique<CheckingStore>(*this)) {}

// Defined here because the stores are complete types only in this file, and deleting m_Loaded
// needs that.
Catalogue::~Catalogue() = default;

void Catalogue::Add(SourceAsset source, const std::string& path, const std::string& archive) {
    Entry entry{std::move(source), path, archive};
    entry.kind = AssetKinds::ForFile(entry.source.name);
    if (!entry.kind) FailIn(entry, "no kind of asset has this extension");

    const int asset = static_cast<int>(m_Entries.size());
    const std::string key = Strings::ToLower(entry.source.name);
    // Names have to be unique across folders and regardless of case, because references carry no
    // path: "ui/Login.prefab" and "old/login.prefab" clash.
    const auto [named, isNew] = m_ByName.emplace(key, asset);
    if (!isNew) FailIn(entry, fmt::format("the asset name is already taken by {}", m_Entries[named->second].path));
    m_ByStem.emplace(AssetName::Stem(key), asset);
    m_Entries.push_back(std::move(entry));
}

const Bytes& Catalogue::PackedBytes(int asset) {
    Entry& entry = m_Entries[asset];
    SourceAsset& source = entry.source;
    // An asset is imported at most once; a kind without an importer is packed as it stands.
    if (source.isPacked || !entry.kind->import) return source.bytes;

    BakingStore store(*this, asset);
    AssetStore::References references(store, asset);
    entry.isImporting = true;
    try {
        source.bytes = entry.kind->import({source.name, AsText(source.bytes), source.options, references});
    } catch (...) {
        // The flag must be lowered on failure too, or the asset would read as none from then on
        // instead of failing again.
        entry.isImporting = false;
        throw;
    }
    entry.isImporting = false;
    source.isPacked = true;
    return source.bytes;
}

void Catalogue::Import(int asset) {
    try {
        PackedBytes(asset);
    } catch (const std::exception& failure) {
        FailIn(m_Entries[asset], failure.what());
    }
}

void Catalogue::Check(int asset) {
    const Entry& entry = m_Entries[asset];
    try {
        // Asking for Object accepts whatever class the asset turns out to be. Loading resolves its
        // references on the way, which fills in the entry's references or fails on a dangling one.
        const Ref<Object> object = m_Loaded->Load(asset, Reflect::ClassOf<Object>());
        if (entry.kind->check) entry.kind->check(*object);
    } catch (const std::exception& failure) {
        FailIn(entry, failure.what());
    }
}

// Hands over whatever bytes the entry holds without packing them, so the import must have run, and
// nothing may need to read this asset afterwards.
PackedAsset Catalogue::TakePacked(int asset) {
    Entry& entry = m_Entries[asset];
    return {entry.source.name, entry.kind->name, std::move(entry.source.bytes)};
}

} // namespace Pack
