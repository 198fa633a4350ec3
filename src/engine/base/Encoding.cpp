/*
 * Turns bytes into Base64, hexadecimal and percent-escaped text and back. Base64 is left to
 * OpenSSL, with sizes and form checked beforehand. Hex and percent decoding share ReadHexPair:
 * where it finds no pair, Hex::Decode throws but Url::UnescapePath keeps the "%". FreshnessStamp
 * alone keeps state between calls, under its own mutex.
 */
#include "engine/base/Encoding.h"

#include "engine/base/DateTime.h"
#include "engine/base/Error.h"
#include "engine/base/Strings.h"
#include "engine/base/Utf8.h"

#include <openssl/evp.h>

#include <charconv>
#include <mutex>

namespace Engine {

namespace {

bool IsLetterOrDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::optional<uint8_t> ReadHexPair(std::string_view text, size_t offset) {
    if (offset + 2 > text.size()) return std::nullopt;
    uint8_t value = 0;
    const char* first = text.data() + offset;
    // from_chars stops at the first character that is no digit, so the end pointer tells whether
    // both were read: "4G" stops after one.
    if (std::from_chars(first, first + 2, value, 16).ptr != first + 2) return std::nullopt;
    return value;
}

} // namespace

std::string Base64::Encode(ByteView bytes) {
    if (bytes.size() > INT_MAX / 2) Fail("{} bytes are too many for Base64", bytes.size());
    // Four characters for each three bytes begun, and one for the closing zero that the library
    // writes but does not count: 5 bytes need 8 + 1. The resize then drops that one.
    Bytes text((bytes.size() + 2) / 3 * 4 + 1);
    text.resize(EVP_EncodeBlock(text.data(), bytes.data(), int(bytes.size())));
    return std::string(AsText(text));
}

Bytes Base64::Decode(std::string_view text) {
    std::string digits(text);
    std::erase_if(digits, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });

    // The library takes padding anywhere and decodes it as zeros, so the form is checked here.
    const size_t padding = digits.ends_with("==") ? 2 : digits.ends_with('=') ? 1 : 0;
    const auto isDigit = [](char c) { return IsLetterOrDigit(c) || c == '+' || c == '/'; };
    if (digits.size() % 4 != 0 || digits.size() > INT_MAX ||
        !std::all_of(digits.begin(), digits.end() - padding, isDigit)) {
        Fail("the text is not Base64");
    }
    Bytes bytes(digits.size() / 4 * 3);
    if (!digits.empty()) EVP_DecodeBlock(bytes.data(), AsBytes(digits).data(), int(digits.size()));
    // Each group of four decodes to three bytes, padding included: "TWE=" gives three, and the
    // last is dropped.
    bytes.resize(bytes.size() - padding);
    return bytes;
}

std::string Hex::Encode(ByteView bytes) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const uint8_t byte : bytes) text += {kDigits[byte >> 4], kDigits[byte & 15]};
    return text;
}

Bytes Hex::Decode(std::string_view text) {
    Bytes bytes;
    for (size_t offset = 0; offset < text.size(); offset += 2) {
        const auto byte = ReadHexPair(text, offset);
        // An odd length fails as well: "abc" has no full pair at offset 2.
        if (!byte) Fail("the text is not hexadecimal at offset {}", offset);
        bytes.push_back(*byte);
    }
    return bytes;
}

std::string Url::Escape(std::string_view text, std::string_view kept) {
    std::string escaped;
    for (const char c : text) {
        if (IsLetterOrDigit(c) || kept.find(c) != kept.npos) {
            escaped += c;
        } else {
            escaped += fmt::format("%{:02X}", uint8_t(c));
        }
    }
    return escaped;
}

std::string Url::Unescape(std::string_view text) {
    // "+" is replaced before the escapes are decoded, so that "%2B" still gives a real "+".
    return Utf8::Sanitize(UnescapePath(Strings::Replace(text, "+", " ")));
}

std::string Url::UnescapePath(std::string_view text) {
    std::string bytes;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = text[i] == '%' ? ReadHexPair(text, i + 1) : std::nullopt;
        bytes += byte ? char(*byte) : text[i];
        // Steps over the two digits, so decoded text is not decoded again: "%2541" gives "%41".
        if (byte) i += 2;
    }
    return bytes;
}

std::string Url::Join(std::string_view address, std::string_view path) {
    while (address.ends_with('/')) address.remove_suffix(1);
    while (path.starts_with('/')) path.remove_prefix(1);
    return fmt::format("{}/{}", address, path);
}

std::string Url::FreshnessStamp() {
    static std::mutex lock;
    static std::string last;
    static int repeats = 0;
    // Taken before the lock, so another thread may store a later second first; this call then gets
    // a counted stamp.
    const std::string now = DateTime::utcNow().ToString("yyyyMMddHHmmss");
    const std::lock_guard guard(lock);
    // The texts have one length, so their order is that of the times.
    if (now > last) {
        last = now;
        repeats = 0;
        return now;
    }
    return fmt::format("{}-{}", last, ++repeats);
}

} // namespace Engine
