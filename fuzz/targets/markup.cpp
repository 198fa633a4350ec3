// The markup of the interface's texts, as players and tables write it: the first byte picks the tags understood (none,
// those of a text, those of a mesh text with its sprites). It never fails, and what it gives points into the source
// and at links and sprites that exist.

#include "engine/base/Utf16.h"
#include "engine/ui/text/TextMarkup.h"
#include "engine/ui/text/TextSprites.h"
#include "fuzz/FuzzSupport.h"

namespace {

const Engine::TextSprites& Sprites() {
    static const Ref<Engine::TextSprites> sprites = [] {
        const auto made = New<Engine::TextSprites>();
        made->sprites = {{"smile", {0, 0, 32, 32}, 1}, {"heart", {32, 0, 32, 32}, 1.5f}, {"flat", {0, 32, 0, 0}, 1}};
        return made;
    }();
    return *sprites;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Ready();
    if (size == 0) return 0;
    const auto markup = static_cast<Engine::Markup>(data[0] % 3);
    const std::string_view source = Fuzz::Text(data + 1, size - 1);
    const Engine::TextStyle base{.size = 24, .color = Engine::Color32(10, 20, 30, 255)};
    const Engine::StyledText styled =
        Engine::ParseMarkup(source, markup, base, markup == Engine::Markup::Mesh ? &Sprites() : nullptr);
    if (styled.unitCount != Engine::Utf16::Length(source)) __builtin_trap();
    for (const Engine::TextElement& element : styled.elements) {
        if (element.unit < 0 || element.unit > styled.unitCount) __builtin_trap();
        if (element.style.link < -1 || element.style.link >= std::ssize(styled.links)) __builtin_trap();
        if (element.style.size < 0 || element.style.size > Engine::kLargestTextSize) __builtin_trap();
        if (element.kind == Engine::TextElement::Kind::Sprite &&
            (element.sprite < 0 || element.sprite >= std::ssize(Sprites().sprites)))
            __builtin_trap();
    }
    return 0;
}
