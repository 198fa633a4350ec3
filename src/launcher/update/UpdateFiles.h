#pragma once

#include "assets/KeptCopies.h"
#include "assets/XAssetsFiles.h"
#include "engine/base/Bytes.h"
#include "engine/scene/Routine.h"

#include <functional>

/// The content update's three file lists (built in, downloaded earlier, and the server's) and what follows from them.
/// Long lists are read and compared over several frames. A step that fails leaves the list of the attempt before.
class HOST_ONLY UpdateFiles : public Engine::Counted {
public:
    using FileList = XAssetsFiles::FileList;

    /// The name of the list's archive, in every content folder.
    static constexpr const char* kListArchive = "files";

    /// Reads the two lists of the device. One that is missing or damaged is only logged.
    Engine::Routine CheckLocalAssetFiles();
    /// Fetches the server's list, whose archive has that digest. Throws an UpdateFailure.
    Engine::Routine CheckRemoteAssetFilesRoutine(std::string digest);
    /// The list that the device must match: the newest that has been read, or none.
    Ref<XAssetsFiles> GetValidFiles() const;

    /// Deletes stale files and finds what must be fetched. Throws when the download folder cannot be changed.
    Engine::Routine CollectNeedDownloadFiles();
    /// What is needed before the game starts, and what can wait.
    Ref<FileList> foreground() const { return m_UpdateNeedDownload; }
    Ref<FileList> background() const { return m_BackgroundNeedDownload; }
    /// Whether this device's code patch has been among the foreground files.
    bool bringsCodePatch() const { return m_LaunchDllUpdate; }
    /// The scripts of the background list whose older copy stays until the newer arrives.
    const AssetManagement::KeptCopies::Digests& keptCopies() const { return m_KeptCopies; }

    /// The files that the update has placed, and the stale copies that it deleted, are left unsynced until the work
    /// that this gives syncs them at once. It must come before the list that vouches for them by their digests. It
    /// touches no counted object, so a worker may run it.
    std::function<void()> SyncPlacedFiles() const;
    /// The work that makes the server's list the device's, durably, which declares its files current; none when no
    /// list was fetched. It touches no counted object, so a worker may run it.
    std::function<void()> SaveRemoteList() const;

private:
    Engine::Routine ReadExternalList();
    Engine::Routine ReadBuiltInList();
    Engine::Routine DecodeRemoteList(Engine::Bytes archive, std::string url);

    Ref<XAssetsFiles> m_BuildinFiles;
    Ref<XAssetsFiles> m_LocalFiles;
    Ref<XAssetsFiles> m_RemoteFiles;
    /// The archive that m_RemoteFiles came in.
    Engine::Bytes m_RemoteFilesBytes;
    Ref<FileList> m_UpdateNeedDownload = New<FileList>();
    Ref<FileList> m_BackgroundNeedDownload = New<FileList>();
    bool m_LaunchDllUpdate = false;
    AssetManagement::KeptCopies::Digests m_KeptCopies;
};
