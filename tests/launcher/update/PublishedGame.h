#pragma once

#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/host/Device.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/PackedContent.h"
#include "tests/support/Places.h"

namespace Testing {

/// A small game on a content server. The data folder stays that of the first release while later ones are published.
/// "now.asset" is needed at the start, "later.asset" can wait, and "base.asset" and the scripts are built in.
class HOST_ONLY PublishedGame {
public:
    static constexpr const char* kScripts = "00/00000000000000000000000000000000.asset";

    PublishedGame(const std::string& dataFolder, const Engine::Json::Object& config = {})
        : content(FirstRelease(config)) {
        Install(dataFolder);
        server.ServeFolder(content.serverFolder());
    }

    /// Makes the newest release the application's own.
    void Install(const std::string& dataFolder) const {
        Engine::Files::DeleteFolder(dataFolder);
        std::filesystem::copy(content.dataFolder(), dataFolder, std::filesystem::copy_options::recursive);
    }

    /// Every archive changes.
    void PublishRelease(const std::string& name) {
        content.Repack({{"now/a.txt", name}, {"later/b.txt", name}, {"base/c.txt", name}, MainScript(name)});
    }

    /// "now.asset" and the scripts change, and the scripts are left to the background download.
    void PublishBackgroundScripts(const std::string& release) {
        content.Repack({{"pack.json", Plan(R"({"folder": "scripts", "options": "BUILDING"})")},
                        {"now/a.txt", release},
                        MainScript(release)});
    }

    void PublishPatch(const std::string& library = BinaryFolder() / "libtest_patch.so") {
        content.job.patchLibrary = library;
        content.job.patchAbi = Engine::Device::processorArchitecture();
        content.Repack();
    }

    static PackedContent::Sources::value_type MainScript(const std::string& release) {
        return {"scripts/game/main.lua", "return {main = function() release = '" + release + "' end}"};
    }

    /// The paths asked for since the last call.
    std::vector<std::string> TakeRequests() {
        std::vector<std::string> paths;
        for (const auto requests = server.Requests(); m_Taken < requests.size(); ++m_Taken)
            paths.push_back(requests[m_Taken].path.substr(1));
        return paths;
    }

    std::string ServerFile(const std::string& name) const { return content.serverFolder() + "/" + name; }

    /// Whether the download folder has the server's copy.
    bool IsCurrentIn(const std::string& folder, const std::string& name) const {
        using namespace Engine::Files;
        return Exists(folder + name) && ReadBytes(folder + name) == ReadBytes(ServerFile(name));
    }

    HttpTestServer server;
    PackedContent content;

private:
    PackedContent::Sources FirstRelease(const Engine::Json::Object& config) const {
        using Engine::Json;
        Json settings = Json::Object{{"m_TestDownloadUrls", Json::Array{server.Url("/"), server.Url("/")}},
                                     {"m_BackgroundDownload", true}};
        for (const auto& [key, value] : config) settings.Set(key, value);
        return {{"data/default.xcfg", settings.Dump()},
                {"pack.json", Plan(R"({"folder": "scripts"})")},
                {"base/RUdarAudioMixer.mixer", R"({"name": "Master"})"},
                {"base/GUI_Login_View.prefab", "{}"},
                {"now/a.txt", "first"},
                {"later/b.txt", "first"},
                {"scripts/game/require.lua", "return {start = function() end, progress = 1}"},
                MainScript("first")};
    }

    static std::string Plan(const std::string& scripts) {
        return R"({"data": "data", "scripts": )" + scripts + R"(, "archives": [
                    {"name": "base.asset", "files": "base/*", "options": "BUILDING|LAUNCHDOWNLOAD"},
                    {"name": "now.asset", "files": "now/*", "options": "LAUNCHDOWNLOAD"},
                    {"name": "later.asset", "files": "later/*", "tag": 3}]})";
    }

    size_t m_Taken = 0;
};

} // namespace Testing
