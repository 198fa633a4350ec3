/*
 * Opens the phone's camera or gallery through a plug-in, loads the picture whose path comes back,
 * and searches for a JPEG quality. Each open call stores its callback before the plug-in starts;
 * GetImagePath receives the answer and starts LoadImage, which passes the texture to that callback
 * and to `img`. There is one callback slot, so a later open call replaces the callback of an
 * earlier one. CompressTexture works apart from this and reports through CompressFunc.
 */
#include "platform/photos/UploadPhoto.h"

#include "engine/base/Log.h"
#include "engine/host/Phone.h"
#include "engine/net/HttpRequest.h"
#include "engine/render/Sprite.h"
#include "engine/ui/graphics/Image.h"
#include "platform/photos/PhotoFiles.h"
#include "platform/sdk/AndroidPermission.h"

using namespace Engine;

namespace {

constexpr int kFirstQuality = 75;
constexpr int kQualityStep = 5;
/// What the plug-in sends in place of a path when it lacks a permission.
constexpr const char* kNoPermission = "没权限";

} // namespace

int UploadPhoto::RequestPermissions() {
    return AndroidPermission::RequestCamera();
}

void UploadPhoto::OpenCamera(LoadComplete func, SpriteException exception) {
    loadComplete = std::move(func);
    if (RequestPermissions() == 0) OpenPlugIn("OpenCamera", exception);
}

void UploadPhoto::OpenAlbum(LoadComplete func, SpriteException exception) {
    loadComplete = std::move(func);
    OpenPlugIn("OpenGallery", exception);
}

void UploadPhoto::OpenAlbumEditor(LoadComplete func, SpriteException exception) {
    loadComplete = std::move(func);
    OpenPlugIn("OpenGalleryCull", exception);
}

void UploadPhoto::OpenPlugIn(const std::string& method, const SpriteException& exception) {
    try {
        Phone::current().CallPlugIn(className, method, owner());
    } catch (const std::exception& failure) {
        Log::Info("UploadPhoto.{0}: {1}", method, failure);
        exception();
        throw;
    }
}

void UploadPhoto::GetImagePath(const std::string& imagePath) {
    // Neither an empty path nor the missing permission reaches loadComplete; both end here with a
    // log entry.
    if (imagePath.empty()) return Log::Info("地址为空");
    if (imagePath == kNoPermission) return Log::Info(kNoPermission);
    StartRoutine(LoadImage(imagePath), "LoadImage");
}

Routine UploadPhoto::LoadImage(std::string imagePath) {
    const Ref<HttpRequest> request = HttpRequest::Load(Format("file://{0}", imagePath));
    co_await PhotoFiles::Fetch(request);
    const Ref<Texture2D> texture = PhotoFiles::TextureOf(*request);
    if (!texture) co_return Log::Error("UploadPhoto: {0}", PhotoFiles::ErrorOf(*request));
    loadComplete(texture);
    if (img && texture) img->set_sprite(New<Sprite>(texture));
}

void UploadPhoto::CompressTexture(const Ref<Texture2D>& texture, int limitI) {
    StartRoutine(compressJPG(texture, limitI), "compressJPG");
}

Routine UploadPhoto::compressJPG(Ref<Texture2D> texture, int limitI) {
    int quality = kFirstQuality;
    // With a limit of 100000 bytes and files of 120000 at 75 and 98000 at 70, the result is 70.
    // When 5 is still too large, quality drops to 0, which ends the loop without another encoding.
    while (quality > 0 && std::ssize(texture->EncodeToJPG(quality)) > limitI) {
        quality -= kQualityStep;
        if (quality > 0) co_await EndOfFrame();
    }
    CompressFunc(quality);
}
