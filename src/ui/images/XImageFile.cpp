/*
 * Loads a picture from one of two data folders, either at once or through a request that a routine
 * awaits. Both ways meet in CreateSprite, which shows the image once the bytes have decoded; on a
 * failure the present picture stays.
 */
#include "ui/images/XImageFile.h"

#include "core/AssetDefine.h"
#include "core/XLogger.h"
#include "engine/base/Files.h"
#include "engine/net/HttpRequest.h"
#include "engine/render/Sprite.h"
#include "ui/images/Pictures.h"

#include <filesystem>

using namespace Engine;

namespace XGUI {

void XImageFile::LoadStreamingPath(const std::string& path) {
    Load(AssetManagement::AssetDefine::streamingAssetsPath(), path);
}

void XImageFile::LoadPersistentPath(const std::string& path) {
    Load(AssetManagement::AssetDefine::persistentDataPath(), path);
}

void XImageFile::Load(const std::string& folder, const std::string& path) {
    // A slower, earlier load must not replace this picture.
    StopAllRoutines();
    // An absolute path would replace the folder in this join, so callers must pass a relative one.
    const std::string fullPath = std::filesystem::path(folder) / path;
    if (async)
        StartRoutine(LoadAsyncCoroutine(fullPath));
    else
        LoadSync(fullPath);
}

void XImageFile::LoadSync(const std::string& path) {
    // A missing file is passed over without a message.
    if (Files::Exists(path)) CreateSprite(Files::ReadBytes(path), path);
}

// The path is taken by value because the routine outlives the caller's string.
Routine XImageFile::LoadAsyncCoroutine(std::string path) {
    const Ref<HttpRequest> request = HttpRequest::Load(path);
    request->Send();
    co_await request;
    if (request->error().empty())
        CreateSprite(request->data(), path);
    else
        XLogger::INFO("XImageFile::LoadAsyncCoroutine . " + request->error());
}

void XImageFile::CreateSprite(ByteView bytes, const std::string& path) {
    const Ref<Sprite> sprite = DecodeSprite(bytes);
    if (!sprite) return XLogger::WARNING_Format("XImageFile: {0} is no PNG or JPEG picture", path);
    m_HasPicture = true;
    set_sprite(sprite);
    set_visible(true);
}

void XImageFile::set_visible(bool visible) {
    if (std::exchange(m_Visible, visible) != visible) SetAllDirty();
}

void XImageFile::OnStart() {
    // A load can finish before the start, and its picture must then stay visible.
    if (!m_HasPicture) set_visible(false);
}

void XImageFile::OnPopulateMesh(MeshBuilder& mesh) {
    // Hiding only leaves the mesh empty; the component stays active, so a load under way can go
    // on.
    if (m_Visible) Image::OnPopulateMesh(mesh);
}

} // namespace XGUI
