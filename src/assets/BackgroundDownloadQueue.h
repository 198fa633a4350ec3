#pragma once

#include "assets/AssetFileDownloadQueue.h"

#include <unordered_set>

namespace AssetManagement {

/// Downloads, while the game runs, the files that the content update left for later: one group of equal tags at a time.
/// When a group is complete it goes on with the next downloadable one by ascending tag, and last with the untagged.
class BackgroundDownloadQueue : public AssetFileDownloadQueue {
public:
    class DownloadGroup : public Engine::Counted {
    public:
        int8_t donwloadtag = -1;
        int totalFileCount = 0;
        int donwloadedFileCount = 0;
        int64_t totalBytes = 0;
        int64_t donwloadedBtyes = 0;
        /// Whether the queue may start it by itself; at first, for tags up to 100.
        bool downloadable = true;

        bool isComplete() const { return donwloadedFileCount >= totalFileCount; }
    };

    using GroupList = Engine::List<Ref<DownloadGroup>>;

    /// The text of the latest ExternalDownload.
    std::string currentDownloadStr;

    /// Made on first use, on the asset manager's object.
    PROPERTY static Ref<BackgroundDownloadQueue> Instance();

    /// Builds the groups, and starts none.
    Ref<AssetFileDownloadQueue> SetFiles(Ref<FileList> files) override;
    /// Runs that group. A file in flight still finishes, and counts for its own group.
    void StartDownload(int8_t tag = -1) override;
    /// Runs the next open group, if there is one.
    void StartAutoDownload();
    /// Makes the group downloadable and runs it.
    void StartLimitDownload(int tag);
    /// Moves the waiting bundles of these comma-separated assets, dependencies included, to the front of a group (-1:
    /// the current one) and runs that. The same text twice in a row does nothing.
    void ExternalDownload(const std::string& assetNames, int8_t tag);

    /// None when there is no such group.
    Ref<DownloadGroup> GetDownloadGroup(int tag) const;
    /// The progress and the size of the current file.
    float GetSignalProgress() const;
    float GetSignalSize() const;

    int8_t currentDownloadTag() const { return m_CurrentDownloadTag; }
    void set_currentDownloadTag(int8_t tag) { m_CurrentDownloadTag = tag; }
    /// A file leaves this list only when it has arrived.
    Ref<FileList> totalNeedDownload() const { return m_TotalNeedDownload; }
    /// Nil empties it.
    void set_totalNeedDownload(const Ref<FileList>& files) { m_TotalNeedDownload = files ? files : New<FileList>(); }
    /// None before SetFiles.
    Ref<GroupList> allGroups() const { return m_AllGroups; }
    void set_allGroups(const Ref<GroupList>& groups) { m_AllGroups = groups; }

private:
    void RecalcInit() override;
    void OnLoaderComplete() override;
    /// A file of code and its signature take their places together, so that whoever reads the two never finds one new
    /// and the other old: the first of them to arrive waits in a held copy until the other has arrived too.
    std::string DestinationOf(const File& file) const override;
    void Place(const File& file);

    void InitDownloadGroup();
    Ref<DownloadGroup> GetOrAddGroup(int8_t tag, bool downloadable);
    void MoveToGroup(File& file, DownloadGroup& group);

    int8_t m_CurrentDownloadTag = -1;
    Ref<FileList> m_TotalNeedDownload = New<FileList>();
    Ref<GroupList> m_AllGroups;
    /// The paths of the files that wait in a held copy for the other of their pair.
    std::unordered_set<std::string> m_Held;
};

} // namespace AssetManagement
