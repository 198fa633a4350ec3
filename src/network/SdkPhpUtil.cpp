/*
 * Finds the device's own address, trims an address read as text, and converts text to and from
 * Base64.
 */
#include "network/SdkPhpUtil.h"

#include "engine/base/Encoding.h"
#include "engine/base/Pattern.h"
#include "engine/base/Strings.h"
#include "engine/base/Utf8.h"
#include "engine/net/TcpSocket.h"

using namespace Engine;

namespace {

bool IsUtf8(std::string_view encodingName) {
    return Strings::EqualsIgnoreCase(encodingName, "utf-8") || Strings::EqualsIgnoreCase(encodingName, "utf8");
}

} // namespace

std::string SdkPhpUtil::GetAddressIP() {
    try {
        return HostNames::Resolve(HostNames::Own()).back();
    } catch (const Error&) {
        return "";
    }
}

std::string SdkPhpUtil::PickIPAddress(const std::string& text) {
    static const Pattern s_Address(R"(^(([0-9]|[1-9][0-9]|1[0-9]{2}|2[0-4][0-9]|25[0-5])\.){3})"
                                   R"(([0-9]|[1-9][0-9]|1[0-9]{2}|2[0-4][0-9]|25[0-5])$)");
    const std::optional<PatternMatch> match = s_Address.Match(text);
    return match ? match->text : text;
}

std::string SdkPhpUtil::EncodeBase64(std::string_view encodingName, std::string_view text) {
    if (!IsUtf8(encodingName)) Fail("the encoding \"{}\" is not known", encodingName);
    return Base64::Encode(AsBytes(text));
}

std::string SdkPhpUtil::DecodeBase64(std::string_view encodingName, const std::string& base64) {
    // Decoded before the encoding is looked at, so malformed Base64 throws even where the input
    // would be given back.
    const Bytes bytes = Base64::Decode(base64);
    return IsUtf8(encodingName) ? Utf8::Sanitize(AsText(bytes)) : base64;
}
