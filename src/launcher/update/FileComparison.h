#pragma once

#include "assets/KeptCopies.h"
#include "engine/base/Markers.h"

#include <atomic>
#include <string>
#include <unordered_map>
#include <vector>

/// Holds the download folder against a file list: deletes the stale files and says what must be fetched. It goes by the
/// lists' digests and by whether a file exists. Everything here is plain data, so that a worker can run it.
class HOST_ONLY FileComparison {
public:
    struct Entry {
        std::string path;
        std::string md5;
        int32_t size = 0;
        int8_t tag = -1;
        /// XAssetsFiles::FileOptions.
        int32_t options = 0;
    };

    struct Result {
        /// Indices into `current`.
        std::vector<int> foreground;
        std::vector<int> background;
        bool bringsCodePatch = false;
        /// The scripts of `background` whose older copy stays until the newer arrives, for the next comparison.
        AssetManagement::KeptCopies::Digests kept;
        /// The paths in `folder` of those of `foreground` that `local` names by the digest to fetch already: each must
        /// be on the disk before it takes its name, since no later list is needed to vouch for it.
        std::vector<std::string> vouched;
    };

    /// The list to match, the one that the folder's files were written from, and that of the built-in copy.
    std::vector<Entry> current, local, builtIn;
    /// Scripts whose copy in the folder is not the one that `local` names.
    AssetManagement::KeptCopies::Digests kept;
    /// Ends in "/".
    std::string folder;
    std::string abi;
    /// Files of this tag are needed before the game starts; -1 for no such tag.
    int downloadTag = -1;
    bool isDebugBuild = false;

    /// Once, since it uses the lists up. Throws when a file cannot be read or deleted.
    Result Run();
    /// For another thread to watch.
    int handledCount() const { return m_Handled; }

private:
    using Digests = std::unordered_map<std::string_view, std::string_view>;

    void Compare(int index, const Digests& localDigests, const Digests& builtInDigests, Result& result) const;
    /// Whether the entry is a part of this device's code patch.
    bool DeleteDllUpdate(const Entry& entry) const;

    std::atomic<int> m_Handled = 0;
};
