#pragma once

#include "assets/XAssetsFiles.h"
#include "engine/base/Markers.h"

#include <functional>
#include <map>
#include <string>

namespace AssetManagement {

/// The record, beside the saved file list, of the scripts whose older copy the download folder keeps until the
/// background download brings the one that the list names, each with the digest of the copy that is kept. The content
/// update compares such a file by the recorded digest rather than the list's, so that it fetches the newer copy at
/// every start until that has arrived. The update saves the record before the list, and a file is struck out only
/// once it is in place, so that no moment of a kill leaves an older copy taken for the newer one.
class HOST_ONLY KeptCopies {
public:
    /// The digest of the copy on the device, by path; "" when no list says what it is.
    using Digests = std::map<std::string, std::string>;

    static constexpr const char* kFileName = "keptcopies.json";

    /// What the record says, none when there is no record. A damaged record is logged, and then every script of
    /// `local` (the list that the folder was written from) counts as kept with no digest, so that all are fetched.
    static Digests Read(const Ref<XAssetsFiles>& local);
    /// Remembers the record for `Arrived`, and gives the work that replaces it on the disk, durably, unless it says
    /// that already; an empty one removes it. The work touches no counted object, so a worker may run it; it throws
    /// when it cannot.
    static std::function<void()> Save(const Digests& kept);
    /// The file at this path is now the copy that the list names. A record that cannot be written is only logged: the
    /// file is then fetched once more.
    static void Arrived(const std::string& path);
};

} // namespace AssetManagement
