/*
 * Loads a picture file through a file request in a routine, decodes it and hands it to a callback
 * and an optional image.
 */
#include "ui/images/XLoadExImage.h"

#include "engine/base/Log.h"
#include "engine/net/HttpRequest.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/graphics/Image.h"
#include "ui/images/Pictures.h"

using namespace Engine;

void XLoadExImage::StartLoadImage(const std::optional<std::string>& imagePath) {
    if (!imagePath) return Log::Info("地址为空");
    // Ends the earlier routine first, so that a slow older load cannot replace the newer picture.
    StopAllRoutines();
    StartRoutine(LoadImage(*imagePath));
}

// The path is taken by value because the routine goes on after the caller's string may be gone.
Routine XLoadExImage::LoadImage(std::string imagePath) {
    const Ref<HttpRequest> request = HttpRequest::Load(Format("file://{0}", imagePath));
    Log::Info("imagePath:" + request->url());
    Log::Info("www开始加载");
    request->Send();
    co_await request;

    if (!request->error().empty()) {
        Log::Info(request->error());
    } else if (const Ref<Sprite> sprite = XGUI::DecodeSprite(request->data())) {
        // The callback gets the texture before the image shows the sprite.
        loadComplete(sprite->texture());
        if (loadImage) loadImage->set_sprite(sprite);
    } else {
        Log::Info("{0} is no PNG or JPEG picture", imagePath);
    }
    Log::Info("www加载完成");
}
