#include "launcher/update/PatchRecord.h"

#include <link.h>

#include <fstream>

namespace {

template <class T> bool ReadAt(std::istream& file, uint64_t offset, T& value) {
    return bool(file.seekg(std::streamoff(offset)).read(reinterpret_cast<char*>(&value), sizeof value));
}

std::string ReadHex(std::istream& file, uint64_t offset, uint32_t size) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string text;
    for (uint8_t byte; size > 0 && ReadAt(file, offset++, byte); --size)
        text += {kDigits[byte / 16], kDigits[byte % 16]};
    return text;
}

std::string FindBuildId(std::istream& file, const ElfW(Phdr) & notes) {
    const uint64_t alignment = notes.p_align == 8 ? 8 : 4;
    const auto aligned = [&](uint64_t offset) { return (offset + alignment - 1) / alignment * alignment; };
    ElfW(Nhdr) note;
    for (uint64_t at = notes.p_offset; at < notes.p_offset + notes.p_filesz && ReadAt(file, at, note);) {
        const uint64_t content = aligned(at + sizeof note + note.n_namesz);
        if (note.n_type == NT_GNU_BUILD_ID) return ReadHex(file, content, note.n_descsz);
        at = aligned(content + note.n_descsz);
    }
    return "";
}

} // namespace

std::filesystem::path PatchRecord::PathIn(const std::filesystem::path& storage) {
    return storage / "bootstrap.txt";
}

std::optional<PatchRecord> PatchRecord::Read(const std::filesystem::path& storage) {
    std::ifstream file(PathIn(storage));
    std::string build, library;
    if (!std::getline(file, build) || !std::getline(file, library)) return std::nullopt;
    return PatchRecord{build, storage / library};
}

std::string PatchRecord::ToText(const std::filesystem::path& storage) const {
    return build + "\n" + library.lexically_proximate(storage).string() + "\n";
}

std::string PatchRecord::BuildOf(const std::filesystem::path& library) {
    std::ifstream file(library, std::ios::binary);
    ElfW(Ehdr) header;
    if (!ReadAt(file, 0, header)) return "";
    ElfW(Phdr) segment;
    for (int index = 0; index < header.e_phnum && ReadAt(file, header.e_phoff + index * sizeof segment, segment);
         ++index)
        if (segment.p_type == PT_NOTE)
            if (std::string id = FindBuildId(file, segment); !id.empty()) return id;
    return "";
}
