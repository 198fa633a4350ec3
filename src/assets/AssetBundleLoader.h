#pragma once

#include "assets/AssetLoader.h"

namespace Engine {
class Archive;
class ArchiveRequest;
} // namespace Engine

namespace AssetManagement {

class AssetBundleDownloader;

/// Opens one bundle: the downloaded copy, else the built-in one, else a fresh download. An unreadable local copy falls
/// back to the next source.
class AssetBundleLoader : public AssetLoader {
public:
    enum class LoaderType { None, Buidling, LocalSave, Download };

    static constexpr const char* NullError = "AssetBundle is Null";
    /// For trying out slow loads: the real seconds that each takes at least.
    static float delayTest;

    /// Whether the first step has run.
    bool isLoading = false;

    explicit AssetBundleLoader(std::string bundleName);

    /// Higher ones are stepped first; those that have started come before all others.
    int priority() const;
    void set_priority(int priority) { m_Priority = priority; }
    bool isDownloaderType() const { return m_LoaderType == LoaderType::Download; }
    const std::string& assetBundleName() const { return m_AssetBundleName; }
    /// Whether it has fallen back to another source.
    bool correctionOfError() const { return m_CorrectionOfError; }
    Ref<Engine::Archive> assetBundle() const;

    void Update() override;
    bool IsDone() override;
    PROPERTY std::string Error() const override;
    float GetProgress() override;
    int64_t GetDownloadReceivedBytes() const;
    /// A download goes on.
    void Dispose() override;

private:
    void ChooseSource();
    /// Says whether there is a downloaded copy.
    bool TryLoadSavedCopy();
    void LoadBuiltInCopy();
    void LoadFile(const std::string& path);
    void BeginDownload();
    void RequestDownloader();
    void WatchDownload();
    void CorrectionOfError();
    void NoteSuccess();

    std::string m_Error;
    std::string m_AssetBundleName;
    LoaderType m_LoaderType = LoaderType::None;
    bool m_CorrectionOfError = false;
    bool m_isconvert = false;
    bool m_Finished = false;
    Ref<Engine::ArchiveRequest> m_AssetBundleCreateRequest;
    Ref<AssetBundleDownloader> m_AssetBundleDownloader;
    double startTime = 0;
    double startDownloadTime = 0;
    int m_Priority;
};

} // namespace AssetManagement
