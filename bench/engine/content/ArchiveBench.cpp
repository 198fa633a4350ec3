/*
 * Times opening an archive file and loading its last asset, for 100 assets and for 10,000, with
 * the same figure of 2 ms set for both, so that a cost growing with the number of assets shows.
 */
#include "bench/support/Bench.h"
#include "engine/base/Files.h"
#include "engine/content/Archive.h"
#include "engine/content/ArchiveWriter.h"
#include "engine/content/TextAsset.h"
#include "tests/support/TempFolder.h"

#include <random>

namespace {

using namespace Engine;

/// Milliseconds to open a file of that many 1 KB assets and load the last.
double OpenAndLoadOne(int assetCount) {
    // The fixed seed gives the same contents on every run, and random bytes hardly compress, so
    // 10,000 assets make a file of about 10 MB.
    std::mt19937 random(1);
    std::vector<PackedAsset> assets;
    for (int index = 0; index < assetCount; ++index) {
        Bytes bytes(1024);
        std::ranges::generate(bytes, [&] { return static_cast<uint8_t>(random()); });
        assets.push_back({fmt::format("game.module{}.bytes", index), "text", std::move(bytes)});
    }
    const Testing::TempFolder folder;
    Files::WriteBytes(folder / "archive", WriteArchive("bench", assets));
    return 1000 * Bench::WallSeconds(
                      [&] {
                          const Ref<Archive> archive = Archive::OpenFile(folder / "archive");
                          archive->Load<TextAsset>(assets.back().name)->bytes();
                          // Unloaded within each round, so that the next one opens the file anew.
                          archive->Unload(true);
                      },
                      25);
}

BENCH(OpeningAnArchive) {
    Bench::Report("open an archive of 100 assets and load one", OpenAndLoadOne(100), "ms", 2);
    Bench::Report("open an archive of 10,000 assets and load one", OpenAndLoadOne(10'000), "ms", 2);
}

} // namespace
