// The update's comparison of the file lists with the download folder. The input holds the server's list and, after a
// zero byte, the one that the folder was written from, both read by the update's own reader. Whatever they say, the
// comparison deletes only below the folder and names only entries of the server's list.

#include "engine/base/Files.h"
#include "fuzz/FuzzSupport.h"
#include "launcher/update/FileComparison.h"
#include "launcher/update/UpdateUtility.h"

#include <filesystem>

namespace {

std::vector<FileComparison::Entry> EntriesOf(std::string_view text) {
    std::vector<FileComparison::Entry> entries;
    try {
        const Ref<XAssetsFiles> list = UpdateUtility::DeFileList(std::string(text));
        for (const auto& file : *list->p_AllFiles)
            entries.push_back({file->path, file->md5, file->size, file->tag, file->options});
    } catch (const std::exception&) {
    }
    return entries;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Ready();
    const std::string_view input = Fuzz::Text(data, size);
    const size_t split = std::min(input.find('\0'), input.size());
    const std::filesystem::path root = Fuzz::EmptyFolder("lists");
    const std::filesystem::path folder = root / "files";
    for (const char* name : {"a", "lua/main.lua", "x86_64/libnatbin.so"})
        Engine::Files::WriteText((folder / name).string(), "old");
    Engine::Files::WriteText((root / "beside").string(), "kept");

    FileComparison comparison;
    comparison.current = EntriesOf(input.substr(0, split));
    comparison.local = EntriesOf(input.substr(std::min(split + 1, input.size())));
    comparison.builtIn = {{"a", "00", 3, -1, 1}};
    comparison.folder = folder.string() + "/";
    comparison.abi = "x86_64";
    comparison.downloadTag = 1;
    const int count = static_cast<int>(comparison.current.size());
    FileComparison::Result result;
    try {
        result = comparison.Run();
    } catch (const std::exception&) {
    }
    for (const std::vector<int>* picked : {&result.foreground, &result.background})
        for (const int index : *picked)
            if (index < 0 || index >= count) __builtin_trap();
    if (Engine::Files::ReadText((root / "beside").string()) != "kept") __builtin_trap();
    return 0;
}
