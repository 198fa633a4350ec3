/*
 * Keeps the state of one download, while the derived class moves the bytes through
 * InitResetWebRequest, DoLoadingUpdate and StopTransfer. Start enters Processing, and End leaves
 * it for a result, a pause or an abort. Neither tells the listeners: the manager sees the new
 * state after its step and raises the events.
 */
#include "assets/AssetDownloader.h"

#include "assets/AssetDownloadManager.h"
#include "assets/AssetManager.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/host/Application.h"

namespace AssetManagement {

using namespace Engine;

// Refuses any ".." segment, even in "a/../b", which would stay inside the folder. A last segment
// that is empty or ".", as in "a/.", names a folder and no file.
bool AssetDownloader::IsSafeName(std::string_view name) {
    const std::vector<std::string> segments = Strings::Split(name, '/');
    return Files::IsConfined(name) && std::ranges::find(segments, "..") == segments.end() && !segments.back().empty() &&
           segments.back() != ".";
}

bool AssetDownloader::IsDeveloperScript(std::string_view name) {
    if (!Files::IsConfined(name)) return false;
    // A phone's external storage ignores case.
    const std::string path = Strings::ToLower(Files::Confine("", name));
    return path == "x.lua" || path == "devscript.lua";
}

void AssetDownloader::Configure(const std::string& assetPath, const std::string& downloadPath, const std::string& md5,
                                const std::string& version, int timeout, int priority) {
    // The options must exist; Enqueue fails without them before a downloader is made.
    const Ref<AssetLoaderOptions> options = AssetManager::Options();
    m_AssetPath = assetPath;
    m_WebUrl = options->GetAssetDownloadUrl(assetPath, AssetLoaderOptions::kMainAddress);
    m_DownloadPath = downloadPath.empty() ? options->GetAssetDownloadSavePath(assetPath) : downloadPath;
    m_Md5 = md5;
    m_Version = version;
    m_Timeout = float(timeout);
    Priority = priority;
}

// Apart from Processing, Pause and Abort, each state leads to Start, an ended one included. The
// manager therefore has to release an ended download before it steps it again.
void AssetDownloader::Update() {
    if (IsLoading())
        DoLoadingUpdate();
    else if (!IsPause() && !IsAbort())
        Start();
}

bool AssetDownloader::IsDone() {
    return m_State == State::Done || m_State == State::Error || m_State == State::ErrorMd5;
}

// State and error are left as they are, for those who read the result later.
void AssetDownloader::Dispose() {
    onComplete.Clear();
    onProgress.Clear();
    StopTransfer();
}

void AssetDownloader::Start() {
    if (IsLoading()) {
        if (AssetDownloadManager::LogEnabled) Log::Warning("AssetDownloader::Start  Loading == true {0}", m_WebUrl);
        return;
    }
    if (!IsSafeName(m_AssetPath))
        return End(State::Error,
                   Format("refused to download \"{0}\": it names no file in the download folder", m_AssetPath));
    if (Application::isDebugBuild() && IsDeveloperScript(m_AssetPath))
        return End(State::Error, Format("refused to download \"{0}\": only a developer may place it", m_AssetPath));

    // Set before the hook runs, so that an End called inside it is not overwritten.
    m_State = State::Processing;
    m_Error.clear();
    bytesReceived = secondByte = 0;
    try {
        InitResetWebRequest();
    } catch (const std::exception& failure) {
        // An exception becomes an ordinary failure, which the manager records under the key, and
        // End lets go of a half-made transfer.
        End(State::Error, failure.what());
    }
}

void AssetDownloader::Pause() {
    Interrupt(State::Pause, "AssetDownloader::Abort  Loading == false {0}");
}

void AssetDownloader::Abort() {
    Interrupt(State::Abort, "AssetDownloader::Abort  Loading == false {0}");
}

void AssetDownloader::Interrupt(State state, std::string_view complaint) {
    if (IsLoading())
        End(state);
    else if (AssetDownloadManager::LogEnabled)
        Log::Warning(complaint, m_WebUrl);
}

void AssetDownloader::End(State state, std::string error) {
    m_State = state;
    m_Error = std::move(error);
    StopTransfer();
}

} // namespace AssetManagement
