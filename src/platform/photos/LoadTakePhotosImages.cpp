/*
 * Brings photos in along two separate paths. Names from a script table are resolved to files,
 * queued and loaded by one routine, which stores the textures by name; GetTextureByPhotoName then
 * wraps a stored texture in a sprite. A path reported by the SDK bridge is loaded on its own, kept
 * as a finished sprite under that path, and handed to the listeners of onTakePhotosComplete.
 * OnStart subscribes to the bridge, so a pick made before it goes unheard here.
 */
#include "platform/photos/LoadTakePhotosImages.h"

#include "engine/base/Log.h"
#include "engine/lua/LuaValue.h"
#include "engine/net/HttpRequest.h"
#include "engine/render/Sprite.h"
#include "platform/photos/ImageExtensionUtil.h"
#include "platform/photos/PhotoFiles.h"
#include "platform/sdk/GameSdkProxy.h"

using namespace Engine;

LoadTakePhotosImages::TakePhotosImage::TakePhotosImage(std::string url, std::string photosName, Complete onComplete)
    : url(std::move(url)), photosName(std::move(photosName)), onComplete(std::move(onComplete)) {}

Routine LoadTakePhotosImages::TakePhotosImage::OnDownLoad() {
    // An empty path ends the load without a call to onComplete.
    if (url.empty()) co_return;
    const Ref<HttpRequest> request = HttpRequest::Load(url);
    co_await PhotoFiles::Fetch(request);
    if (request->error().empty())
        OnDownLoadFinish(request);
    else
        OnDownLoadError(request);
}

void LoadTakePhotosImages::TakePhotosImage::OnDownLoadFinish(const Ref<HttpRequest>& request) {
    // Data can arrive and still not decode as a picture. That case takes the error path, so
    // onComplete runs once either way.
    if (const Ref<Texture2D> texture = PhotoFiles::TextureOf(*request))
        onComplete(photosName, texture);
    else
        OnDownLoadError(request);
}

void LoadTakePhotosImages::TakePhotosImage::OnDownLoadError(const Ref<HttpRequest>& request) {
    onComplete(photosName, nullptr);
    Log::Error("DownLoadError error +={0}", PhotoFiles::ErrorOf(*request));
}

void LoadTakePhotosImages::OnStart() {
    m_Bridge = GameSdkProxy::instance();
    m_Bridge->onOpenTakePhotos.Add(this, &LoadTakePhotosImages::OnPhotoPicked);
}

void LoadTakePhotosImages::OnDestroy() {
    if (m_Bridge) m_Bridge->onOpenTakePhotos.Remove(this, &LoadTakePhotosImages::OnPhotoPicked);
    // The waiting loads hold this component.
    m_LoadImgQueue.clear();
}

void LoadTakePhotosImages::StartLoadTakePhotImages(const Ref<LuaTable>& tab) {
    RequireAlive();
    // The exchange sets the flag and gives its old value, so a later call stops here even if the
    // first one found no file to load.
    if (std::exchange(m_loadTakeImgFlag, true)) return;
    const TakePhotosImage::Complete store(this, &LoadTakePhotosImages::OnLoadComplete);
    for (const auto& [key, value] : tab->Entries()) {
        const std::string name = value.ToString();
        if (key.ToString().empty() || name.empty()) continue;
        const std::string path = ImageExtensionUtil::instance()->GetExsitImagePath(name);
        if (!path.empty()) m_LoadImgQueue.push_back(New<TakePhotosImage>(path, name, store));
    }
    if (m_LoadImgQueue.empty()) return;
    StopAllRoutines();
    StartRoutine(LoadQueue(), "LoadQueue");
}

Routine LoadTakePhotosImages::LoadQueue() {
    while (!m_LoadImgQueue.empty()) {
        const Ref<TakePhotosImage> next = m_LoadImgQueue.front();
        // Taken out before the wait, so that OnDestroy may clear the queue meanwhile; `next` keeps
        // the entry alive until its load is over.
        m_LoadImgQueue.pop_front();
        co_await next->OnDownLoad();
    }
}

void LoadTakePhotosImages::OnLoadComplete(const std::string& name, const Ref<Texture2D>& texture) {
    // The first texture wins: a name that the table lists twice is loaded twice, but the second
    // result is dropped.
    if (texture && !m_CacheTextDict2Type.ContainsKey(name)) m_CacheTextDict2Type.Set(name, texture);
}

Ref<Sprite> LoadTakePhotosImages::GetTextureByPhotoName(const std::string& photosName) const {
    const Ref<Texture2D>* texture = m_CacheTextDict2Type.Find(photosName);
    return texture && *texture ? New<Sprite>(*texture) : nullptr;
}

void LoadTakePhotosImages::OnPhotoPicked(const std::string& imgPath) {
    if (imgPath.empty() || IsDestroyed()) return;
    if (Ref<Sprite> known; m_CacheUri2KeyTypeDict.TryGetValue(imgPath, known)) return onTakePhotosComplete(known);
    // A newer pick replaces a load that is still running, so the older photo cannot arrive after
    // it.
    m_PickedLoad.Stop();
    m_PickedLoad = StartRoutine(LoadPicked(imgPath), "LoadPicked");
}

Routine LoadTakePhotosImages::LoadPicked(std::string uri) {
    const Ref<HttpRequest> request = HttpRequest::Load("file://" + uri);
    co_await PhotoFiles::Fetch(request);
    if (!request->error().empty()) co_return Log::Error("LoadImage>>> 打开相册资源失败 +={0}", request->error());
    const Ref<Texture2D> texture = PhotoFiles::TextureOf(*request);
    if (!texture) co_return Log::Error("Load Texture 失败 +={0}", uri);
    // Without a listener the photo is not kept either, so picking it again loads it again.
    if (!onTakePhotosComplete) co_return;
    const auto sprite = New<Sprite>(texture);
    m_CacheUri2KeyTypeDict.Set(uri, sprite);
    onTakePhotosComplete(sprite);
}
