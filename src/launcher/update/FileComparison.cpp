/*
 * Sorts the entries of the current file list into those to fetch before the start, those that can
 * wait and those that need nothing. Run indexes the other two lists by path and passes each entry
 * to Compare, which may delete a stale file and adds to the result. Files already present are
 * judged by the recorded digests, and only a downloaded script that has a matching built-in copy
 * is hashed.
 */
#include "launcher/update/FileComparison.h"

#include "assets/AssetDownloader.h"
#include "assets/XAssetsFiles.h"
#include "core/XFileUtility.h"
#include "core/XUtility.h"
#include "engine/base/Files.h"
#include "engine/base/Strings.h"
#include "launcher/update/CodePatch.h"
#include "launcher/update/UpdateReport.h"

using namespace Engine;
using enum XAssetsFiles::FileOptions;

namespace {

// Also the default tag of an entry, so it has to be excluded before tags are compared: otherwise
// -1 would equal -1 and untagged files would be fetched up front.
constexpr int kNoTag = -1;

// Keys and values are views into `entries`, which must stay unchanged while the map is in use. If
// a path occurs twice, the later digest wins.
std::unordered_map<std::string_view, std::string_view> DigestsOf(const std::vector<FileComparison::Entry>& entries) {
    std::unordered_map<std::string_view, std::string_view> digests(entries.size());
    for (const FileComparison::Entry& entry : entries) digests[entry.path] = entry.md5;
    return digests;
}

std::optional<std::string_view> Find(const auto& digests, const std::string& path) {
    const auto found = digests.find(path);
    return found == digests.end() ? std::nullopt : std::optional(found->second);
}

} // namespace

FileComparison::Result FileComparison::Run() {
    Result result;
    const Digests localDigests = DigestsOf(local), builtInDigests = DigestsOf(builtIn);
    for (int index = 0; index < std::ssize(current); ++index) {
        // Counts entries that Compare skips as well, so the count reaches the size of `current`
        // when nothing throws.
        ++m_Handled;
        Compare(index, localDigests, builtInDigests, result);
    }
    // Freed here, where it holds up no frame.
    for (std::vector<Entry>* list : {&current, &local, &builtIn}) list->clear();
    kept.clear();
    return result;
}

void FileComparison::Compare(int index, const Digests& localDigests, const Digests& builtInDigests,
                             Result& result) const {
    const Entry& entry = current[index];
    if (isDebugBuild && AssetManagement::AssetDownloader::IsDeveloperScript(entry.path)) return;
    const std::string path = folder + entry.path;
    const bool exists = Files::Exists(path);
    const bool isScript = entry.options & LUA;

    if ((entry.options & BUILDING) && Find(builtInDigests, entry.path) == entry.md5) {
        // Downloaded scripts win over built-in ones, so those from before an upgrade of the application must go. No
        // list says which they are: it names the built-in copy as well.
        if (isScript && exists && XFileUtility::FileMd5(path) != entry.md5) Files::Delete(path);
        return;
    }
    // A script left to the background download keeps its older copy, although the list saved since names the newer.
    const auto keptCopy = kept.find(entry.path);
    // If `kept` has "a1" for a script while `local` and `current` both say "b2", the result is
    // "a1" and the script is still fetched.
    const std::optional<std::string_view> localDigest =
        keptCopy != kept.end() ? std::optional<std::string_view>(keptCopy->second) : Find(localDigests, entry.path);
    if (exists && localDigest == entry.md5) return;
    // Other stale files go at once, but an old script stays usable until its replacement arrives.
    if (exists && !isScript) Files::Delete(path);

    const bool hasTag = downloadTag != kNoTag && downloadTag == entry.tag;
    if (!hasTag && !(entry.options & LAUNCHDOWNLOAD)) {
        // The older copy's digest is recorded, so that the next comparison finds it in `kept` and
        // does not rely on the newer list.
        if (exists && isScript) result.kept[entry.path] = localDigest.value_or("");
        return result.background.push_back(index);
    }
    if (entry.options & DLL) {
        // A patch for another processor, or a debug one, is put in neither list.
        if (!DeleteDllUpdate(entry)) return;
        result.bringsCodePatch = true;
    }
    result.foreground.push_back(index);
    // Equal digests at this point mean that the file is missing, as an existing one would have
    // returned above.
    if (localDigest == entry.md5) result.vouched.push_back(path);
    UpdateReport::RecordLogger(
        Format("Needed by {0}: path={1} size={2} tag={3} exists={4} BUILDING={5} md5={6} had={7}",
               hasTag ? "downloadTag" : "LAUNCHDOWNLOAD", entry.path, XUtility::FormatBytes(int64_t(entry.size)),
               int(entry.tag), exists, bool(entry.options & BUILDING), entry.md5, localDigest.value_or("null")));
}

// Only examines the path and deletes nothing. With `abi` "arm64-v8a", a path with the stem and
// "_arm64-v8a.asset" passes, while one that also contains "debug" does not.
bool FileComparison::DeleteDllUpdate(const Entry& entry) const {
    return Strings::Contains(entry.path, CodePatch::kArchiveStem) && Strings::Contains(entry.path, abi) &&
           !Strings::Contains(entry.path, "debug");
}
