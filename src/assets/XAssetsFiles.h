#pragma once

#include "core/XVersionFile.h"
#include "engine/base/List.h"
#include "engine/base/Map.h"

#include <optional>

/// The file list: every content file with its digest, size and download rules. The archive "files" holds it as JSON.
class XAssetsFiles : public Engine::Counted {
public:
    enum FileOptions : int32_t {
        NONE = 0,
        /// The file is also part of the built-in copy.
        BUILDING = 1,
        /// A file of the code patch.
        DLL = 2,
        /// A script file: the old copy stays until the new one has arrived.
        LUA = 4,
        INSTALL = 8,
        /// Downloaded before the game starts.
        LAUNCHDOWNLOAD = 16,
        BUILDINGIGNORE = 32,
        All = -1,
    };

    class FileStruct : public Engine::Counted {
    public:
        /// Below the content root; for a bundle, its name.
        STORED std::string path;
        STORED std::string md5;
        STORED int32_t size = 0;
        /// The download group; -1 for none.
        STORED int8_t tag = -1;
        /// Higher ones are downloaded first.
        STORED int16_t priority = -1;
        STORED FileOptions options = NONE;

        /// Whether any of these flags is set.
        bool Has(FileOptions flags) const { return (options & flags) != 0; }
    };

    using FileList = Engine::List<Ref<FileStruct>>;
    using FileMap = Engine::Map<std::string, Ref<FileStruct>>;

    /// The content update sets these four: the built-in copy's list, the list and the version record in force, and the
    /// text of the code patch's digest list.
    static inline Ref<XAssetsFiles> s_BuildingtAssets;
    static inline Ref<XAssetsFiles> s_CurrentAssets;
    static Ref<XVersionFile> s_CurrentVersion() { return XVersionFile::s_Current; }
    static void set_s_CurrentVersion(Ref<XVersionFile> version) { XVersionFile::s_Current = std::move(version); }
    static inline std::optional<std::string> s_nativeCodeMd5;

    /// Only written; readers count the entries.
    STORED int32_t p_FileCount = 0;
    STORED Ref<FileList> p_AllFiles = New<FileList>();

    /// Throws for a text that is not such a list.
    static Ref<XAssetsFiles> FromJson(const std::string& text);
    std::string ToJson();

    /// The entries by path. Of entries with one path, the last holds.
    Ref<FileMap> allFilesMap() const { return m_AllFilesMap; }

    void OnBeforeSerialize();
    /// Rebuilds the map from the list.
    void OnAfterDeserialize();
    HOST_ONLY void OnAfterRead() { OnAfterDeserialize(); }

private:
    Ref<FileMap> m_AllFilesMap = New<FileMap>();
};
