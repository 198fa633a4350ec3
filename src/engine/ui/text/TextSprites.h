#pragma once

#include "engine/base/Rect.h"
#include "engine/scene/Object.h"

#include <string>
#include <vector>

namespace Engine {

class Texture;

struct TextSprite {
    STORED std::string name;
    /// In pixels from the texture's bottom-left corner.
    STORED Rect rect;
    /// Its height in a line, as a multiple of the font size.
    STORED float scale = 1;
};

/// The pictures that a mesh text can show inline with `<sprite>` tags, all on one texture. Loaded from a
/// `.textsprites` file.
class TextSprites : public Object {
public:
    STORED Ref<Texture> texture;
    STORED std::vector<TextSprite> sprites;

    /// -1 when no sprite has that name.
    int IndexOf(const std::string& spriteName) const;
    /// Whether there is a texture and, at `index`, a sprite with an area.
    bool IsDrawable(int index) const;
    /// The texture coordinates of a drawable sprite.
    HOST_ONLY Rect UvOf(int index) const;
};

} // namespace Engine
