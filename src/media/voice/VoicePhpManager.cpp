/*
 * Uploads and downloads voice messages over HTTP as routines that TimerManager runs. The JSON
 * overloads first turn their object into a signed query and then join the string overloads. Each
 * routine builds the address from the configuration, sends, waits, and calls back only if the
 * request had no error. Uploads are independent of each other, but downloads share one static
 * slot, so that a newer one replaces the one before it.
 */
#include "media/voice/VoicePhpManager.h"

#include "core/TimerManager.h"
#include "core/XConfig.h"
#include "core/XLogger.h"
#include "engine/base/Files.h"
#include "engine/base/Strings.h"
#include "engine/net/HttpRequest.h"
#include "engine/scene/Frame.h"
#include "media/voice/VoiceUtils.h"

using namespace Engine;

namespace {

constexpr const char* kContentType = "application/octet-stream";
constexpr int kNotFound = 404;

// The latest download. It stays here after it ends, and DownVoice compares its own request with it
// to learn whether a newer one has begun.
GameStatic<Ref<HttpRequest>> s_DownVoice;

std::string AddressOf(std::string_view endpoint) {
    const Ref<XConfig> config = XConfig::defaultConfig();
    if (!config || Strings::IsNullOrEmpty(config->voiceUrl())) Fail("{} names no voice server", XConfig::c_Path());
    return Paths::Join(*config->voiceUrl(), endpoint);
}

/// Whoever reads a signature in a log can repeat the request.
std::string WithoutSignature(std::string_view query) {
    std::vector<std::string> pairs = Strings::Split(query, '&');
    for (std::string& pair : pairs)
        if (pair.starts_with("sign=") || pair.starts_with("99=")) pair.erase(pair.find('=') + 1);
    return Strings::Join(pairs, "&");
}

// Only the error text decides the result. A 404 is logged with its body in place of that text, and
// counts as failed only if the request also reports an error.
bool LogIfFailed(const HttpRequest& request) {
    if (request.responseCode() == kNotFound)
        XLogger::DEBUG_Format("error 404 :\n{0}", request.text());
    else if (!request.error().empty())
        XLogger::DEBUG_Format("error{0}", request.error());
    return !request.error().empty();
}

} // namespace

std::string VoicePhpManager::url_voice() {
    return AddressOf("sy_voice/upVoice.php");
}

std::string VoicePhpManager::url_voice_download() {
    return AddressOf("sy_voice/downVoice.php");
}

void VoicePhpManager::SendVoice(const std::string& paramStr, TextResponse response, Bytes bytes) {
    // The parameters are moved into the routine, which holds them by value because it is still
    // waiting for the server after this call has returned.
    TimerManager::AddRoutine(PostVoice(paramStr, std::move(response), std::move(bytes)));
}

void VoicePhpManager::SendVoice(const Json& param, TextResponse response, Bytes bytes) {
    SendVoice(VoiceUtils::GenServiceMessageVoice(param), std::move(response), std::move(bytes));
}

void VoicePhpManager::DownLoadVoice(const std::string& paramStr, BytesResponse response) {
    TimerManager::AddRoutine(DownVoice(paramStr, std::move(response)));
}

void VoicePhpManager::DownLoadVoice(const Json& param, BytesResponse response) {
    DownLoadVoice(VoiceUtils::GenServiceMessageVoice(param), std::move(response));
}

Routine VoicePhpManager::PostVoice(std::string param, TextResponse response, Bytes bytes) {
    XLogger::DEBUG_Format("PostVoice:{0}?{1}", url_voice(), WithoutSignature(param));
    const Ref<HttpRequest> request = HttpRequest::Post(url_voice() + "?" + param, std::move(bytes), kContentType);
    request->Send();
    co_await request;
    if (LogIfFailed(*request) || !response) co_return;

    const std::string reply = request->text();
    XLogger::DEBUG_Format("PostVoice response text \n {0}", reply);
    if (!reply.empty()) response(reply);
}

Routine VoicePhpManager::DownVoice(std::string param, BytesResponse response) {
    // This comes before the slot is overwritten, since the old request can be reached from here
    // only through it.
    if (*s_DownVoice) (*s_DownVoice)->Abort();
    XLogger::DEBUG_Format("{0}?{1}", url_voice_download(), WithoutSignature(param));
    // The local reference keeps this routine on its own request when a later download puts another
    // into the slot during the wait.
    const Ref<HttpRequest> request = *s_DownVoice = HttpRequest::Get(url_voice_download() + "?" + param);
    request->SetHeader("Content-Type", kContentType);
    request->Send();
    co_await request;
    // One that had just finished when the next began was beyond aborting.
    if (LogIfFailed(*request) || !response || request != *s_DownVoice) co_return;

    Bytes data = request->data();
    XLogger::DEBUG_Format("下载语音结果：{0}          字节长度：{1}", request->isDone(), data.size());
    // An empty reply is no error to the request, so it is told apart here: the caller gets none,
    // after the details are logged.
    if (!data.empty()) co_return response(std::move(data));
    XLogger::ERROR_Format("DownVoice isDone : {0}", request->isDone());
    XLogger::ERROR_Format("DownVoice data : {0}", AsText(data));
    XLogger::ERROR_Format("DownVoice text : {0}", request->text());
    response(std::nullopt);
}
