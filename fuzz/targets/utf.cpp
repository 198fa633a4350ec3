// The UTF-8 and UTF-16 helpers over bytes from outside: they never fail on them, and what they give back is valid text
// that reads the same both ways.

#include "engine/base/Error.h"
#include "engine/base/Utf16.h"
#include "engine/base/Utf8.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Ready();
    const std::string_view bytes = Fuzz::Text(data, size);
    const std::string text = Engine::Utf8::Sanitize(bytes);
    if (!Engine::Utf8::IsValid(text)) __builtin_trap();
    if (Engine::Utf8::IsValid(bytes) && text != bytes) __builtin_trap();
    if (Engine::Utf8::Encode(Engine::Utf8::Decode(bytes)) != text) __builtin_trap();
    for (size_t offset = 0; offset < bytes.size();) Engine::Utf8::Next(bytes, offset);
    Engine::Utf8::WithoutByteOrderMark(bytes);

    const std::u16string units = Engine::Utf16::FromUtf8(bytes);
    if (Engine::Utf16::Length(bytes) != static_cast<int>(units.size())) __builtin_trap();
    if (Engine::Utf16::ToUtf8(units) != text) __builtin_trap();
    const int length = Engine::Utf16::Length(text);
    const int start = size == 0 ? 0 : data[0] % (length + 1);
    try {
        Engine::Utf16::Substring(text, start);
        Engine::Utf16::Substring(text, 0, length);
    } catch (const Engine::Error&) {
        __builtin_trap();
    }
    Engine::Utf16::IndexOf(text, text.substr(text.size() / 2), start);
    Engine::Utf16::ByteOffset(bytes, start);
    Engine::Utf16::Less(bytes, text);
    return 0;
}
