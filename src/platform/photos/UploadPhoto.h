#pragma once

#include "engine/scene/Behaviour.h"

namespace Engine {
class Image;
class Texture2D;
} // namespace Engine

/// Lets the player take or pick a photo, shows it, and finds the JPEG quality at which it fits a size limit.
/// The scripts encode and upload it themselves.
class UploadPhoto : public Engine::Behaviour {
public:
    using CompressEventLua = Engine::Event<void(int quality)>;
    using LoadComplete = Engine::Callback<void(const Ref<Engine::Texture2D>& tex)>;
    using SpriteException = Engine::Callback<void()>;

    /// Receives the result of CompressTexture.
    CompressEventLua CompressFunc;
    /// That of the latest open operation.
    LoadComplete loadComplete;
    /// Kept for the scripts.
    STORED std::string pictureName;
    /// Shows the photo, when set.
    STORED Ref<Engine::Image> img;
    /// The phone's photo plug-in.
    STORED std::string className = "com.manager.PhotoManager";

    /// 0 when the camera may be used; otherwise the player is asked.
    int RequestPermissions();

    /// When the plug-in cannot be opened, `exception` is called and the failure goes on to the caller.
    /// Without the permission the camera does not open, and the player must try again after granting it.
    void OpenCamera(LoadComplete func, SpriteException exception = nullptr);
    void OpenCameraEditor(LoadComplete func, SpriteException exception = nullptr) { OpenCamera(func, exception); }
    void OpenAlbum(LoadComplete func, SpriteException exception = nullptr);
    /// With cropping.
    void OpenAlbumEditor(LoadComplete func, SpriteException exception = nullptr);

    /// The plug-in's message.
    void GetImagePath(const std::string& imagePath);

    /// Tries the qualities 75, 70 ... about one a frame until the file has at most `limitI` bytes; 0 when none does.
    void CompressTexture(const Ref<Engine::Texture2D>& texture, int limitI);
    /// Ends the searches, and the loading of a photo, without a result.
    void StopCompress() { StopAllRoutines(); }

private:
    void OpenPlugIn(const std::string& method, const SpriteException& exception);
    Engine::Routine LoadImage(std::string imagePath);
    Engine::Routine compressJPG(Ref<Engine::Texture2D> texture, int limitI);
};
