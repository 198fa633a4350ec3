#include "tools/pack/Code.h"

#include "engine/base/Digest.h"
#include "engine/base/Strings.h"
#include "engine/content/Archive.h"
#include "engine/content/AssetName.h"
#include "engine/lua/LuaRuntime.h"

#include <elf.h>
#include <ranges>
#include <zip.h>

namespace Pack {

using namespace Engine;

namespace {

constexpr const char* kLibraryName = "libnatbin.so";
constexpr const char* kNestedArchive = "tempcode";
/// 1 January 1980, so that the time of packing does not reach the bytes.
constexpr zip_uint16_t kZipDate = (1 << 5) | 1;

/// The processors that a code patch can be for, by the names that packagers and devices give them.
struct Processor {
    std::string_view abi;
    uint16_t machine;
    uint8_t wordSize;
};
constexpr Processor kProcessors[] = {
    {"x86_64", EM_X86_64, ELFCLASS64},     {"x86", EM_386, ELFCLASS32},         {"i686", EM_386, ELFCLASS32},
    {"arm64-v8a", EM_AARCH64, ELFCLASS64}, {"aarch64", EM_AARCH64, ELFCLASS64}, {"armeabi-v7a", EM_ARM, ELFCLASS32},
    {"armv7l", EM_ARM, ELFCLASS32},
};

/// The client loads the patch as its code library, so anything else would only fail on the players' devices.
void RequireLibraryFor(ByteView library, const std::string& abi) {
    const auto processor = std::ranges::find(kProcessors, abi, &Processor::abi);
    if (processor == std::end(kProcessors))
        Fail("\"{}\" is not a processor that the patch can be for (they are: {})", abi,
             fmt::join(kProcessors | std::views::transform(&Processor::abi), ", "));
    const auto half = [&](size_t offset) { return uint16_t(library[offset] | library[offset + 1] << 8); };
    if (library.size() < sizeof(Elf32_Ehdr) || !AsText(library).starts_with(ELFMAG) || library[EI_DATA] != ELFDATA2LSB)
        Fail("the patch is not a shared library: it is not a little-endian ELF file");
    if (half(offsetof(Elf32_Ehdr, e_type)) != ET_DYN)
        Fail("the patch is not a shared library, but an ELF file of another type");
    if (half(offsetof(Elf32_Ehdr, e_machine)) != processor->machine || library[EI_CLASS] != processor->wordSize)
        Fail("the patch is a shared library for another processor than {}", abi);
}

PackedAsset TextAssetOf(const std::string& stem, Bytes bytes) {
    return {stem + ".bytes", "text", std::move(bytes)};
}

class ScriptReader {
public:
    ScriptReader(const PlannedScripts& scripts, const ContentFolder& content)
        : m_Scripts(scripts), m_Content(content) {}

    std::vector<PackedAsset> Read(const std::vector<std::string>& paths) {
        std::vector<PackedAsset> assets;
        for (const std::string& path : paths) {
            const std::string_view stem = AssetName::Stem(path).substr(m_Scripts.folder.size());
            const std::string module = Strings::ToLower(Strings::Replace(stem, "/", "."));
            const auto [other, isNew] = m_Modules.emplace(module, path);
            if (!isNew) Fail("{}: the module name \"{}\" is already taken by {}", path, module, other->second);
            Bytes code = m_Content.Read(path);
            // A script that does not compile would fail only on the players' clients.
            try {
                LuaRuntime::Compile(AsText(code), path);
            } catch (const ScriptError& error) {
                Fail("the script does not compile: {}", error.what());
            }
            assets.push_back(TextAssetOf(module, std::move(code)));
        }
        return assets;
    }

private:
    const PlannedScripts& m_Scripts;
    const ContentFolder& m_Content;
    std::map<std::string, std::string> m_Modules{{kNestedArchive, "the nested archive"}};
};

Bytes ReadSource(zip_source_t* source) {
    zip_stat_t status;
    if (zip_source_stat(source, &status) != 0 || zip_source_open(source) != 0) Fail("cannot read back a zip");
    Bytes bytes(status.size);
    const zip_int64_t count = zip_source_read(source, bytes.data(), bytes.size());
    zip_source_close(source);
    if (count != std::ssize(bytes)) Fail("cannot read back a zip");
    return bytes;
}

Bytes ZipOneFile(const std::string& name, const Bytes& bytes, zip_int32_t method) {
    const std::unique_ptr<zip_source_t, decltype(&zip_source_free)> memory(
        zip_source_buffer_create(nullptr, 0, 0, nullptr), zip_source_free);
    std::unique_ptr<zip_t, decltype(&zip_discard)> zip(zip_open_from_source(memory.get(), ZIP_TRUNCATE, nullptr),
                                                       zip_discard);
    if (!zip) Fail("cannot make a zip of {}", name);
    zip_source_keep(memory.get());

    const zip_int64_t index =
        zip_file_add(zip.get(), name.c_str(), zip_source_buffer(zip.get(), bytes.data(), bytes.size(), 0), 0);
    if (index < 0 || zip_file_set_dostime(zip.get(), index, 0, kZipDate, 0) != 0 ||
        zip_set_file_compression(zip.get(), index, method, 1) != 0 || zip_close(zip.get()) != 0)
        Fail("cannot make a zip of {}: {}", name, zip_strerror(zip.get()));
    zip.release();
    return ReadSource(memory.get());
}

} // namespace

void AddScriptArchive(Output& output, const PlannedScripts& scripts, const ContentFolder& content,
                      std::vector<PackedAsset> assets) {
    ScriptReader reader(scripts, content);
    std::vector<PackedAsset> main = reader.Read(scripts.main), nested = reader.Read(scripts.nested);
    std::ranges::move(assets, std::back_inserter(nested.empty() ? main : nested));
    if (!nested.empty()) {
        // The script loader writes the signature back before it opens these bytes.
        Bytes archive = WriteArchive(kNestedArchive, nested);
        std::fill_n(archive.begin(), Archive::signature().size(), 0);
        main.push_back(TextAssetOf(kNestedArchive, std::move(archive)));
    }
    output.AddListedCode(kScriptArchive, WriteArchive(kScriptArchive, main), scripts.delivery);
}

void AddCodePatch(Output& output, const Bytes& library, const std::string& abi) {
    RequireLibraryFor(library, abi);
    const Bytes libraryZip = ZipOneFile(kLibraryName, library, ZIP_CM_DEFLATE);
    const std::string libraryZipName = fmt::format("lib_{}_{}.zip", abi, kLibraryName);
    const PackedAsset patch = TextAssetOf("patch", ZipOneFile(libraryZipName, libraryZip, ZIP_CM_STORE));

    const std::string path = fmt::format("00/00000000000000000000000000000002_{}.asset", abi);
    output.AddListedCode(path, WriteArchive(path, {&patch, 1}),
                         {.options = XAssetsFiles::DLL | XAssetsFiles::LAUNCHDOWNLOAD});
    output.AddUnlistedCode(fmt::format("00/natbin_md5_{}.txt", abi),
                           ToBytes(fmt::format("{}={}", kLibraryName, Md5::Of(library))));
}

} // namespace Pack
