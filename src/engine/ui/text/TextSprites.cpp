/*
 * Registers the sprite sheet as an asset kind that is loaded from JSON, and answers lookups by
 * name, validity and texture area.
 */
#include "engine/ui/text/TextSprites.h"

#include "engine/content/AssetKind.h"
#include "engine/render/Texture.h"

#include <algorithm>

namespace Engine {
namespace {

// Initialising this constant is what performs the registration; nothing reads its value.
const bool kRegistered = AssetKinds::Register({.name = "textsprites",
                                               .extensions = {".textsprites"},
                                               .import = AssetKinds::ImportJson,
                                               .load = AssetKinds::LoadFields<TextSprites>});

} // namespace

int TextSprites::IndexOf(const std::string& spriteName) const {
    // Of several sprites with the same name, the first is found.
    const auto found = std::ranges::find(sprites, spriteName, &TextSprite::name);
    return found == sprites.end() ? -1 : static_cast<int>(found - sprites.begin());
}

bool TextSprites::IsDrawable(int index) const {
    if (!texture || index < 0 || index >= static_cast<int>(sprites.size())) return false;
    const TextSprite& sprite = sprites[index];
    return sprite.rect.width > 0 && sprite.rect.height > 0 && sprite.scale > 0;
}

// Call it for an index that IsDrawable accepts, since neither the texture nor the index is checked
// here. A sprite 64 pixels wide on a texture of 256 gets a width of 0.25.
Rect TextSprites::UvOf(int index) const {
    const Rect& rect = sprites[index].rect;
    const auto width = static_cast<float>(texture->width());
    const auto height = static_cast<float>(texture->height());
    return {rect.x / width, rect.y / height, rect.width / width, rect.height / height};
}

} // namespace Engine
