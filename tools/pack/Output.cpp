#include "tools/pack/Output.h"

#include "engine/base/Digest.h"
#include "engine/base/Files.h"
#include "engine/content/ArchiveWriter.h"

namespace Pack {

using namespace Engine;

namespace {

namespace fs = std::filesystem;

constexpr const char* kServerTree = "cdn";
constexpr const char* kDataTree = "data";
constexpr const char* kBuiltInFolder = "A_AssetBundles/";
constexpr const char* kSignatureExtension = ".sig";

void AddOnce(std::map<std::string, Bytes>& tree, const std::string& path, Bytes bytes) {
    if (!tree.emplace(path, std::move(bytes)).second) Fail("two files of the output are named \"{}\"", path);
}

/// Ends in "/", so that one folder is within another when its text begins with the other's.
std::string CanonicalFolder(const fs::path& folder) {
    return (fs::weakly_canonical(fs::absolute(folder)) / "").string();
}

void Stage(const std::map<std::string, Bytes>& tree, const std::string& folder) {
    Files::DeleteFolder(folder);
    for (const auto& [path, bytes] : tree) Files::WriteBytes(Files::Confine(folder, path), bytes);
}

void Replace(const std::string& folder, const std::string& staged) {
    const std::string old = folder + ".old";
    Files::DeleteFolder(old);
    if (Files::FolderExists(folder)) fs::rename(folder, old);
    fs::rename(staged, folder);
    Files::DeleteFolder(old);
}

} // namespace

Output::Output(Keys keys) : m_Keys(std::move(keys)) {
    AddData(Keys::kPublicKeyFile, m_Keys.signing.publicKey);
    AddData(Keys::kSecretsFile, ToBytes(m_Keys.secrets));
    if (m_Keys.developerPublicKey) AddData(Keys::kDeveloperPublicKeyFile, *m_Keys.developerPublicKey);
}

void Output::RequireApart(const std::string& outputFolder, const std::string& inputFolder) {
    const std::string input = CanonicalFolder(inputFolder);
    for (const char* name : {kServerTree, kDataTree}) {
        const std::string tree = CanonicalFolder(fs::path(outputFolder) / name);
        if (tree.starts_with(input) || input.starts_with(tree)) Fail("the output {} overlaps {}", tree, input);
    }
}

void Output::AddContent(const std::string& path, Bytes bytes, bool isBuiltIn) {
    if (isBuiltIn) AddData(kBuiltInFolder + path, bytes);
    AddOnce(m_Server, path, std::move(bytes));
}

void Output::AddListed(const std::string& path, Bytes bytes, const Delivery& delivery) {
    if (bytes.size() > INT32_MAX) Fail("{} is too large for the file list", path);
    const auto file = New<XAssetsFiles::FileStruct>();
    file->path = path;
    file->md5 = Md5::Of(bytes);
    file->size = static_cast<int32_t>(bytes.size());
    file->tag = delivery.tag;
    file->priority = delivery.priority;
    file->options = static_cast<XAssetsFiles::FileOptions>(delivery.options);
    m_FileList->p_AllFiles->Add(file);
    AddContent(path, std::move(bytes), file->Has(XAssetsFiles::BUILDING));
}

void Output::AddListedCode(const std::string& path, Bytes bytes, const Delivery& delivery) {
    Bytes signature = Signature::Sign(m_Keys.signing.privateKey, path, bytes);
    AddListed(path, std::move(bytes), delivery);
    AddListed(path + kSignatureExtension, std::move(signature), delivery);
}

void Output::AddUnlistedCode(const std::string& path, Bytes bytes) {
    AddContent(path + kSignatureExtension, Signature::Sign(m_Keys.signing.privateKey, path, bytes), false);
    AddContent(path, std::move(bytes), false);
}

void Output::AddData(const std::string& path, Bytes bytes) {
    AddOnce(m_Data, path, std::move(bytes));
}

void Output::Finish(Bytes manifestArchive, const PackPlan& plan) {
    const PackedAsset list{"files.txt", "text", ToBytes(m_FileList->ToJson())};
    Bytes listArchive = WriteArchive("files", {&list, 1});

    const auto version = New<XVersionFile>();
    version->p_DevVersion = plan.devVersion;
    version->p_ArtVersion = plan.artVersion;
    version->p_files_md5 = Md5::Of(listArchive);
    version->p_manifest_md5 = Md5::Of(manifestArchive);

    AddContent("files", std::move(listArchive), true);
    AddContent("xassetmanifest", std::move(manifestArchive), true);
    AddContent("version.txt", ToBytes(version->ToJson()), true);
}

void Output::Write(const std::string& folder) const {
    const std::string server = Paths::Join(folder, kServerTree), data = Paths::Join(folder, kDataTree);
    Stage(m_Server, server + ".new");
    Stage(m_Data, data + ".new");
    Replace(server, server + ".new");
    Replace(data, data + ".new");
}

} // namespace Pack
