#include "bench/support/Bench.h"
#include "engine/base/Files.h"
#include "tests/support/TempFolder.h"

#include <memory>

namespace {

using namespace Engine;

constexpr int kCrowd = 1000;

// The first write into a folder looks through it for the drafts of writers that have ended; later writes do not.
BENCH(WritingBesideManyFiles) {
    const Bytes bytes(1024, 'x');
    std::vector<std::unique_ptr<Testing::TempFolder>> folders;
    // Written without Files, which would look through the folder already.
    const auto crowd = [&] {
        folders.push_back(std::make_unique<Testing::TempFolder>());
        for (int file = 0; file < kCrowd; ++file) File(*folders.back() / fmt::format("{:04}", file), File::Mode::Write);
    };
    const auto write = [&] { Files::WriteBytes(*folders.back() / "preferences.json", bytes); };
    const auto writeAnother = [&] { Files::WriteBytes(*folders.back() / "other.json", bytes); };
    const std::vector<double> seconds =
        Bench::WallSecondsByTurns({{crowd, write}, {[&] { crowd(), writeAnother(); }, write}}, 15);
    Bench::Report("the first write into a folder of 1,000 files, beyond a later one of another file",
                  1e3 * (seconds[0] - seconds[1]), "ms", 1);
}

} // namespace
