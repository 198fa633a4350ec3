#pragma once

#include "engine/content/ArchiveWriter.h"
#include "engine/content/AssetKind.h"
#include "tools/pack/SourceAsset.h"

#include <map>
#include <memory>
#include <set>

namespace Pack {

/// Every asset of the game. It imports each, and then loads each just as the client will, which finds the mistakes and
/// the references between them. Each step throws for a mistake, naming the source file.
class Catalogue {
public:
    struct Entry {
        SourceAsset source;
        /// The file that it comes from.
        std::string path;
        std::string archive;
        const Engine::AssetKind* kind = nullptr;
        /// The assets that it refers to; known once it has been checked.
        std::set<int> references;
        bool isImporting = false;
    };

    Catalogue();
    ~Catalogue();

    void Add(SourceAsset source, const std::string& path, const std::string& archive);
    void Import(int asset);
    void Check(int asset);

    const std::vector<Entry>& entries() const { return m_Entries; }
    /// Moves the bytes out, so it comes last.
    Engine::PackedAsset TakePacked(int asset);

private:
    class Store;
    class CheckingStore;
    class BakingStore;

    const Engine::Bytes& PackedBytes(int asset);

    std::vector<Entry> m_Entries;
    /// By name, and by name without extension; in lower case.
    std::map<std::string, int> m_ByName;
    std::multimap<std::string, int> m_ByStem;
    std::unique_ptr<CheckingStore> m_Loaded;
};

} // namespace Pack
