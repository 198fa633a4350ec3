/*
 * Checks the scripts' web requests from the Lua call to the bytes on the wire and back to the
 * callback, mostly against a local HTTP server that records what it receives. Configure has to run
 * before a request, since it points the client at that server. Ask then starts a call in a Lua
 * coroutine and waits until one of the two callbacks has left its result in the global answer. The
 * remaining tests cover the text decoding, encryption, browser launch and address helpers around
 * those requests.
 */
#include "core/Secrets.h"
#include "core/XConfig.h"
#include "engine/base/Digest.h"
#include "engine/base/Files.h"
#include "engine/base/Zlib.h"
#include "engine/scene/Time.h"
#include "network/WebText.h"
#include "tests/support/DevServer.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/LuaFixture.h"

#include <gmock/gmock.h>

using namespace Engine;
using testing::HasSubstr;
using Testing::HttpTestServer;

namespace {

class WebTest : public Testing::LuaFixture {
public:
    WebTest() {
        // A time-out must not pass while a reply is on its way.
        Time::set_steppedDelta(0.0001);
        // Both callbacks write to the same global, failures as text such as "error 0 404" (kind,
        // then response code), so a test can compare either outcome as one string.
        RunLua(R"(
            Web = Host.WebSCRequest
            function ok(reply) answer = reply end
            function failed(kind, request) answer = ("error %d %d"):format(kind, request.responseCode) end
        )");
    }

    // The addresses differ in their path, so the target of a recorded request shows which setting
    // was used. The file must be written before it is read again, and base lets scripts build full
    // addresses.
    void Configure(const std::string& base) {
        const Json config = Json::Object{{"m_CenterUrl", base},
                                         {"m_CenterUrlTest", base + "/test"},
                                         {"m_ImageUrl", base + "/image/"},
                                         {"m_TestDownloadUrls", Json::Array{base}}};
        Files::WriteText(XConfig::c_Path(), config.Dump());
        XConfig::ReadConfigAtFile();
        SetGlobal("base", base);
    }

    // An empty reply also ends the wait, because an empty string counts as true in Lua; only nil
    // keeps the loop going.
    std::string Ask(std::string_view call) {
        PlayLua(fmt::format("answer = nil; Web.{}; repeat coroutine.yield() until answer", call));
        return Eval<std::string>("answer");
    }

    // The digest covers the query exactly as sent, escapes included, followed by the salt, which
    // itself is not sent.
    static std::string Signed(const std::string& query) { return query + "&sign=" + Md5::Of(query + Secrets::salt()); }
    static std::string Deflated(std::string_view text) { return std::string(AsText(Zlib::Deflate(AsBytes(text)))); }

    // Member initialisers run before the constructor's body, so the secrets are on disk before the
    // script there runs.
    std::string secretsFile = Testing::DevServer::WriteSecrets(dataFolder());
};

TEST_F(WebTest, BuildsEachKindOfRequest) {
    HttpTestServer server;
    Configure(server.Url());
    // These paths answer with deflated text and the next ones with plain text. The content is the
    // same, so the answer shows whether a call inflates and decodes it ("x y!") or hands it over
    // untouched ("x+y%21").
    for (const char* path : {"/a/b", "/a/feed_back", "/test/client/report_step"})
        server.Serve(path, Deflated("x+y%21"));
    for (const char* path : {"/raw", "/image/upImage.php", "/image/downImage.php"}) server.Serve(path, "x+y%21");

    // A row gives only what differs from a plain GET. NGet sorts the keys and drops c and t, which
    // are empty; the emoji becomes two replacement characters, one for each UTF-16 half. Get
    // strips "/", "=", "%3D" and white space from values, but keeps the lower-case "%3d", whose
    // percent sign is escaped to "%25". LGet drops the positional entry and the boolean, which
    // leaves an empty query to sign.
    const struct {
        const char* call;
        std::string target;
        const char* answer = "x y!";
        const char* contentType = "";
        const char* body = "";
    } cases[] = {
        {"NGet({b = 2, a = 'x y', c = '', d = true, p = {y = 2.0, x = '1', t = {}}}, 'a', 'b', ok, failed, 0)",
         "/a/b?" + Signed("a=x%20y&b=2&d=True&p=x=1&y=2.0")},
        {"NGet({v = 'a/b=c~é😀'}, 'a', 'feed_back', ok, failed, 0)",
         "/a/feed_back?" + Signed("v=a%2Fb%3Dc%7E%C3%A9%EF%BF%BD%EF%BF%BD")},
        {"Get({v = 'a/b=c%3D%3d', w = ' \\n'}, 'a', 'feed_back', ok, failed, 0)",
         "/a/feed_back?" + Signed("v=abc%253d&w=")},
        {"LGet({'first', flag = true}, 'client', 'report_step', ok, failed, 0, nil)",
         "/test/client/report_step?" + Signed("")},
        {"LGet({n = 0.5}, 'a', 'b', ok, failed, 0, 'data')", "/a/b?" + Signed("n=0.5"), "x y!", "multipart/form-data",
         "data"},
        {"MultiFilePost({n = 1}, 'a', 'b', {}, ok, failed, 0)", "/a/b?" + Signed("n=1")},
        {"LC2UrlGet({n = '\\t'}, base .. '/raw', ok, failed, 0)", "/raw?n=%09"},
        {"LCPDataGet('{}', base .. '/raw', ok, failed, 0)", "/raw", "x y!", "application/json", "{}"},
        {"GetImage({n = 1}, ok, failed, 0)", "/image/downImage.php?" + Signed("n=1"), "x+y%21"},
        {"PostImage({n = 1}, 'png', ok, failed, 0)", "/image/upImage.php?" + Signed("n=1"), "x+y%21",
         "multipart/form-data", "png"},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.call);
        EXPECT_EQ(Ask(expected.call), expected.answer);
        HttpTestServer::Request request = server.Requests().back();
        EXPECT_EQ(request.target, expected.target);
        // The expected method follows from the row's body, so MultiFilePost without files must
        // arrive as a GET.
        EXPECT_EQ(request.method, *expected.body ? "POST" : "GET");
        EXPECT_EQ(request.headers["content-type"], expected.contentType);
        EXPECT_EQ(request.body, expected.body);
    }

    // The assertion runs straight after the call, while the request is still under way. Two parts
    // with equal content must stay two parts, and the zero byte must count as content, which makes
    // five bytes.
    Ask("MultiFilePost({}, 'a', 'b', {a = 'same\\0', b = 'same\\0'}, ok, failed, 0); assert(Web.formData.Count == 2)");
    EXPECT_EQ(server.Requests().back().form.at("1").content, std::string("same\0", 5));
    EXPECT_EQ(Eval<int>("Web.formData.Count + Web.tempfileBytelist.Count"), 0);
}

TEST_F(WebTest, CallsExactlyOneCallbackWhenThingsGoWrong) {
    HttpTestServer server;
    Configure(server.Url());
    const char* call = "NGet({authorize_code = 'private'}, 'a', 'b', ok, failed, 3000)";
    EXPECT_EQ(Ask(call), "error 0 404");

    // A reply that cannot be inflated still reaches ok, as empty text, whereas one that inflates
    // but holds a bad escape goes to failed with code 200.
    server.Serve("/a/b", "not compressed");
    EXPECT_EQ(Ask(call), "");
    EXPECT_TRUE(TakeError("cannot be inflated"));

    server.Serve("/a/b", Deflated("\\q"));
    EXPECT_EQ(Ask(call), "error 0 200");
    EXPECT_FALSE(Logged("private"));
    EXPECT_TRUE(TakeError("backslash"));

    server.Inject("/a/b", HttpTestServer::Fault::Silence());
    // At the fixture's 0.0001 seconds a frame, the time-out of 3000 ms would take 30,000 frames,
    // so the usual step is restored before it is measured.
    Time::set_steppedDelta(kFrameSeconds);
    const double start = Time::preciseRealtime();
    EXPECT_EQ(Ask(call), "error 1 0");
    EXPECT_NEAR(Time::preciseRealtime() - start, 3, 0.1);
}

TEST_F(WebTest, ResolvesBackslashEscapesOnce) {
    // Percent signs are decoded first and backslashes after that, in one pass: "%5Cn" ends as a
    // line break, while "\\n" ends as a backslash and an n that are not read again. "\1018" is
    // octal 101, the letter A, followed by an 8. The expected literal is split because "\x1B"
    // would otherwise take the A as another hex digit.
    EXPECT_EQ(Network::WebText::Decode(R"(\t\e\x41\u4E2D\ud83d\ude00\cJ\1018\"\/\\n%5Cn)"), "\t\x1B"
                                                                                            "A中😀\nA8\"/\\n\n");
    for (const char* broken : {"\\", "\\x4", "\\u12G4", "\\8", "\\c1", "\\_"})
        EXPECT_THROW(Network::WebText::Decode(broken), Error) << broken;
}

TEST_F(WebTest, TalksToTheDevelopmentServer) {
    // Client and server read the same secrets file, so that both sign with the same salt.
    const Testing::DevServer server({"--secrets", secretsFile});
    Configure(server.Url());
    const Json version = Json::Parse(Ask("NGet({app_ver = '1.0'}, 'client', 'get_version', ok, failed, 3000)"));
    EXPECT_EQ(version["data"].GetInt("login_port"), server.loginPort());
    const Json login =
        Json::Parse(Ask(R"(NGet({user_id = 'a "中"+', authorize_code = 1}, 'login', 'x', ok, failed, 0))"));
    EXPECT_EQ(login["data"].GetString("user_id"), "a \"中\"+");

    // The length of 5 is given explicitly in the check below because the zero byte would cut a
    // plain literal short after "png".
    SetGlobal("id", Json::Parse(Ask("PostImage({}, 'png\\0!', ok, failed, 0)")).GetString("imageId"));
    EXPECT_EQ(Ask("GetImage({imageId = id}, ok, failed, 0)"), std::string("png\0!", 5));
}

TEST_F(WebTest, EncryptsWithAKeyThatScriptsCannotReach) {
    // Replaces the fixture's secrets with a file that has a key but no salt, which the last check
    // depends on.
    Files::WriteText(secretsFile, fmt::format(R"({{"aesKey": "{}"}})", std::string(32, 'k')));
    EXPECT_EQ(Eval<std::string>("Web():Encryption('héllo')"), "d/+b60W6urybQIibeYbvcA==");
    EXPECT_EQ(Eval<std::string>("Web.Decryption(Web():Encryption('héllo'))"), "héllo");
    // "AAAA" is valid Base64 but decodes to 3 bytes, less than one AES block of 16.
    EXPECT_NE(LuaError("Web.Decryption('AAAA')"), "");
    EXPECT_NE(LuaError("return Host.Secrets.aesKey"), "");
    EXPECT_THAT(LuaError("Web.GenSCParameters({}, 'a', 'b')"), HasSubstr("secrets.json has no text \"salt\""));
}

TEST_F(WebTest, HandsAnAddressToTheBrowserAsOneArgument) {
    const std::string opener = scratchFolder() / "xdg-open", opened = opener + ".out", path = getenv("PATH");
    // Stands in for the system's opener and ends each argument with a bar, so that the output
    // shows how many there were. The rename makes the result appear complete or not at all, since
    // the test reads it as soon as it exists.
    Files::WriteText(opener, "#!/bin/sh\nprintf '%s|' \"$@\" > \"$0.new\" && mv \"$0.new\" \"$0.out\"\n");
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    setenv("PATH", (scratchFolder().string() + ":" + path).c_str(), 1);
    // The first address could pass for an option of the opener and must be refused. The second
    // holds a space, a semicolon and a command substitution, which would be split or run if a
    // shell saw them.
    RunLua("Web.LC2OpenUrl(nil, '--help', true); Web.LC2OpenUrl({b = 2, a = 1}, 'http://h/$(id); x', false)");
    setenv("PATH", path.c_str(), 1);
    ASSERT_TRUE(StepUntil([&] { return Files::Exists(opened); }));
    EXPECT_EQ(Files::ReadText(opened), "http://h/$(id); x?a=1&b=2|");
    EXPECT_TRUE(Logged("without a scheme"));
}

TEST_F(WebTest, CleansAddressesAndCodesBase64) {
    // Only a valid address followed by a bare line feed is trimmed; 256, a leading zero or a
    // carriage return leaves the text as it was. With an unknown encoding, decoding returns its
    // input but encoding raises an error.
    RunLua(R"(
        local Util = Host.SdkPhpUtil
        assert(Util.PickIPAddress("10.0.0.1\n") == "10.0.0.1")
        for _, text in ipairs {"256.1.1.1\n", "010.0.0.1\n", "10.0.0.1\r\n", ""} do assert(Util.PickIPAddress(text) == text) end
        assert(Util.EncodeBase64("UTF-8", "é") == "w6k=" and Util.DecodeBase64("utf-8", "w6k=") == "é")
        assert(Util.DecodeBase64("runes", "w6k=") == "w6k=" and not pcall(Util.EncodeBase64, "runes", "é"))
    )");
}

} // namespace
