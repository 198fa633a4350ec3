#pragma once

#include "engine/base/Map.h"
#include "engine/scene/Behaviour.h"

#include <deque>

namespace Engine {
class HttpRequest;
class LuaTable;
class Sprite;
class Texture2D;
} // namespace Engine

class GameSdkProxy;

/// Turns photos on the device into sprites: those of the photo folder by name, and those that the player picks in the
/// SDK's gallery. Both kinds are kept for the life of the component.
class LoadTakePhotosImages : public Engine::Behaviour {
public:
    /// One queued load.
    class TakePhotosImage : public Engine::Counted {
    public:
        /// The texture is none when the load failed.
        using Complete = Engine::Callback<void(const std::string& photosName, const Ref<Engine::Texture2D>& texture)>;

        TakePhotosImage(std::string url, std::string photosName, Complete onComplete);

        /// A local path.
        std::string url;
        std::string photosName;
        Complete onComplete;

        Engine::Routine OnDownLoad();
        void OnDownLoadFinish(const Ref<Engine::HttpRequest>& request);
        void OnDownLoadError(const Ref<Engine::HttpRequest>& request);
        void OnBeginLoadImg() {}
    };

    /// Receives the photo that was picked after GameSdkProxy::OpenTakePhotos.
    Engine::Event<void(const Ref<Engine::Sprite>& sprite)> onTakePhotosComplete;

    /// Loads the existing photos that the table's values name, one after another. Only the first call counts.
    void StartLoadTakePhotImages(const Ref<Engine::LuaTable>& tab);
    /// A new sprite each time; none until the photo has loaded.
    Ref<Engine::Sprite> GetTextureByPhotoName(const std::string& photosName) const;

private:
    void OnStart() override;
    void OnDestroy() override;

    Engine::Routine LoadQueue();
    void OnLoadComplete(const std::string& name, const Ref<Engine::Texture2D>& texture);
    void OnPhotoPicked(const std::string& imgPath);
    Engine::Routine LoadPicked(std::string uri);

    std::deque<Ref<TakePhotosImage>> m_LoadImgQueue;
    Engine::Map<std::string, Ref<Engine::Texture2D>> m_CacheTextDict2Type;
    bool m_loadTakeImgFlag = false;
    Engine::Map<std::string, Ref<Engine::Sprite>> m_CacheUri2KeyTypeDict;
    Engine::RoutineHandle m_PickedLoad;
    WeakRef<GameSdkProxy> m_Bridge;
};
