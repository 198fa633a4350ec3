#pragma once

#include "assets/XAssetsFiles.h"
#include "engine/content/Archive.h"
#include "engine/scene/Routine.h"

#include <optional>
#include <string>

/// The small helpers of the content update. Scripts also find the operations of CodePatch here.
class UpdateUtility {
public:
    /// Asks the player to restart the game, and quits at the press.
    static Engine::Routine CloseApplication();
    static void Quit();
    /// With all that is in it. A failure, or a missing folder, is logged.
    static void DeleteDirectory(const std::string& folder);

    /// Throws an error that names `path` for a text that is no version record.
    static Ref<XVersionFile> DeVersion(const std::string& data, const std::string& path);
    /// From the archive's text "version"; none and a logged error without that. Unloads the archive.
    static Ref<XVersionFile> DeVersion(Engine::Archive& archive, const std::string& path);
    /// Throws for a text that is no file list, or that names a path outside the content folder.
    static Ref<XAssetsFiles> DeFileList(const std::string& data);

    /// The text of the first asset, or "" when that is no text; none for no archive. Unloads the archive.
    static std::optional<std::string> ReadAssetList(const Ref<Engine::Archive>& archive);
    /// The same over frames. For no archive the callback is not called.
    static Engine::Routine ReadAssetListAsync(Ref<Engine::Archive> archive,
                                              Engine::Callback<void(const std::string& text)> callback);
    static std::optional<std::string> ReadBuildinAssetList(const std::string& path);

    /// One line, for logs.
    static std::string GetVersionStrInfo(const XVersionFile& version);
    /// Writes the loading screen's version label. Either record may be none.
    static void SetUIVersionInfo(const Ref<XVersionFile>& local, const Ref<XVersionFile>& server);
    /// Shown in debug builds only.
    static void ShowTextTip(const std::string& text);
};
