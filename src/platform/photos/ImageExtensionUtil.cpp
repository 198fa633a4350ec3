/*
 * Takes pictures of the screen, writes them to files and loads stored ones as sprites, all on one
 * lasting component. A capture is finished at the end of a frame, is then kept in curCapturer and
 * is announced through onCaptureEvent, so callers wait for that event before they ask for the
 * sprite or store the picture. Loads go through a record per name, which serves as cache, and a
 * queue that routines empty.
 */
#include "platform/photos/ImageExtensionUtil.h"

#include "core/AssetDefine.h"
#include "engine/base/Files.h"
#include "engine/base/Folders.h"
#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/net/HttpRequest.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Frame.h"
#include "platform/LastingComponent.h"
#include "platform/photos/PhotoFiles.h"
#include "platform/sdk/GameSdkProxy.h"

using namespace Engine;

namespace {

constexpr int kJpegQuality = 75;
constexpr float kSmallCopyRatio = 0.5f;
constexpr const char* kAlbumFolder = "/sdcard/DCIM/SaveImage";

GameStatic<Ref<ImageExtensionUtil>> s_Instance;

std::string Describe(const Ref<Texture2D>& texture) {
    return texture ? texture->ToString() : "none";
}

/// Gives the file's path.
std::string WriteJpeg(const Texture2D& texture, const std::string& folder, const std::string& fileName) {
    const std::string path = Files::Confine(folder, fileName);
    Files::WriteBytes(path, texture.EncodeToJPG(kJpegQuality));
    return path;
}

} // namespace

ImageExtensionUtil::LoadQuaueImage::LoadQuaueImage(std::string url, std::string name, SpriteAction hostCallLua,
                                                   Complete onComplete)
    : url(std::move(url)), onComplete(std::move(onComplete)), name(std::move(name)),
      HostCallLua(std::move(hostCallLua)) {}

Routine ImageExtensionUtil::LoadQuaueImage::OnDownLoad() {
    // A record without an address ends here, and neither of its callbacks is called.
    if (url.empty()) co_return;
    Log::Info("请求加载的URL +={0}", url);
    const Ref<HttpRequest> request = HttpRequest::Load(url);
    co_await PhotoFiles::Fetch(request);
    if (request->error().empty())
        OnDownLoadFinish(request);
    else
        OnDownLoadError(request);
}

void ImageExtensionUtil::LoadQuaueImage::OnDownLoadFinish(const Ref<HttpRequest>& request) {
    // The callbacks may replace or drop this record, so it holds on to itself until the method is
    // done.
    const Ref self(this);
    texture2D = PhotoFiles::TextureOf(*request);
    // A request can succeed and still hold no usable picture. That counts as a failed load, and
    // the empty texture2D lets a later request try again.
    if (!texture2D) return OnDownLoadError(request);
    onComplete(name, texture2D);
    // The texture is tested once more because onComplete has run in between and can have changed
    // the record.
    if (HostCallLua && texture2D) HostCallLua(name, New<Sprite>(texture2D));
}

void ImageExtensionUtil::LoadQuaueImage::OnDownLoadError(const Ref<HttpRequest>& request) {
    // A null texture tells onComplete of the failure; HostCallLua is not called at all.
    onComplete(name, nullptr);
    Log::Error("DownLoadError error +={0}", PhotoFiles::ErrorOf(*request));
}

std::string ImageExtensionUtil::PhotographsPath() {
    return AssetManagement::AssetDefine::persistentDataPath() + PhotographFolder;
}

Ref<ImageExtensionUtil> ImageExtensionUtil::instance() {
    Initialize();
    return *s_Instance;
}

void ImageExtensionUtil::Initialize() {
    // The object is looked up or made only while no instance is stored, so repeated calls cost
    // little.
    if (!*s_Instance) *s_Instance = LastingComponent<ImageExtensionUtil>("ImageExtensionUtil");
}

void ImageExtensionUtil::ApplyScreenCapturer(const std::string& name) {
    StartRoutine(ApplyCapturerImage(name), "ApplyCapturerImage");
}

Routine ImageExtensionUtil::ApplyCapturerImage(std::string name) {
    Log::Info("截屏开始：{0}", name);
    // The frame has to be drawn completely before its pixels can be read.
    co_await EndOfFrame();
    const auto capture = New<Texture2D>(Screen::width(), Screen::height(), TextureFormat::RGB24, true);
    capture->ReadPixels(Rect(0, 0, float(Screen::width()), float(Screen::height())), 0, 0);
    capture->Apply();
    // Set only once the pixels are in place, and before the event, so that a listener can call
    // GetScreenCapturer at once.
    curCapturer = capture;
    Log::Info("截屏完成：{0}", bool(onCaptureEvent));
    onCaptureEvent(name);
}

Ref<Sprite> ImageExtensionUtil::GetScreenCapturer() const {
    Log::Info("GetScreenCapturer: {0}", Describe(curCapturer));
    return curCapturer ? New<Sprite>(curCapturer) : nullptr;
}

void ImageExtensionUtil::DestroyCapturer() {
    Log::Info("Destroy Succese!");
    if (curCapturer) curCapturer->Destroy();
}

// Lets go of the picture and removes every listener, but does not call Destroy; that is left to
// DestroyCapturer.
void ImageExtensionUtil::ClearCapturer() {
    curCapturer = nullptr;
    onCaptureEvent.Clear();
}

void ImageExtensionUtil::CacheScreenCapturer(const std::string& name) {
    Log::Info("CacheScreenCapturer: {0}", Describe(curCapturer));
    // The routine holds its own reference to the picture, so a ClearCapturer before the end of the
    // frame does not take it away.
    if (curCapturer) StartRoutine(WriteImgBytes(GetImagePath(name), curCapturer, true), "WriteImgBytes");
}

void ImageExtensionUtil::SetCompressTexture2D(const std::string& fileName) {
    // Without a capture CutTexture2D gives null, and the call then does nothing. Otherwise a
    // capture of 1080 x 1920 is stored as 540 x 960.
    CacheCompressTexture2D(fileName, CutTexture2D(curCapturer, kSmallCopyRatio));
}

void ImageExtensionUtil::CacheCompressTexture2D(const std::string& fileName, const Texture& texture2D) {
    if (!texture2D) return;
    // The folder has to exist before the routine writes into it.
    if (!Files::FolderExists(PhotographsPath())) {
        Log::Info("构建文件夹{0}", PhotographsPath());
        Files::CreateFolder(PhotographsPath());
    }
    StartRoutine(WriteImgBytes(GetImagePath(fileName), texture2D, false), "WriteImgBytes");
}

// The parameters are taken by value because the routine goes on after its caller has returned,
// when references to the caller's texts could dangle.
Routine ImageExtensionUtil::WriteImgBytes(std::string path, Texture texture2D, bool isPNG) {
    co_await EndOfFrame();
    Log::Info("path: {0}", path);
    Files::WriteBytes(path, isPNG ? texture2D->EncodeToPNG() : texture2D->EncodeToJPG(kJpegQuality));
    Log::Info("写入完成 +={0}", path);
}

Ref<Texture2D> ImageExtensionUtil::CutTexture2D(const Texture& tex, float ratio) {
    if (!tex) return nullptr;
    // A ratio of zero or less gives the same texture back, not a copy, and keeps the division
    // below away from zero.
    if (ratio <= 0) return tex;
    const auto scaled = [](int length, float factor) { return Math::ToInt(float(length) * factor); };
    const auto copy = New<Texture2D>(scaled(tex->width(), ratio), scaled(tex->height(), ratio), TextureFormat::RGB24);
    // Each pixel of the copy takes one pixel of the source, without blending. With a ratio of 0.5
    // the step is 2, so pixel (3, 5) comes from (6, 10).
    const float step = 1 / ratio;
    for (int y = 0; y < copy->height(); ++y)
        for (int x = 0; x < copy->width(); ++x) copy->SetPixel(x, y, tex->GetPixel(scaled(x, step), scaled(y, step)));
    return copy;
}

std::string ImageExtensionUtil::GetImagePath(const std::string& name) const {
    // An empty name stands for the folder itself.
    return name.empty() ? PhotographsPath() : Files::Confine(PhotographsPath(), name);
}

std::string ImageExtensionUtil::GetExsitImagePath(const std::string& name) const {
    // A name that would lead out of the folder is answered like a missing file, with an empty
    // text, before any path is built.
    if (!Files::IsConfined(name)) return "";
    const std::string path = GetImagePath(name);
    return Files::Exists(path) ? path : "";
}

void ImageExtensionUtil::OnLoadSaveImage(const Texture& image, const std::string& fileName) {
    // Only the latest album save is kept: a new one stops the one before it, if that is still
    // running.
    m_AlbumSave.Stop();
    m_AlbumSave = StartRoutine(SaveImage(image, fileName), "SaveImage");
}

Routine ImageExtensionUtil::SaveImage(Texture texture2D, std::string fileName) {
    const std::string savePath = WriteJpeg(*texture2D, Folders::DevicePath(kAlbumFolder), fileName);
    Log::Info("缓存到相册资源路径 +={0}", savePath);
    // The path is passed on only after the file has been written, since the receiver is told of a
    // finished picture.
    OnSavePngAndUpdate(savePath);
    // No work follows this wait; a co_await is what makes the function a routine.
    co_await EndOfFrame();
}

Routine ImageExtensionUtil::iOSSaveImage(Texture texture2D, std::string fileName) {
    // Differs from SaveImage in the folder: the picture goes to the persistent one instead of the
    // album.
    OnSavePngAndUpdate(WriteJpeg(*texture2D, Folders::persistent(), fileName));
    co_await EndOfFrame();
}

void ImageExtensionUtil::OnSavePngAndUpdate(const std::string& savePath) {
    GameSdkProxy::instance()->OnSaveImagePhoto(savePath);
}

void ImageExtensionUtil::StartLoadQuaueImage(const std::string& name, SpriteAction action) {
    // A record that has neither a texture nor a running load has failed or was stopped, and is replaced.
    if (Ref<LoadQuaueImage> known; m_CacheLoadQuaue2Dict.TryGetValue(name, known)) {
        // A loaded picture is answered at once, within this call, with a new sprite on the shared
        // texture.
        if (known->texture2D) return action(name, New<Sprite>(known->texture2D));
        if (known->m_Loading.IsRunning()) return;
    }
    const std::string url = Format("file://{0}", GetExsitImagePath(name));
    // The note is called after this method has returned, so it keeps a copy of the address.
    const auto note = [url](const std::string&, const Texture&) { Log::Info("加载完成+={0}", url); };
    const auto record = New<LoadQuaueImage>(url, name, std::move(action), note);
    m_CacheLoadQuaue2Dict.Set(name, record);
    // Has to come before the routine is started, because a routine that finds the queue empty ends
    // at once.
    m_LoadImgQueue.push_back(record);
    record->m_Loading = StartRoutine(QueueLoadImage(), "QueueLoadImage");
}

Routine ImageExtensionUtil::QueueLoadImage() {
    while (!m_LoadImgQueue.empty()) {
        const Ref<LoadQuaueImage> next = m_LoadImgQueue.front();
        // Taken off before the wait, so that another routine running meanwhile does not load the
        // same record. The local reference keeps the record alive until its load has ended.
        m_LoadImgQueue.pop_front();
        co_await next->OnDownLoad();
    }
}
