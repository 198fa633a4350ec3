/*
 * Serves the files built into the program as assets, through one store that imports each file when
 * it is first loaded. Load turns failures into a log entry and an empty result; LoadAsync wraps
 * the same call in a request that the next frame's advance completes.
 */
#include "engine/content/BuiltinResources.h"

#include "engine/base/BuiltinFiles.h"
#include "engine/base/Log.h"
#include "engine/content/AssetName.h"
#include "engine/content/SourceStore.h"
#include "engine/scene/Frame.h"

namespace Engine {
namespace {

class BuiltinStore final : public SourceStore {
public:
    BuiltinStore() {
        // Files of no known kind are skipped, as AddSource would throw for them. The list is built
        // once, so kinds must be registered before the store is made. Options for "a.png" come
        // from "a.png.import".
        for (const BuiltinFiles::Entry& file : BuiltinFiles::All())
            if (AssetKinds::ForFile(file.path))
                AddSource(file.path, file.bytes,
                          BuiltinFiles::Find(fmt::format("{}.import", file.path)).value_or("{}"));
    }
    ~BuiltinStore() override { Clear(true); }

private:
    // The default would turn to BuiltinResources after a miss, which is this same store again.
    Ref<Object> Lookup(int, std::string_view name, const Type& type) override { return Load(name, type); }
};

EngineStatic<BuiltinStore> s_Store;

class BuiltinLoading final : public AssetRequest {
public:
    BuiltinLoading(std::string name, const Type& type) : m_Name(std::move(name)), m_Type(type) {}

private:
    bool Advance() override {
        // The whole load happens within this one call, and a failure has already been logged
        // there.
        m_Asset = BuiltinResources::Load(m_Name, m_Type);
        return true;
    }

    std::string m_Name;
    const Type& m_Type;
};

} // namespace

Ref<Object> BuiltinResources::Load(const std::string& name) {
    return Load(name, Reflect::ClassOf<Object>());
}

Ref<Object> BuiltinResources::Load(const std::string& name, const Type& type) {
    try {
        return s_Store->Load(name, type);
    } catch (const std::exception& failure) {
        Log::Error("Cannot load a built-in resource: {0}", failure.what());
        return nullptr;
    }
}

Ref<AssetRequest> BuiltinResources::LoadAsync(const std::string& name) {
    return LoadAsync(name, Reflect::ClassOf<Object>());
}

Ref<AssetRequest> BuiltinResources::LoadAsync(const std::string& name, const Type& type) {
    return New<BuiltinLoading>(name, type);
}

} // namespace Engine
