#pragma once

#include "engine/base/Ref.h"

#include <string>

/// The record of "version.txt": it names one state of the downloaded content.
class XVersionFile : public Engine::Counted {
public:
    struct VersionStruct {
        /// The revision; compared only as exact text.
        std::string svnVer;
        std::string buildDate;
    };

    /// The record in force, which the content update sets.
    static inline Ref<XVersionFile> s_Current;

    STORED VersionStruct p_DevVersion;
    STORED VersionStruct p_ArtVersion;
    /// The digests of the archives "files" and "xassetmanifest".
    STORED std::string p_files_md5;
    STORED std::string p_manifest_md5;

    /// Throws for a text that is not such a record.
    static Ref<XVersionFile> FromJson(const std::string& text);
    /// Indented.
    std::string ToJson() const;
};
