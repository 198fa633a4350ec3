#pragma once

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector2.h"

#include <string>

namespace Engine {
class Font;
class SceneObject;
} // namespace Engine

namespace XGUI {

/// One piece of a rich text, as the markup describes it, waiting for the next layout pass.
class LRichElement : public Engine::Counted {
public:
    /// 0 text, 1 image, 2 frame animation, 3 line break.
    int type = 0;
    /// The colour of a text; the other kinds ignore it.
    Engine::Color color = Engine::Color::white();
    /// What a click on the piece reports; empty for none.
    std::string data;
};

class LRichElementText : public LRichElement {
public:
    LRichElementText(std::string txt, int fontSize, bool isUnderLine, bool isOutLine, bool isGradient, std::string data,
                     Engine::Color color, Engine::Color outLineColor, Engine::Color topColor,
                     Engine::Color bottomColor);

    std::string txt;
    /// A 1-unit line under the text, in its colour.
    bool isUnderLine = false;
    bool isOutLine = false;
    /// A vertical gradient from `topColor` to `bottomColor` over the glyphs.
    bool isGradient = false;
    int fontSize = 0;
    Engine::Color outLineColor;
    Engine::Color topColor;
    Engine::Color bottomColor;
};

/// A box of `customWidth` by `customHeight` in the layout. Nothing is drawn in it.
class LRichElementImage : public LRichElement {
public:
    LRichElementImage(std::string path, std::string data, float customWidth, float customHeight);

    std::string path;
    float customWidth = 0;
    float customHeight = 0;
};

/// Laid out as an image; `fs` is its frames per second.
class LRichElementAnim : public LRichElement {
public:
    LRichElementAnim(std::string path, float fs, std::string data, float customWidth, float customHeight);

    std::string path;
    float fs = 0;
    float customWidth = 0;
    float customHeight = 0;
};

class LRichElementNewline : public LRichElement {
public:
    LRichElementNewline() { type = 3; }
};

/// The layout record of one character, image, animation or line break; after merging, of a run of characters of one
/// style on one line.
struct LRenderElement {
    int type = 0;
    std::string strChar;
    int width = 0;
    int height = 0;
    bool isOutLine = false;
    bool isUnderLine = false;
    Engine::Color outLineColor;
    Ref<Engine::Font> font;
    int fontSize = 0;
    Engine::Color color;
    std::string data;
    std::string path;
    float fs = 0;
    bool isNewLine = false;
    bool isGradient = false;
    /// The lower-left corner of the piece, from the upper-left corner of the rich text.
    Engine::Vector2 pos;
    Engine::Color topColor;
    Engine::Color bottomColor;

    LRenderElement Clone() const { return *this; }
    /// Whether two characters can share one label.
    bool isSameStyle(const LRenderElement& other) const;
};

/// A pooled child object of a rich text, and whether the present layout uses it.
class LRichCacheElement : public Engine::Counted {
public:
    explicit LRichCacheElement(Ref<Engine::SceneObject> node);

    bool isUse = false;
    Ref<Engine::SceneObject> node;
};

} // namespace XGUI
