// The zip of the code patch, unpacked as the update unpacks it, from memory and from a file. An entry that would leave
// the folder must fail before anything is made for it: a file beside the folder stays as it was.

#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "fuzz/FuzzSupport.h"
#include "launcher/update/ZipHelper.h"

#include <filesystem>

namespace {

void Unpack(const std::string& zip, const std::filesystem::path& root, Engine::ByteView bytes) {
    const std::string folder = (root / "patch").string();
    try {
        if (zip.empty())
            ZipHelper::UnZipBytes(bytes, folder, "", true);
        else
            ZipHelper::UnZip(zip, folder, "", true);
    } catch (const std::exception&) {
    }
    // Only the folder itself and the untouched files that lie beside it.
    for (const auto& entry : std::filesystem::directory_iterator(root)) {
        const std::string name = entry.path().filename().string();
        if (name != "patch" && name != "beside" && name != "patch.zip") __builtin_trap();
    }
    if (Engine::Files::ReadText((root / "beside").string()) != "kept") __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Ready();
    const Engine::ByteView bytes(data, size);
    const std::filesystem::path root = Fuzz::EmptyFolder("code");
    std::filesystem::create_directory(root / "patch");
    Engine::Files::WriteText((root / "beside").string(), "kept");
    Unpack("", root, bytes);

    const std::string zip = (root / "patch.zip").string();
    Engine::Files::WriteBytes(zip, bytes);
    Unpack(zip, root, bytes);
    return 0;
}
