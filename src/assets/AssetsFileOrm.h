#pragma once

#include "engine/base/Map.h"

#include <string>

/// Checks a content build: reads the "fileorm.txt" of each of its folders, and reports bundles and assets that occur
/// twice, to the console and to "error.log" in the build's folder.
class AssetsFileOrm : public Engine::Counted {
public:
    /// One "fileorm.txt".
    class FileOrm : public Engine::Counted {
    public:
        struct AssetInfo {
            std::string p_AssetName;
            std::string p_AssetPath;
        };

        struct AssetBundleInfo {
            std::string p_AssetBundleName;
            std::string p_AssetHashBundleName;
            std::string p_AssetBundleHash;
            std::string p_AssetBundleMd5;
            std::vector<AssetInfo> p_Assets;
        };

        STORED std::vector<AssetBundleInfo> p_AssetBundleList;
        std::string m_FilePath;

        /// Both throw an error that names the file when it is malformed.
        static Ref<FileOrm> Load(const std::string& path);
        static Ref<FileOrm> Load(const std::string& path, const std::string& text);
    };

    using OrmMap = Engine::Map<std::string, Ref<FileOrm>>;

    /// The log file; empty for none.
    static inline std::string errorpath;

    static Ref<AssetsFileOrm> OpenAll(const std::string& folder);
    /// Throws when two of the described folders have the same name.
    void Load(const std::string& folder);
    /// By the name of the folder that holds the file.
    Ref<OrmMap> allFileOrm() const { return m_AllFileOrm; }

    static std::string md5file(const std::string& path);
    static void log(const std::string& text);

private:
    void ReportDuplicates() const;

    Ref<OrmMap> m_AllFileOrm = New<OrmMap>();
};
