/*
 * Finds the packed sample next to the test's binary folder, and copies its data folder for a test
 * that runs its own server.
 */
#include "tests/support/PackedSample.h"

#include "tests/support/DevServer.h"
#include "tests/support/Places.h"

#include <fmt/format.h>
#include <fstream>

namespace Testing {

namespace fs = std::filesystem;

fs::path PackedSample() {
    return BinaryFolder().parent_path() / "sample";
}

fs::path SampleDataFor(const DevServer& server, const fs::path& folder) {
    fs::copy(PackedSample() / "data", folder, fs::copy_options::recursive);
    // The doubled braces are fmt's escapes for JSON's own. The stream is a temporary, so the file
    // is flushed and closed before the folder is returned.
    std::ofstream(folder / "default.xcfg") << fmt::format(
        R"({{"m_CenterUrl": "{0}", "m_CenterUrlTest": "{0}", "m_TestDownloadUrls": ["{0}/cdn/"], "m_GetUrlByPHP": true,
            "m_CodeVer": "1"}})",
        server.Url());
    return folder;
}

} // namespace Testing
