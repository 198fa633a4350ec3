#pragma once

#include "engine/scene/Behaviour.h"

class UpdateFiles;
class UpdateVersions;

/// The content update: brings the download folder up to the content server's version before the scripts start, and
/// leaves what can wait to the background queue. It runs by itself from the frame after it was added. Every failure
/// leads to an alert whose button begins again, and an update that is cut short is completed by the next start.
class LaunchUpdate : public Engine::Behaviour {
public:
    enum class HotUpdateErrorCode {
        None = 0,
        RemoteVerDownloaderError = 1000,
        RemoteVerDecodeError = 2000,
        RemoteFileListDownloaderError = 3000,
        RemoteFileListDecodeError = 3002,
        ManifestMD5Error = 4001,
        ManifestDownloaderError = 4003,
        /// Also for a download folder that cannot be changed.
        DownloaderHotUpdateError = 4004,
    };

    enum class HotUpdateStepConst {
        LocalVer,
        RemoteVer,
        AssetsFiles,
        RemoteAssetsFiles,
        DownloadManifest,
        DownloaderHotUpdateAssets,
    };

    /// The preference that holds the built-in asset path of the installation that started last.
    static constexpr const char* FIRST_PACK = "FIRST_PACK";
    /// Whether the developer's lines are logged. "launch.log" is written either way.
    static inline bool LogEnabled = true;

    /// Off, only what the device has is read: no content is fetched or saved.
    bool p_IsCheckUpdate = true;
    /// Called once, when the content is current; not when a code patch has failed to install.
    Engine::Callback<void()> onUpdateComplete;

private:
    void OnStart() override;

    void StartUpdate();
    Engine::Routine StartUpHotUpdate();
    static bool CheckSdCardPermission();
    Engine::Routine OfferRetry();
    void OnUpdateComplete();
    /// Says whether the start goes on.
    bool TendCodePatch();

    /// Runs that step and those that follow from it, unless the attempt has failed.
    Engine::Routine HotUpdateStep(HotUpdateStepConst step);
    Engine::Routine LocalVerStep();
    Engine::Routine RemoteVerStep();
    Engine::Routine AssetsFilesStep();
    Engine::Routine RemoteAssetsFilesStep();
    Engine::Routine DownloadManifestStep();
    Engine::Routine DownloadAssetsStep();
    Engine::Routine SaveLists();

    /// Runs `work` and keeps its failure as that of the attempt.
    Engine::Routine Try(Engine::Routine work);
    bool hasFailed() const { return m_ErrorCode != HotUpdateErrorCode::None; }

    Ref<UpdateVersions> m_Versions;
    Ref<UpdateFiles> m_Files;
    HotUpdateErrorCode m_ErrorCode = HotUpdateErrorCode::None;
    std::string m_ErrorStr;
};
