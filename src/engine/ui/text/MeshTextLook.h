#pragma once

#include "engine/base/Color32.h"
#include "engine/base/Ref.h"

namespace Engine {

class GlyphPage;
class MeshBuilder;
class TextLayout;
class TextSprites;

/// Which of the `CornerColors` are used: the top-left one, the top two (as left and right), the left two (as top and
/// bottom), or all.
enum class GradientMode { Single, Horizontal, Vertical, FourCorners };

struct CornerColors {
    Color topLeft = Color::white();
    Color topRight = Color::white();
    Color bottomLeft = Color::white();
    Color bottomRight = Color::white();

    /// The colours that the four corners get in that mode.
    CornerColors InMode(GradientMode mode) const;
    bool operator==(const CornerColors&) const = default;
};

/// What is drawn behind the characters of a mesh text. Lengths are in tenths of the font size.
struct HOST_ONLY TextEffects {
    float outlineWidth = 0;
    Color32 outlineColor;
    Color32 underlayColor;
    Vector2 underlayOffset;

    bool operator==(const TextEffects&) const = default;
};

/// How a mesh text is coloured, and the making of its meshes from a layout.
struct HOST_ONLY MeshTextLook {
    Color color;
    CornerColors gradient;
    TextEffects effects;
    CornerColors spriteGradient;
    bool tintsAllSprites = false;

    /// Adds all underlays, then all outlines, then the characters, so that no effect covers a neighbour. Gives the page
    /// that they are drawn from.
    Ref<GlyphPage> AddCharacters(MeshBuilder& mesh, const TextLayout& layout) const;
    void AddSprites(MeshBuilder& mesh, const TextLayout& layout, const TextSprites& sprites) const;
};

} // namespace Engine
