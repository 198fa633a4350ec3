#pragma once

#include "engine/base/Map.h"
#include "engine/scene/Behaviour.h"

#include <deque>

namespace Engine {
class HttpRequest;
class Sprite;
class Texture2D;
} // namespace Engine

/// Captures the screen, writes pictures into the photo folder or the device's album, and loads photos by name.
/// A name that would lead out of its folder is an error, or names no existing photo.
class ImageExtensionUtil : public Engine::Behaviour {
public:
    using Texture = Ref<Engine::Texture2D>;
    using SpriteAction = Engine::Callback<void(const std::string& name, const Ref<Engine::Sprite>& sprite)>;

    /// The load of one photo, and afterwards its place in the cache.
    class LoadQuaueImage : public Engine::Counted {
    public:
        /// The texture is none when the load failed.
        using Complete = Engine::Callback<void(const std::string& name, const Texture& texture)>;

        LoadQuaueImage(std::string url, std::string name, SpriteAction hostCallLua, Complete onComplete);

        std::string url;
        Complete onComplete;
        /// None until the load has succeeded.
        Texture texture2D;
        std::string name;
        /// Called only on success.
        SpriteAction HostCallLua;

        Engine::Routine OnDownLoad();
        void OnDownLoadFinish(const Ref<Engine::HttpRequest>& request);
        void OnDownLoadError(const Ref<Engine::HttpRequest>& request);
        void OnBeginLoadImg() {}

    private:
        friend class ImageExtensionUtil;

        Engine::RoutineHandle m_Loading;
    };

    static constexpr const char* PhotographFolder = "/PhotographFolder/";
    /// The photo folder, ending in "/".
    PROPERTY static std::string PhotographsPath();

    /// Made on first use, on a lasting object of its own.
    static Ref<ImageExtensionUtil> instance();
    static void Initialize();

    /// The latest capture.
    Texture curCapturer;
    Engine::Event<void(const std::string& name)> onCaptureEvent;

    /// Captures the screen at the end of this frame, and then raises `onCaptureEvent` with the name.
    void ApplyScreenCapturer(const std::string& name);
    Engine::Routine ApplyCapturerImage(std::string name);
    /// A new sprite over the capture; none without one.
    Ref<Engine::Sprite> GetScreenCapturer() const;
    void DestroyCapturer();
    /// Forgets the capture and the listeners, and destroys nothing.
    void ClearCapturer();

    /// These write into the photo folder at the end of the frame: the capture as PNG, the capture at half size as
    /// JPEG, and any texture as JPEG. Without a texture they do nothing.
    void CacheScreenCapturer(const std::string& name);
    void SetCompressTexture2D(const std::string& fileName);
    void CacheCompressTexture2D(const std::string& fileName, const Texture& texture2D);
    Engine::Routine WriteImgBytes(std::string path, Texture texture2D, bool isPNG);

    /// A rescaled copy from the nearest pixels, for encoding; the texture itself when `ratio` is not above 0.
    static Texture CutTexture2D(const Texture& tex, float ratio);

    std::string GetImagePath(const std::string& name) const;
    /// Empty when there is no such file.
    std::string GetExsitImagePath(const std::string& name) const;

    /// Saves a JPEG file into the device's album.
    void OnLoadSaveImage(const Texture& image, const std::string& fileName);
    Engine::Routine SaveImage(Texture texture2D, std::string fileName);
    /// The same into the persistent folder.
    Engine::Routine iOSSaveImage(Texture texture2D, std::string fileName);
    /// Has the SDK add the file to the album's index.
    void OnSavePngAndUpdate(const std::string& savePath);

    /// Calls back with a new sprite: inside this call for a photo that has loaded before, else when it has. Never for a
    /// failed load, nor while an earlier request for the name is under way.
    void StartLoadQuaueImage(const std::string& name, SpriteAction action);
    Engine::Routine QueueLoadImage();

private:
    void OnDestroy() override { ClearCapturer(); }

    std::deque<Ref<LoadQuaueImage>> m_LoadImgQueue;
    Engine::Map<std::string, Ref<LoadQuaueImage>> m_CacheLoadQuaue2Dict;
    Engine::RoutineHandle m_AlbumSave;
};
