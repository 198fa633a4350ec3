/*
 * Loads packaged files through a blocking request and turns the bytes into text, a sprite or an
 * archive, while downloaded archives are opened straight from disk. The plain readers share one
 * fetch, which fills `error`; the Ex readers join a folder to the name and pass the work on.
 * Writes and digests are forwarded unchanged.
 */
#include "core/XFileUtility.h"

#include "core/AssetDefine.h"
#include "core/MD5Utility.h"
#include "engine/base/Files.h"
#include "engine/content/Archive.h"
#include "engine/net/HttpRequest.h"
#include "engine/render/Sprite.h"

using namespace Engine;
using AssetManagement::AssetDefine;

namespace {

/// None when it failed.
Ref<HttpRequest> Fetch(const std::string& address, std::string& error) {
    const Ref<HttpRequest> request = HttpRequest::Load(address);
    request->Send();
    request->Wait();
    // Set on success too, to empty, which clears a message left by an earlier call.
    error = request->error();
    return error.empty() ? request : nullptr;
}

} // namespace

bool XFileUtility::ExistResource(const std::string& address) {
    std::string error;
    // The whole content is loaded just to learn whether it can be, so asking about a large file
    // costs its full read.
    return static_cast<bool>(Fetch(address, error));
}

std::string XFileUtility::ReadStreamingFile(const std::string& address, std::string& error) {
    const Ref<HttpRequest> request = Fetch(address, error);
    return request ? request->text() : "";
}

Ref<Sprite> XFileUtility::ReadStreamingImg(const std::string& address, std::string& error) {
    const Ref<HttpRequest> request = Fetch(address, error);
    if (!request) return nullptr;
    // The 1 by 1 size is a placeholder: the sprite's rectangle below uses the size that the
    // texture has after decoding.
    const Ref<Texture2D> texture = New<Texture2D>(1, 1);
    if (!texture->LoadImage(request->data())) {
        error = "not a PNG or JPEG picture: " + address;
        return nullptr;
    }
    return New<Sprite>(texture, Rect(0, 0, float(texture->width()), float(texture->height())), Vector2::zero());
}

Ref<Archive> XFileUtility::ReadStreamingAssetBundle(const std::string& address, std::string& error) {
    const Ref<HttpRequest> request = Fetch(address, error);
    return request ? Archive::OpenMemory(request->data()) : nullptr;
}

Ref<Sprite> XFileUtility::ReadStreamingImgEx(const std::string& fileName, std::string& error) {
    // An empty name is refused before joining, since the result would name the folder and no file
    // in it.
    if (!fileName.empty()) return ReadStreamingImg(Paths::Join(AssetDefine::streamingAssetsPath(), fileName), error);
    error = "path is error";
    return nullptr;
}

Ref<Archive> XFileUtility::ReadStreamingAssetBundleEx(const std::string& fileName, std::string& error) {
    return ReadStreamingAssetBundle(Paths::Join(AssetDefine::streamingAssetsPath(), fileName), error);
}

Ref<Archive> XFileUtility::ReadPersistentAssetBundle(const std::string& fileName, std::string& error) {
    const std::string path = Paths::Join(AssetDefine::ExternalSDCardsPath(), fileName);
    const bool exists = Files::Exists(path);
    error = exists ? "" : "file not exist!  " + path;
    return exists ? Archive::OpenFile(path) : nullptr;
}

void XFileUtility::WriteText(const std::string& path, std::string_view text) {
    Files::WriteText(path, text);
}

void XFileUtility::WriteBytes(const std::string& path, ByteView bytes) {
    Files::WriteBytes(path, bytes);
}

std::string XFileUtility::FileMd5(const std::string& path) {
    return MD5Utility::FileMd5(path);
}
