/*
 * Splits the outstanding files into groups by tag and hands one group at a time to the base queue.
 * SetFiles builds the list and the groups; StartDownload picks a tag, and RecalcInit copies that
 * tag's files into m_CurrentFiles. OnLoaderComplete takes an arrived file off m_TotalNeedDownload,
 * counts it, and starts another group when its own is complete. ExternalDownload pulls files
 * forward by changing their tag and priority. The lists share the File objects, so such a change
 * shows in all of them.
 */
#include "assets/BackgroundDownloadQueue.h"

#include "assets/AssetManager.h"
#include "assets/KeptCopies.h"
#include "core/AssetDefine.h"
#include "core/LocalCacheUtility.h"
#include "core/XLogger.h"
#include "engine/base/Files.h"
#include "engine/base/Strings.h"
#include "engine/scene/Frame.h"

#include <algorithm>
#include <unordered_set>

namespace AssetManagement {

using namespace Engine;

namespace {

constexpr int8_t kUntagged = -1;
// Groups with tags 101 to 127 are created as not downloadable by InitDownloadGroup, so
// StartAutoDownload passes them over until StartLimitDownload opens them.
constexpr int8_t kHighestAutomaticTag = 100;
/// The scripts remember what they pulled into this group in a preference, which is cleared when it has arrived.
constexpr int8_t kRememberedTag = 127;
constexpr int16_t kTopPriority = 32767;

GameStatic<Ref<BackgroundDownloadQueue>> s_Instance;

// Gives the bundles of the listed assets together with their dependencies. A set, because assets
// often share bundles; names that belong to no bundle are skipped.
std::unordered_set<std::string> BundlesOf(const std::string& assetNames) {
    const Ref<AssetLoaderOptions> options = AssetManager::Options();
    std::unordered_set<std::string> bundles;
    for (const std::string& assetName : Strings::Split(assetNames, ',')) {
        const std::string bundle = options->GetAssetBundleName(assetName);
        if (bundle.empty()) continue;
        bundles.insert(bundle);
        for (const std::string& dependency : options->GetAssetBundleDependence(bundle)) bundles.insert(dependency);
    }
    bundles.erase("");
    return bundles;
}

/// A file of code and its signature are each other's partner.
std::string PartnerOf(const std::string& path) {
    const std::string_view signature = AssetDefine::kSignatureExtension;
    return path.ends_with(signature) ? path.substr(0, path.size() - signature.size()) : path + std::string(signature);
}

std::string PlaceOf(const std::string& path) {
    return AssetManager::Options()->GetAssetDownloadSavePath(path);
}

// The held copy lies next to the final place, so putting it there is a mere rename within one
// folder.
std::string HeldCopyOf(const std::string& path) {
    return PlaceOf(path) + ".held";
}

} // namespace

Ref<BackgroundDownloadQueue> BackgroundDownloadQueue::Instance() {
    // While there is no asset manager this returns null and stores nothing, so a later call can
    // still create the queue.
    if (!*s_Instance && AssetManager::Instance())
        *s_Instance = AssetManager::Instance()->AddComponent<BackgroundDownloadQueue>();
    return *s_Instance;
}

Ref<AssetFileDownloadQueue> BackgroundDownloadQueue::SetFiles(Ref<FileList> files) {
    // A copy, because arrived files are removed from it while the caller's list stays whole in
    // m_TotalFiles. Nulls are dropped since the loops over this list dereference each entry.
    m_TotalNeedDownload = New<FileList>(files->items);
    std::erase(m_TotalNeedDownload->items, nullptr);
    m_TotalFiles = files;
    m_CurrentDownloadTag = kUntagged;
    m_CurrentFiles = New<FileList>();
    InitDownloadGroup();
    return this;
}

void BackgroundDownloadQueue::InitDownloadGroup() {
    m_AllGroups = New<GroupList>();
    for (const Ref<File>& file : *m_TotalNeedDownload) {
        const Ref<DownloadGroup> group = GetOrAddGroup(file->tag, file->tag <= kHighestAutomaticTag);
        group->totalBytes += file->size;
        ++group->totalFileCount;
    }
    // StartAutoDownload takes the first open group it meets, so this order makes it begin with the
    // lowest tag.
    std::ranges::sort(m_AllGroups->items, {}, [](const Ref<DownloadGroup>& group) { return group->donwloadtag; });
}

Ref<BackgroundDownloadQueue::DownloadGroup> BackgroundDownloadQueue::GetDownloadGroup(int tag) const {
    if (!m_AllGroups) return nullptr;
    for (const Ref<DownloadGroup>& group : *m_AllGroups)
        if (group->donwloadtag == tag) return group;
    return nullptr;
}

Ref<BackgroundDownloadQueue::DownloadGroup> BackgroundDownloadQueue::GetOrAddGroup(int8_t tag, bool downloadable) {
    if (Ref<DownloadGroup> known = GetDownloadGroup(tag)) return known;
    const Ref<DownloadGroup> group = New<DownloadGroup>();
    group->donwloadtag = tag;
    group->downloadable = downloadable;
    m_AllGroups->Add(group);
    return group;
}

void BackgroundDownloadQueue::StartDownload(int8_t tag) {
    // The tag must be set before RecalcInit, which selects the files by it.
    m_CurrentDownloadTag = tag;
    RecalcInit();
    AssetFileDownloadQueue::StartDownload(tag);
}

void BackgroundDownloadQueue::RecalcInit() {
    if (!m_CurrentFiles) m_CurrentFiles = New<FileList>();
    m_CurrentFiles->Clear();
    for (const Ref<File>& file : *m_TotalNeedDownload)
        if (file->tag == m_CurrentDownloadTag) m_CurrentFiles->Add(file);
    AssetFileDownloadQueue::RecalcInit();
}

// The untagged group has tag -1 and would sort to the front, so the loop skips it and it is tried
// only when no other group is open.
void BackgroundDownloadQueue::StartAutoDownload() {
    if (!m_AllGroups) return;
    for (const Ref<DownloadGroup>& group : *m_AllGroups)
        if (group->donwloadtag != kUntagged && group->downloadable && !group->isComplete())
            return StartDownload(group->donwloadtag);
    const Ref<DownloadGroup> untagged = GetDownloadGroup(kUntagged);
    if (untagged && !untagged->isComplete()) StartDownload(kUntagged);
}

void BackgroundDownloadQueue::StartLimitDownload(int tag) {
    const Ref<DownloadGroup> group = GetDownloadGroup(tag);
    if (!group) return;
    // The flag stays set, so StartAutoDownload may also pick this group up later if it is left
    // unfinished.
    group->downloadable = true;
    StartDownload(group->donwloadtag);
}

void BackgroundDownloadQueue::OnLoaderComplete() {
    const Ref<File> file = currentFS();
    // A failed file stays in the list, so the next RecalcInit for its tag selects it again. A file
    // that is no longer in the list is neither placed nor counted.
    const bool arrived = currentDownloader()->Error().empty() && m_TotalNeedDownload->Remove(file);
    if (arrived) Place(*file);
    // Looked up by the file's own tag, because ExternalDownload may have switched the current
    // group while this file was in flight.
    const Ref<DownloadGroup> group = arrived ? GetDownloadGroup(file->tag) : nullptr;
    if (group) {
        group->donwloadedBtyes += file->size;
        ++group->donwloadedFileCount;
    }
    AssetFileDownloadQueue::OnLoaderComplete();
    if (!group || !group->isComplete()) return;

    if (m_CurrentDownloadTag == kRememberedTag) {
        LocalCacheUtility::SaveString("DownloadTag127", "");
        // Without this, asking for the same text again would be taken for a repeat and ignored.
        currentDownloadStr.clear();
    }
    StartAutoDownload();
}

void BackgroundDownloadQueue::ExternalDownload(const std::string& assetNames, int8_t tag) {
    if (!m_AllGroups || assetNames == currentDownloadStr) return;
    currentDownloadStr = assetNames;

    const std::unordered_set<std::string> bundles = BundlesOf(assetNames);
    // The flag counts only for a new group. A known group above 100 keeps its own, yet is still
    // started below.
    const Ref<DownloadGroup> group = GetOrAddGroup(tag == kUntagged ? m_CurrentDownloadTag : tag, true);
    std::vector<Ref<File>> pulled;
    for (const Ref<File>& file : *m_TotalNeedDownload) {
        if (!bundles.contains(file->path)) continue;
        MoveToGroup(*file, *group);
        file->priority = kTopPriority;
        pulled.push_back(file);
    }
    if (pulled.empty()) return;

    // If the target group is already running or paused, the pulled files just join it. Otherwise
    // the queue switches to that group.
    const bool isUnderWay = !isDone() && (isRuning() || isPause());
    if (isUnderWay && m_CurrentDownloadTag == group->donwloadtag)
        RecalcInitAdd(pulled);
    else
        StartDownload(group->donwloadtag);
}

// Moving a 500-byte file out of a group of 4 files and 2000 bytes leaves 3 files and 1500 bytes
// there. The former group must be found before the tag is overwritten. If both groups are the
// same, the changes cancel out. The downloaded counts need no change, since ExternalDownload moves
// only files that have not arrived.
void BackgroundDownloadQueue::MoveToGroup(File& file, DownloadGroup& group) {
    if (const Ref<DownloadGroup> former = GetDownloadGroup(file.tag)) {
        former->totalBytes -= file.size;
        --former->totalFileCount;
    }
    file.tag = group.donwloadtag;
    group.totalBytes += file.size;
    ++group.totalFileCount;
}

std::string BackgroundDownloadQueue::DestinationOf(const File& file) const {
    // Any path yields a partner name, also that of an ordinary bundle. Only a partner that is
    // already held or still on the list makes the file wait.
    const std::string partner = PartnerOf(file.path);
    const bool isAwaited =
        m_Held.contains(partner) ||
        std::ranges::any_of(*m_TotalNeedDownload, [&](const Ref<File>& other) { return other->path == partner; });
    return isAwaited ? HeldCopyOf(file.path) : "";
}

void BackgroundDownloadQueue::Place(const File& file) {
    // Goes by where the downloader really wrote. Asking DestinationOf again could give another
    // answer, as the lists it looks at change with each arrival.
    if (currentDownloader()->DownloadPath() != HeldCopyOf(file.path)) return KeptCopies::Arrived(file.path);
    const std::string partner = PartnerOf(file.path);
    // Nothing erased means this file is the first of the pair: it is noted as held and not yet
    // reported to KeptCopies. Otherwise the partner was waiting, and both can move.
    if (!m_Held.erase(partner)) {
        m_Held.insert(file.path);
        return;
    }
    // Both renames come in one step of this thread, which is the one that reads code. Only a kill between the two can
    // part them, and then the record of kept scripts still names both, which the next start fetches again.
    try {
        for (const std::string& path : {partner, file.path}) Files::Move(HeldCopyOf(path), PlaceOf(path));
    } catch (const std::exception& failure) {
        XLogger::WARNING_Format("{0} is fetched once more, since {1}", file.path, failure.what());
        return;
    }
    // Reported only after both moves, so a failure in either leaves both unreported.
    KeptCopies::Arrived(partner);
    KeptCopies::Arrived(file.path);
}

float BackgroundDownloadQueue::GetSignalProgress() const {
    return currentDownloader() ? currentDownloader()->GetProgress() : 0;
}

float BackgroundDownloadQueue::GetSignalSize() const {
    return currentFS() ? float(currentFS()->size) : 0;
}

} // namespace AssetManagement
