/*
 * Builds the web service's request addresses, sends them and hands the replies to callbacks.
 * Parameters are filtered to plain values, escaped, sorted by key and joined to a query; in signed
 * calls an MD5 digest over that query and a salt follows. Each request then runs as a routine of
 * TimerManager that polls once a frame until the reply, an error or the timeout. Multi-file
 * uploads share one buffer, s_Upload, which is emptied before it is filled and again after the
 * exchange.
 */
#include "network/WebSCRequest.h"

#include "core/MD5Utility.h"
#include "core/Secrets.h"
#include "core/TimerManager.h"
#include "core/XConfig.h"
#include "engine/base/Crypto.h"
#include "engine/base/Encoding.h"
#include "engine/base/Log.h"
#include "engine/base/Utf16.h"
#include "engine/base/Utf8.h"
#include "engine/host/Browser.h"
#include "engine/lua/LuaValue.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"
#include "network/WebText.h"

using namespace Engine;
namespace WebText = Network::WebText;

namespace {

using Parameters = WebSCRequest::Parameters;
using Pairs = std::vector<std::pair<std::string, std::string>>;

/// The service expects this type, without a boundary, on a body that is one raw file.
constexpr const char* kRawUploadType = "multipart/form-data";

struct Upload {
    Ref<List<Bytes>> files = New<List<Bytes>>();
    Ref<List<HttpFormSection>> sections = New<List<HttpFormSection>>();

    void Clear() const {
        files->Clear();
        sections->Clear();
    }
};

GameStatic<Upload> s_Upload;

/// A float as Lua's `tostring` writes it.
std::string ScriptText(double number) {
    // The format drops the fraction of a whole number, which Lua does not: 3 becomes "3.0", while
    // 0.5 and 1e+20 already hold a character other than digits and minus, and stay.
    const std::string text = fmt::format("{:.14g}", number);
    return text.find_first_not_of("-0123456789") == text.npos ? text + ".0" : text;
}

// Keeps string keys whose value is a string, an integer or a float; booleans, nested tables and
// array items are left out without an error.
Parameters ParametersOf(const LuaTable& table) {
    Parameters parameters;
    for (const auto& [key, value] : table.Entries()) {
        const std::string* name = key.If<std::string>();
        if (!name) continue;
        if (value.If<std::string>() || value.If<int64_t>()) parameters.Set(*name, value);
        // A float becomes text here, so that it is sent and signed in Lua's own form.
        if (const double* number = value.If<double>()) parameters.Set(*name, ScriptText(*number));
    }
    return parameters;
}

std::string JoinSorted(Pairs pairs) {
    // The signature is taken over the joined text, so the order must not depend on the table's:
    // b=2 and a=1 give a=1&b=2. Equal keys keep their order.
    std::ranges::stable_sort(pairs, Utf16::Less, &Pairs::value_type::first);
    std::string query;
    for (const auto& [key, value] : pairs) query += fmt::format("{}{}={}", query.empty() ? "" : "&", key, value);
    return query;
}

std::string EscapeURL(const std::string& text, std::string_view portType, std::string_view portName) {
    // For these ports the value goes through Strip before it is escaped; everywhere else it is
    // escaped as it is.
    const bool isFreeText =
        portName == "feed_back" || portName == "report" || portName == "get_my_question" || portType == "order";
    return WebText::Escape(isFreeText ? WebText::Strip(text) : text);
}

/// A value that only stripping empties is still sent.
std::string Query(const Parameters& parameters, std::string_view portType = "", std::string_view portName = "") {
    Pairs pairs;
    for (const auto& [key, value] : parameters) {
        if (const std::string text = value.ToString(); !text.empty())
            pairs.emplace_back(key, EscapeURL(text, portType, portName));
    }
    return JoinSorted(std::move(pairs));
}

// The salt goes into the digest but not into the address. The query must be final by now, since
// after any later change it would no longer match the sign.
std::string Signed(const std::string& query) {
    return query + "&sign=" + MD5Utility::StringMd5(query + Secrets::salt());
}

std::string GenImageParameters(const LuaTable& table) {
    return Signed(Query(ParametersOf(table)));
}

std::string PortPath(std::string_view portType, std::string_view portName) {
    return fmt::format("/{}/{}?", portType, portName);
}

std::string SignedPortPath(const Parameters& parameters, std::string_view portType, std::string_view portName) {
    return PortPath(portType, portName) + Signed(Query(parameters, portType, portName));
}

// The step report alone goes to centerUrlTest. An address that is not configured counts as empty,
// which leaves just the path.
std::string ServiceBase(std::string_view portType, std::string_view portName) {
    const Ref<XConfig> config = XConfig::defaultConfig();
    const bool isStepReport = portType == "client" && portName == "report_step";
    return (isStepReport ? config->centerUrlTest() : config->centerUrl()).value_or("");
}

std::string ImageAddress(const char* script, const LuaTable& table) {
    return XConfig::defaultConfig()->imageUrl().value_or("") + script + GenImageParameters(table);
}

// Takes the raw bytes, as they are compressed, and decodes only after decompressing.
std::string CompressedText(const HttpRequest& request) {
    return WebText::Decode(WebText::Decompress(request.data()));
}

std::string EncodedText(const HttpRequest& request) {
    return WebText::Decode(request.text());
}

std::string PlainText(const HttpRequest& request) {
    return request.text();
}

Bytes PlainBytes(const HttpRequest& request) {
    return request.data();
}

/// Sends the request and calls one of the callbacks; `read` makes the reply into what `response` takes.
template <class Reply>
Routine DefaultRequestRoutine(Ref<HttpRequest> request, Reply (*read)(const HttpRequest&),
                              Callback<void(const Reply&)> response, WebSCRequest::ErrorAction errAction, int timeout) {
    request->Send();
    const double sentAt = Time::preciseRealtime();
    while (!request->isDone()) {
        // The timeout is in milliseconds and the clock in seconds: 1.5 s gives 1500. Zero or less
        // means no limit.
        if (timeout > 0 && (Time::preciseRealtime() - sentAt) * 1000 > timeout) {
            errAction(WebSCRequest::ErrorType::TimeOut, request);
            co_return request->Abort();
        }
        co_await NextFrame();
    }
    if (!request->error().empty()) co_return errAction(WebSCRequest::ErrorType::Request, request);
    // Without a response callback the reply is not even read, so a malformed one goes unreported.
    if (!response) co_return;

    // The reply leaves the try block before it is used, so that an exception from the response
    // callback is not taken for an unreadable reply.
    std::optional<Reply> reply;
    try {
        reply = read(*request);
    } catch (const Error& failure) {
        // The query may hold a login code.
        Log::Error("WebSCRequest: {0}: {1}", request->url().substr(0, request->url().find('?')), failure);
    }
    if (reply)
        response(*reply);
    else
        errAction(WebSCRequest::ErrorType::Request, request);
}

// Takes its arguments by value and moves them into the routine, which goes on after this call has
// returned.
template <class... Args> void StartRequest(Args... arguments) {
    TimerManager::AddRoutine(DefaultRequestRoutine(std::move(arguments)...));
}

Routine PostMultiFileRoutine(std::string url, WebSCRequest::ResponseAction response,
                             WebSCRequest::ErrorAction errAction, int timeout) {
    List<HttpFormSection>& sections = *s_Upload->sections;
    // Each section is named by the count before it is added, so two files are sent as "0" and "1".
    for (const Bytes& file : *s_Upload->files) sections.Add(HttpFormSection(ToText(sections.Count()), file));
    // With no files there is no form to post, and the request becomes a GET.
    const Ref<HttpRequest> request =
        sections.items.empty() ? HttpRequest::Get(url) : HttpRequest::PostForm(url, sections.items);
    const Routine exchange = DefaultRequestRoutine(request, CompressedText, response, errAction, timeout);
    // The buffer is emptied on failure too; the exception then goes on to whoever runs the
    // routine.
    try {
        co_await exchange;
    } catch (const std::exception&) {
        s_Upload->Clear();
        throw;
    }
    s_Upload->Clear();
}

} // namespace

// The cipher's output is binary, so Base64 turns it into text; Decryption undoes the two steps in
// reverse order.
std::string WebSCRequest::Encryption(std::string_view text) const {
    return Base64::Encode(AesEcb::Encrypt(AsBytes(Secrets::aesKey()), AsBytes(text)));
}

std::string WebSCRequest::Decryption(std::string_view base64) {
    return Utf8::Sanitize(AsText(AesEcb::Decrypt(AsBytes(Secrets::aesKey()), Base64::Decode(base64))));
}

std::string WebSCRequest::GenUrlParam(const Table& table) {
    return GenUrlParam(ParametersOf(*table));
}

std::string WebSCRequest::GenUrlParam(const Parameters& parameters) {
    Pairs pairs;
    for (const auto& [key, value] : parameters) {
        // A nested table becomes a query of its own and is not escaped again, as its values
        // already are: a = {y=2, x=1} gives a=x=1&y=2. Tables inside it are dropped by
        // ParametersOf.
        const Table nested = value.As<LuaTable>();
        std::string text = nested ? GenUrlParam(nested) : WebText::Escape(value.ToString());
        if (!text.empty()) pairs.emplace_back(key, std::move(text));
    }
    return JoinSorted(std::move(pairs));
}

std::string WebSCRequest::GenSCParameters(const Table& table) {
    return Query(ParametersOf(*table));
}

std::string WebSCRequest::GenSCParameters(const Table& table, const std::string& portType,
                                          const std::string& portName) {
    return SignedPortPath(ParametersOf(*table), portType, portName);
}

// Differs from Get in how it builds the query: GenUrlParam accepts nested tables and strips
// nothing.
void WebSCRequest::NGet(const Ref<Parameters>& parameters, const std::string& portType, const std::string& portName,
                        ResponseAction response, ErrorAction errAction, int timeout) {
    const std::string url =
        ServiceBase(portType, portName) + PortPath(portType, portName) + Signed(GenUrlParam(*parameters));
    StartRequest(HttpRequest::Get(url), CompressedText, response, errAction, timeout);
}

void WebSCRequest::Get(const Ref<Parameters>& parameters, const std::string& portType, const std::string& portName,
                       ResponseAction response, ErrorAction errAction, int timeout) {
    const std::string url = ServiceBase(portType, portName) + SignedPortPath(*parameters, portType, portName);
    StartRequest(HttpRequest::Get(url), CompressedText, response, errAction, timeout);
}

void WebSCRequest::LGet(const Table& table, const std::string& portType, const std::string& portName,
                        ResponseAction response, ErrorAction errAction, int timeout, std::optional<Bytes> body) {
    const std::string url = ServiceBase(portType, portName) + GenSCParameters(table, portType, portName);
    // A body that is present but empty still makes this a POST.
    StartRequest(body ? HttpRequest::Post(url, std::move(*body), kRawUploadType) : HttpRequest::Get(url),
                 CompressedText, response, errAction, timeout);
}

void WebSCRequest::MultiFilePost(const Table& table, const std::string& portType, const std::string& portName,
                                 const Table& files, ResponseAction response, ErrorAction errAction, int timeout) {
    s_Upload->Clear();
    const std::string url =
        XConfig::defaultConfig()->centerUrl().value_or("") + PortPath(portType, portName) + GenImageParameters(*table);
    for (const auto& [key, value] : files->Entries()) {
        // The names serve for the check and the error text; the sections are numbered instead.
        const std::string* name = key.If<std::string>();
        if (!name) continue;
        if (!value.If<std::string>()) Fail("MultiFilePost: the file \"{}\" is not a byte array", *name);
        s_Upload->files->Add(ToBytes(*value.If<std::string>()));
    }
    TimerManager::AddRoutine(PostMultiFileRoutine(url, response, errAction, timeout));
}

void WebSCRequest::LCPDataGet(std::string_view content, const std::string& url, ResponseAction response,
                              ErrorAction errAction, int timeout) {
    StartRequest(HttpRequest::Post(url, ToBytes(content), "application/json"), EncodedText, response, errAction,
                 timeout);
}

// The url must not have a query yet, since a "?" is added. The parameters go unsigned.
void WebSCRequest::LC2UrlGet(const Table& table, const std::string& url, ResponseAction response, ErrorAction errAction,
                             int timeout) {
    StartRequest(HttpRequest::Get(url + "?" + GenSCParameters(table)), EncodedText, response, errAction, timeout);
}

void WebSCRequest::LC2OpenUrl(const Table& table, const std::string& url, bool nonuseParam) {
    Browser::Open(nonuseParam ? url : url + "?" + GenSCParameters(table));
}

void WebSCRequest::GetImage(const Table& table, ResponseImagAction response, ErrorAction errAction, int timeout) {
    StartRequest(HttpRequest::Get(ImageAddress("downImage.php?", *table)), PlainBytes, response, errAction, timeout);
}

// Shares the signed address form with GetImage, but hands on the reply's text as it comes, neither
// decompressed nor decoded.
void WebSCRequest::PostImage(const Table& table, Bytes image, ResponseAction response, ErrorAction errAction,
                             int timeout) {
    StartRequest(HttpRequest::Post(ImageAddress("upImage.php?", *table), std::move(image), kRawUploadType), PlainText,
                 response, errAction, timeout);
}

Ref<List<Bytes>> WebSCRequest::tempfileBytelist() {
    return s_Upload->files;
}

// The list must not be null: Clear and the upload routine use it unchecked.
void WebSCRequest::set_tempfileBytelist(Ref<List<Bytes>> files) {
    s_Upload->files = std::move(files);
}

Ref<List<HttpFormSection>> WebSCRequest::formData() {
    return s_Upload->sections;
}

void WebSCRequest::set_formData(Ref<List<HttpFormSection>> sections) {
    s_Upload->sections = std::move(sections);
}
