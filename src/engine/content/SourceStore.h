#pragma once

#include "engine/content/AssetStore.h"

namespace Engine {

/// Assets that were never packed: each is imported from its source file when it is loaded.
class HOST_ONLY SourceStore : public AssetStore {
public:
    /// The texts must outlive the store; `options` is JSON. Throws for an extension of no known kind.
    void AddSource(std::string_view path, std::string_view bytes, std::string_view options = "{}");

    /// The name may begin with some or all of the file's folders.
    std::vector<int> Find(std::string_view name) const override;

private:
    struct Source {
        std::string_view path, bytes, options;
        const AssetKind* kind;
    };

    Label LabelOf(int asset) const override;
    Bytes Read(int asset) override;

    std::vector<Source> m_Sources;
};

} // namespace Engine
