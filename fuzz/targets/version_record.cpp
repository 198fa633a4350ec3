// The version record that the content server sends, through its own reader: every field read, written back
// and read again, which must give the same record.

#include "core/XVersionFile.h"
#include "fuzz/FuzzSupport.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Ready();
    Ref<XVersionFile> record;
    try {
        record = XVersionFile::FromJson(std::string(Fuzz::Text(data, size)));
    } catch (const std::exception&) {
        return 0;
    }
    const Ref<XVersionFile> again = XVersionFile::FromJson(record->ToJson());
    if (again->p_DevVersion.svnVer != record->p_DevVersion.svnVer ||
        again->p_DevVersion.buildDate != record->p_DevVersion.buildDate ||
        again->p_ArtVersion.svnVer != record->p_ArtVersion.svnVer ||
        again->p_ArtVersion.buildDate != record->p_ArtVersion.buildDate || again->p_files_md5 != record->p_files_md5 ||
        again->p_manifest_md5 != record->p_manifest_md5)
        __builtin_trap();
    return 0;
}
