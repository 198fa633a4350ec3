// The downloaded file list: every entry read, looked up by its path and its path checked, the way the update compares
// it with the files on disk.

#include "assets/AssetDownloader.h"
#include "assets/XAssetsFiles.h"
#include "fuzz/FuzzSupport.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Ready();
    Ref<XAssetsFiles> list;
    try {
        list = XAssetsFiles::FromJson(std::string(Fuzz::Text(data, size)));
    } catch (const std::exception&) {
        return 0;
    }
    size_t total = 0;
    for (const auto& file : *list->p_AllFiles) {
        const Ref<XAssetsFiles::FileStruct>* held = list->allFilesMap()->Find(file->path);
        if (held == nullptr || !*held) __builtin_trap();
        total += AssetManagement::AssetDownloader::IsSafeName(file->path);
        total += file->md5.size() + static_cast<size_t>(file->size) + file->Has(XAssetsFiles::LUA) + file->tag;
    }
    list->ToJson();
    return static_cast<int>(total & 0);
}
