#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Routine.h"

#include <string>

namespace Engine {
class HttpRequest;
class Texture2D;
} // namespace Engine

/// The steps that the photo components share in loading a picture file.
namespace PhotoFiles {

/// Sends the request and waits for it, at least until the next frame.
Engine::Routine Fetch(Ref<Engine::HttpRequest> request);
/// None when the request brought no PNG or JPEG file.
Ref<Engine::Texture2D> TextureOf(const Engine::HttpRequest& request);
/// Why a finished request has no texture.
std::string ErrorOf(const Engine::HttpRequest& request);

} // namespace PhotoFiles
