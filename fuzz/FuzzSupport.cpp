/*
 * Readies the engine once per process over a fresh temporary folder and hands out emptied
 * subfolders of it; both public functions go through Scratch, so either may come first.
 */
#include "fuzz/FuzzSupport.h"

#include "engine/base/Folders.h"
#include "engine/base/Log.h"
#include "engine/scene/Time.h"

#include <cstdlib>
#include <filesystem>

namespace Fuzz {
namespace {

std::filesystem::path MakeScratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "rudar-fuzz-XXXXXX").string();
    // mkdtemp fills in the X's inside pattern itself, so the path is read from it only afterwards.
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    const std::filesystem::path root = pattern;
    std::filesystem::create_directory(root / "data");
    std::filesystem::create_directory(root / "storage");
    return root;
}

const std::filesystem::path& Scratch() {
    static const std::filesystem::path root = [] {
        std::filesystem::path made = MakeScratch();
        Engine::Folders::SetRoots(made / "data", made / "storage");
        Engine::Time::set_steppedDelta(1.0 / 50);
        Engine::Log::set_consoleEnabled(false);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(Scratch(), ignored);
        });
        return made;
    }();
    return root;
}

} // namespace

void Ready() {
    Scratch();
    Engine::Log::DeliverPending();
}

std::string EmptyFolder(std::string_view name) {
    // The name must be relative: joining an absolute path would drop the scratch folder, and
    // remove_all would then delete whatever stands at that path.
    const std::filesystem::path folder = Scratch() / name;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder);
    return folder.string();
}

} // namespace Fuzz
