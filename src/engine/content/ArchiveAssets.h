#pragma once

#include "engine/content/ArchiveFile.h"
#include "engine/content/AssetStore.h"

namespace Engine {

/// What an Archive holds while it is open. Loads in flight share it, and so outlive the unloading safely.
class HOST_ONLY ArchiveAssets final : public AssetStore {
public:
    explicit ArchiveAssets(std::shared_ptr<const ArchiveFile> file) : m_File(std::move(file)) {}

    /// The first such asset in the open archives, newest first, or else among the built-in resources.
    static Ref<Object> LookupEverywhere(std::string_view name, const Type& type);

    const std::shared_ptr<const ArchiveFile>& file() const { return m_File; }
    std::vector<int> Find(std::string_view name) const override { return m_File->Find(name); }

    bool isClosed = false;

private:
    Label LabelOf(int asset) const override { return {m_File->NameOf(asset), m_File->KindOf(asset)}; }
    Bytes Read(int asset) override { return m_File->Read(asset); }
    Ref<Object> Lookup(int referrer, std::string_view name, const Type& type) override;

    std::shared_ptr<const ArchiveFile> m_File;
};

} // namespace Engine
