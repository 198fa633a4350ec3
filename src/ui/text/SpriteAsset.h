#pragma once

#include "engine/base/Rect.h"
#include "engine/content/DataAsset.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <vector>

namespace XGUI::EmojiText {

/// One frame cell of an emoji atlas. Only `Uv` is read: four texture coordinates in the corner order of text quads
/// (top-left, top-right, bottom-right, bottom-left); the rest describes the cell to authors.
struct SpriteInfor {
    int Id = 0;
    std::string Name;
    Engine::Vector2 Pivot;
    Engine::Rect Rect;
    Ref<Engine::Sprite> Sprite;
    std::string Tag;
    std::vector<Engine::Vector2> Uv;
};

/// One emoji: its frames, shown by the cell of the first, `Size` units high and `Width` times as wide.
struct SpriteInforGroup {
    std::string Tag;
    std::vector<SpriteInfor> ListSpriteInfor;
    float Width = 1;
    float Size = 24;
};

/// An emoji atlas, a ".asset" of "$type" "SpriteAsset". An animated atlas holds each emoji's frames side by side in its
/// row; the graphic that draws it says how many (see the emoji shader).
class SpriteAsset : public Engine::DataAsset {
public:
    /// The number in tokens such as "&smile#1&".
    STORED int Id = 0;
    STORED bool IsStatic = false;
    STORED Ref<Engine::Texture> TexSource;
    STORED std::vector<SpriteInforGroup> ListSpriteGroup;
    /// How far along the texture, from 0 to 1, the cells reach.
    STORED float maxUVX = 1;
};

} // namespace XGUI::EmojiText
