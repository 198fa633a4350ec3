/*
 * Keeps both folder roots in one shared object and derives the other folders from them by
 * appending names. Every call reads the roots anew and no lock guards them, so SetRoots has to run
 * before other threads do.
 */
#include "engine/base/Folders.h"

#include "engine/base/DefaultStorage.h"
#include "engine/base/Files.h"

#include <filesystem>

namespace Engine {

namespace {

namespace fs = std::filesystem;

std::string Absolute(const fs::path& path) {
    std::string text = fs::absolute(path).lexically_normal();
    // Normalizing keeps a final "/", so "/a/b/" is cut to "/a/b" here, while the size check leaves
    // "/" whole.
    if (text.size() > 1 && text.ends_with('/')) text.pop_back();
    return text;
}

struct Roots {
    std::string data = Folders::executable() + "/data";
    std::string storage = Absolute(DefaultStorage());
};

Roots& CurrentRoots() {
    static Roots roots;
    return roots;
}

std::string Created(const std::string& folder) {
    Files::CreateFolder(folder);
    return folder;
}

} // namespace

void Folders::SetRoots(const std::string& data, const std::string& storage) {
    CurrentRoots() = {Absolute(data), Absolute(storage)};
}

std::string Folders::data() {
    return CurrentRoots().data;
}
std::string Folders::storage() {
    return CurrentRoots().storage;
}
std::string Folders::persistent() {
    return Created(storage() + "/files");
}
std::string Folders::temporaryCache() {
    return Created(storage() + "/cache");
}

std::string Folders::DevicePath(const std::string& path) {
    // Resolved against "/" first, so that ".." stops at the storage root as it would at the phone's.
    return storage() + (fs::path("/") / path).lexically_normal().string();
}

std::string Folders::executable() {
    // On Linux this link names the running program, whatever the working directory is.
    return fs::read_symlink("/proc/self/exe").parent_path();
}

} // namespace Engine
