#pragma once

#include "engine/content/ArchiveWriter.h"
#include "engine/content/AssetKind.h"

#include <map>
#include <memory>

namespace Engine {

/// Numbered packed assets and the objects that have been made from them: the core that archives, the built-in
/// resources and the packer share. Loading throws for an asset that is damaged, naming it.
class HOST_ONLY AssetStore {
public:
    virtual ~AssetStore() = default;

    /// The first object of that type among the assets that the name stands for; none when there is none.
    Ref<Object> Load(std::string_view name, const Type& type);
    /// `bytes` are the asset's packed bytes, when they have been read ahead.
    Ref<Object> Load(int asset, const Type& type, std::optional<Bytes> bytes = {});

    bool IsLoaded(int asset) const { return m_Slots.contains(asset); }
    /// Forgets the loaded objects, and destroys them if asked to.
    void Clear(bool destroy);

    /// The assets that a name stands for, best first.
    virtual std::vector<int> Find(std::string_view name) const = 0;

    /// The prefix of a reference that only the built-in resources answer.
    static constexpr std::string_view kBuiltinPrefix = "builtin:";

    /// Resolves references as one of the store's assets would.
    class References final : public AssetResolver {
    public:
        References(AssetStore& store, int referrer) : m_Store(store), m_Referrer(referrer) {}

        Ref<Object> Resolve(std::string_view reference, const Type& type) override {
            return m_Store.Resolve(m_Referrer, reference, type);
        }

    private:
        AssetStore& m_Store;
        int m_Referrer;
    };

protected:
    struct Label {
        /// With its extension.
        std::string_view name;
        std::string_view kind;
    };

    virtual Label LabelOf(int asset) const = 0;
    virtual Bytes Read(int asset) = 0;
    /// Answers a reference that `referrer` makes. The default looks in this store and then among the built-in
    /// resources.
    virtual Ref<Object> Lookup(int referrer, std::string_view name, const Type& type);
    /// Called for a reference that nothing answers. The default logs the problem.
    virtual void ReportDangling(int referrer, const std::string& problem);

private:
    class Loading;

    struct Slot {
        /// In the order the kind added them; destroyed ones keep their place until the asset is made again.
        std::vector<Ref<Object>> objects;
        bool isLoading = true;
    };

    Ref<Object> Resolve(int referrer, std::string_view reference, const Type& type);
    void Make(int asset, Slot& slot, std::optional<Bytes> bytes);

    std::map<int, std::shared_ptr<Slot>> m_Slots;
};

} // namespace Engine
