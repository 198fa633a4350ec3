#pragma once

#include "engine/base/Bytes.h"
#include "engine/content/Requests.h"
#include "engine/reflect/Type.h"
#include "engine/scene/Scenes.h"

#include <memory>

namespace Engine {

class ArchiveAssets;
class ArchiveFile;

/// A packed set of assets, open until it is unloaded; then it tests as false. Its name is the one it was packed under,
/// whatever its file is called. Damaged or hostile bytes give none and a logged reason.
///
/// Asset names ignore case and may leave out the extension. Repeated loads give the same object; destroying that
/// releases the one asset, and the next load makes it anew. References to other assets are resolved when an asset
/// loads, among all the archives that are open then.
class FACTORY_MADE Archive final : public Object {
public:
    /// The 7 characters that every archive begins with.
    static std::string signature();

    /// A `crc` other than 0 must be the CRC-32 of the whole file.
    static Ref<Archive> OpenFile(const std::string& path, uint32_t crc = 0);
    static Ref<Archive> OpenMemory(Bytes bytes, uint32_t crc = 0);
    static Ref<ArchiveRequest> OpenFileAsync(const std::string& path, uint32_t crc = 0);
    static Ref<ArchiveRequest> OpenMemoryAsync(Bytes bytes, uint32_t crc = 0);

    /// In the order they were opened.
    static std::vector<Ref<Archive>> GetOpen();

    /// In packed order, in lower case, with their extensions.
    std::vector<std::string> GetAssetNames() const;
    /// The same for the scenes alone.
    std::vector<std::string> GetSceneNames() const;
    bool holdsScenes() const { return !GetSceneNames().empty(); }
    bool Contains(const std::string& name) const;

    /// The asset's main object; none, and a logged error that names the archive and the asset, when there is no such
    /// asset.
    Ref<Object> Load(const std::string& name);
    /// The asset's object of that type; none when it has none.
    Ref<Object> Load(const std::string& name, const Type& type);
    /// Of every asset that has one, in packed order.
    std::vector<Ref<Object>> LoadAll(const Type& type);
    Ref<AssetRequest> LoadAsync(const std::string& name);
    Ref<AssetRequest> LoadAsync(const std::string& name, const Type& type);
    /// The new scene is named like the asset, in its original case and without the extension.
    Ref<SceneRequest> LoadSceneAsync(const std::string& name, SceneLoadMode mode);

    template <class T> Ref<T> Load(const std::string& name) {
        return Load(name, Reflect::ClassOf<T>()).template As<T>();
    }
    template <class T> Ref<AssetRequest> LoadAsync(const std::string& name) {
        return LoadAsync(name, Reflect::ClassOf<T>());
    }

    /// Closes the archive. What was loaded from it is destroyed, or else stays fully usable; copies and loaded scenes
    /// survive either way. Loads in flight end without a result. Harmless twice.
    void Unload(bool destroyLoaded);

    HOST_ONLY explicit Archive(std::shared_ptr<const ArchiveFile> file);

private:
    void ReleaseResources() override;
    const std::shared_ptr<ArchiveAssets>& assets() const;

    std::shared_ptr<ArchiveAssets> m_Assets;
};

} // namespace Engine
