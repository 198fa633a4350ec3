/*
 * Gathers the "fileorm.txt" files that are listed for a build folder, parses each into a FileOrm
 * and looks for entries that occur twice. Load fills m_AllFileOrm first and calls ReportDuplicates
 * last, since duplicates can be spread over several files. Messages go through the static log,
 * which appends to errorpath, so Load sets that path and empties the file before it logs its first
 * count.
 */
#include "assets/AssetsFileOrm.h"

#include "core/MD5Utility.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/reflect/Serializer.h"
#include "engine/scene/Frame.h"

using namespace Engine;

namespace {

// The path is static and would outlive the game. Once it is cleared, log writes to the console
// only, until a Load sets it again.
const ShutdownTask s_Forget(ShutdownStage::Game, [] { AssetsFileOrm::errorpath.clear(); });

} // namespace

Ref<AssetsFileOrm::FileOrm> AssetsFileOrm::FileOrm::Load(const std::string& path) {
    return Load(path, Files::ReadText(path));
}

Ref<AssetsFileOrm::FileOrm> AssetsFileOrm::FileOrm::Load(const std::string& path, const std::string& text) {
    const Ref<FileOrm> orm = New<FileOrm>();
    // The path plays no part in the parsing. It is here so that a failure in the JSON or in its
    // mapping to fields can name the file.
    try {
        Serializer::Read(Json::Parse(text), *orm);
    } catch (const std::exception& failure) {
        Fail("{}: {}", path, failure.what());
    }
    orm->m_FilePath = path;
    return orm;
}

Ref<AssetsFileOrm> AssetsFileOrm::OpenAll(const std::string& folder) {
    const Ref<AssetsFileOrm> all = New<AssetsFileOrm>();
    all->Load(folder);
    return all;
}

void AssetsFileOrm::Load(const std::string& folder) {
    if (!Files::FolderExists(folder)) return Log::Info("AssetsFileOrm::Load() 目录不存在 folder={0}", folder);
    errorpath = Paths::Join(folder, "error.log");
    // log only appends, so the lines of a former check would otherwise stay in the file.
    Files::WriteText(errorpath, "");

    std::vector<std::string> files = Files::List(folder);
    std::erase_if(files, [](const std::string& file) { return Paths::Name(file) != "fileorm.txt"; });
    log(Format("AssetsFileOrm::Load() fileorm.txt count {0}", files.size()));
    for (const std::string& file : files) {
        const std::string path = Paths::Join(folder, file);
        // The key is the last folder's name alone: "a/ui/fileorm.txt" and "b/ui/fileorm.txt" both
        // give "ui", and the second one fails below.
        const std::string name = Paths::Name(Paths::Folder(path));
        if (const Ref<FileOrm>* first = m_AllFileOrm->Find(name))
            Fail("{} and {} are in folders of the same name", (*first)->m_FilePath, path);
        m_AllFileOrm->Add(name, FileOrm::Load(path));
        log(Format("AssetsFileOrm::Load() add orm path = {0}", path));
    }
    ReportDuplicates();
}

void AssetsFileOrm::ReportDuplicates() const {
    // Both maps span all files. emplace keeps the first entry, so a hash name that occurs three
    // times gives two lines, each against the first occurrence.
    std::unordered_map<std::string, std::string> bundleNames, assetPaths;
    for (const Ref<FileOrm>& orm : m_AllFileOrm->Values()) {
        for (const FileOrm::AssetBundleInfo& bundle : orm->p_AssetBundleList) {
            const auto [firstBundle, isNew] =
                bundleNames.emplace(bundle.p_AssetHashBundleName, bundle.p_AssetBundleName);
            if (!isNew)
                log(Format("重复资源包 AssetBundleName [{0}]:[{1}]   [{2}]:[{3}]", firstBundle->second,
                           firstBundle->first, bundle.p_AssetBundleName, bundle.p_AssetHashBundleName));
            for (const FileOrm::AssetInfo& asset : bundle.p_Assets)
                if (const auto [first, added] = assetPaths.emplace(asset.p_AssetName, asset.p_AssetPath); !added)
                    log(Format("重复资源 AssetName [{0}]:[{1}]   [{2}]:[{3}]", first->first, first->second,
                               asset.p_AssetName, asset.p_AssetPath));
        }
    }
}

std::string AssetsFileOrm::md5file(const std::string& path) {
    return MD5Utility::FileMd5(path);
}

void AssetsFileOrm::log(const std::string& text) {
    if (!errorpath.empty()) Files::AppendText(errorpath, text + "\r\n");
    Log::Info(text);
}
