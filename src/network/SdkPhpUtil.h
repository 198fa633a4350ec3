#pragma once

#include <string>

/// Address and Base64 helpers of the web login.
class SdkPhpUtil {
public:
    /// The last IPv4 address of the device's own name, or "" when it has none. The lookup blocks.
    static std::string GetAddressIP();
    /// A dotted address without the line feed that an address-echo service appends; any other text as it is.
    static std::string PickIPAddress(const std::string& text);

    /// The one encoding known is "utf-8". For another, encoding throws and decoding gives its input back.
    static std::string EncodeBase64(std::string_view encodingName, std::string_view text);
    /// Throws for a text that is not Base64.
    static std::string DecodeBase64(std::string_view encodingName, const std::string& base64);
};
