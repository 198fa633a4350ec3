/*
 * Builds the pieces that a rich text queues, each with the type number by which the layout later
 * picks the class to cast to, and compares the styles of laid-out characters so that neighbours
 * can be joined into one label.
 */
#include "ui/text/LRichElement.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/text/Font.h"

namespace XGUI {

LRichElementText::LRichElementText(std::string txt, int fontSize, bool isUnderLine, bool isOutLine, bool isGradient,
                                   std::string data, Engine::Color color, Engine::Color outLineColor,
                                   Engine::Color topColor, Engine::Color bottomColor)
    : txt(std::move(txt)), isUnderLine(isUnderLine), isOutLine(isOutLine), isGradient(isGradient), fontSize(fontSize),
      outLineColor(outLineColor), topColor(topColor), bottomColor(bottomColor) {
    // type, color and data belong to the base class, so they are assigned here and not in the
    // initializer list.
    type = 0;
    this->color = color;
    this->data = std::move(data);
}

LRichElementImage::LRichElementImage(std::string path, std::string data, float customWidth, float customHeight)
    : path(std::move(path)), customWidth(customWidth), customHeight(customHeight) {
    type = 1;
    this->data = std::move(data);
}

LRichElementAnim::LRichElementAnim(std::string path, float fs, std::string data, float customWidth, float customHeight)
    : path(std::move(path)), fs(fs), customWidth(customWidth), customHeight(customHeight) {
    type = 2;
    this->data = std::move(data);
}

// Settings that are switched off count too: two characters with different outline colours stay
// apart even if neither has an outline. data is compared because one label can report one click
// answer.
bool LRenderElement::isSameStyle(const LRenderElement& other) const {
    return color == other.color && isOutLine == other.isOutLine && isUnderLine == other.isUnderLine &&
           outLineColor == other.outLineColor && isGradient == other.isGradient && topColor == other.topColor &&
           bottomColor == other.bottomColor && font == other.font && fontSize == other.fontSize && data == other.data;
}

LRichCacheElement::LRichCacheElement(Ref<Engine::SceneObject> node) : node(std::move(node)) {}

} // namespace XGUI
