#pragma once

#include "engine/base/Event.h"
#include "engine/base/List.h"
#include "engine/base/Map.h"
#include "engine/net/HttpRequest.h"
#include "engine/reflect/Any.h"

namespace Engine {
class LuaTable;
}

/// The client of the web service and the image service. A query is its non-empty parameters, sorted and escaped; a
/// signed one ends in the MD5 of itself and the salt. Of a script table only text keys with texts or numbers count.
///
/// A request returns at once and later calls one of its two callbacks, once. Time-outs are in milliseconds of real
/// time, and 0 means none.
class WebSCRequest : public Engine::Counted {
public:
    enum class ErrorType { Request, TimeOut };

    using Table = Ref<Engine::LuaTable>;
    using Parameters = Engine::Map<std::string, Engine::Any>;
    using ResponseAction = Engine::Callback<void(const std::string& text)>;
    using ResponseImagAction = Engine::Callback<void(const Engine::Bytes& bytes)>;
    using ErrorAction = Engine::Callback<void(ErrorType etype, Ref<Engine::HttpRequest> request)>;

    /// AES with the client's key, to and from Base64.
    std::string Encryption(std::string_view text) const;
    static std::string Decryption(std::string_view base64);

    /// The unsigned query.
    static std::string GenUrlParam(const Table& table);
    /// The same; a value that is a script table stands as its own query.
    HOST_ONLY static std::string GenUrlParam(const Parameters& parameters);
    static std::string GenSCParameters(const Table& table);
    /// "/portType/portName?" and the signed query, without the characters that the free-text ports refuse.
    static std::string GenSCParameters(const Table& table, const std::string& portType, const std::string& portName);

    /// Signed requests to the web service, whose replies are inflated and decoded. NGet builds its query as GenUrlParam
    /// does, the others as GenSCParameters. LGet posts its body when it has one.
    static void NGet(const Ref<Parameters>& parameters, const std::string& portType, const std::string& portName,
                     ResponseAction response, ErrorAction errAction = nullptr, int timeout = 0);
    static void Get(const Ref<Parameters>& parameters, const std::string& portType, const std::string& portName,
                    ResponseAction response, ErrorAction errAction = nullptr, int timeout = 0);
    static void LGet(const Table& table, const std::string& portType, const std::string& portName,
                     ResponseAction response, ErrorAction errAction = nullptr, int timeout = 0,
                     std::optional<Engine::Bytes> body = std::nullopt);
    /// Posts the values of `files` as form parts named "0", "1" ...; without any it is a GET.
    static void MultiFilePost(const Table& table, const std::string& portType, const std::string& portName,
                              const Table& files, ResponseAction response, ErrorAction errAction = nullptr,
                              int timeout = 0);

    /// Unsigned requests to any address, whose replies are decoded but not inflated. The first posts JSON.
    static void LCPDataGet(std::string_view content, const std::string& url, ResponseAction response,
                           ErrorAction errAction = nullptr, int timeout = 0);
    static void LC2UrlGet(const Table& table, const std::string& url, ResponseAction response,
                          ErrorAction errAction = nullptr, int timeout = 0);
    /// Opens the address in the system's browser.
    static void LC2OpenUrl(const Table& table, const std::string& url, bool nonuseParam = false);

    /// Signed requests to the image service, whose replies are handed over untouched.
    static void GetImage(const Table& table, ResponseImagAction response, ErrorAction errAction = nullptr,
                         int timeout = 0);
    static void PostImage(const Table& table, Engine::Bytes image, ResponseAction response,
                          ErrorAction errAction = nullptr, int timeout = 0);

    /// The files and the form parts of the latest MultiFilePost, until an upload ends.
    static Ref<Engine::List<Engine::Bytes>> tempfileBytelist();
    static void set_tempfileBytelist(Ref<Engine::List<Engine::Bytes>> files);
    static Ref<Engine::List<Engine::HttpFormSection>> formData();
    static void set_formData(Ref<Engine::List<Engine::HttpFormSection>> sections);
};
