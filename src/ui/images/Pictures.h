#pragma once

#include "engine/base/Bytes.h"
#include "engine/base/Ref.h"

namespace Engine {
class Sprite;
}

namespace XGUI {

/// A sprite over the whole of a PNG or JPEG file, or none for other bytes. It and its texture live while they are held.
Ref<Engine::Sprite> DecodeSprite(Engine::ByteView file);

} // namespace XGUI
