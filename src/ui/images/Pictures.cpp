/*
 * Decodes the bytes of a picture file into a clamped texture and wraps it in a sprite, or gives
 * null when decoding fails.
 */
#include "ui/images/Pictures.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

using namespace Engine;

namespace XGUI {

Ref<Sprite> DecodeSprite(ByteView file) {
    const auto texture = New<Texture2D>(1, 1);
    texture->set_wrapMode(TextureWrapMode::Clamp);
    return texture->LoadImage(file) ? New<Sprite>(texture) : nullptr;
}

} // namespace XGUI
