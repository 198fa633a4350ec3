/*
 * Runs a picture request to its end and turns its data into a texture or, failing that, into a
 * text for the log.
 */
#include "platform/photos/PhotoFiles.h"

#include "engine/net/HttpRequest.h"
#include "engine/render/Texture2D.h"

using namespace Engine;

Routine PhotoFiles::Fetch(Ref<HttpRequest> request) {
    request->Send();
    co_await NextFrame();
    co_await request;
}

Ref<Texture2D> PhotoFiles::TextureOf(const HttpRequest& request) {
    const auto texture = New<Texture2D>(1, 1);
    return request.error().empty() && texture->LoadImage(request.data()) ? texture : nullptr;
}

std::string PhotoFiles::ErrorOf(const HttpRequest& request) {
    // Without a request error, the data arrived but did not decode.
    return request.error().empty() ? request.url() + " is not a PNG or JPEG picture" : request.error();
}
