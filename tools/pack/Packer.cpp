#include "tools/pack/Packer.h"

#include "assets/XAssetManifest.h"
#include "engine/base/Digest.h"
#include "engine/base/Files.h"
#include "engine/base/Strings.h"
#include "engine/content/AssetName.h"
#include "engine/content/Templates.h"
#include "engine/reflect/Serializer.h"
#include "tools/pack/Catalogue.h"
#include "tools/pack/Code.h"
#include "tools/pack/model/ModelImport.h"

namespace Pack {

using namespace Engine;

namespace {

class Packing {
public:
    explicit Packing(const PackJob& job)
        : m_Job(job), m_Content(job.contentFolder), m_Plan(PackPlan::Read(m_Content)),
          m_Output(Keys::Read(job.keyFolder)) {}

    void Run() {
        ReadSources();
        ForEachAsset("Importing", [&](int asset) { m_Catalogue.Import(asset); });
        ForEachAsset("Checking", [&](int asset) { m_Catalogue.Check(asset); });
        ForEachAsset("Linking", [&](int asset) { Link(asset); });
        AddCode();
        AddArchives();
        for (const auto& [from, to] : m_Plan.dataFiles) m_Output.AddData(to, m_Content.Read(from));
        m_Output.Finish(ManifestArchive(), m_Plan);
        m_Output.Write(m_Job.outputFolder);
    }

private:
    /// Takes every step of a stage even when some fail, so that one run shows all of its mistakes.
    template <class Subject, class Step>
    void RunStage(std::string_view stage, size_t count, Subject subject, Step step) {
        std::vector<std::string> mistakes;
        for (size_t index = 0; index < count; ++index) {
            if (m_Job.onProgress) m_Job.onProgress(stage, index + 1, count, subject(index));
            try {
                step(static_cast<int>(index));
            } catch (const std::exception& failure) {
                mistakes.emplace_back(failure.what());
            }
        }
        if (!mistakes.empty()) Fail("{}", fmt::join(mistakes, "\n"));
    }

    template <class Step> void ForEachAsset(std::string_view stage, Step step) {
        const auto& entries = m_Catalogue.entries();
        RunStage(
            stage, entries.size(), [&](size_t asset) { return entries[asset].source.name; }, step);
    }

    void ReadSources() {
        std::vector<std::pair<std::string, std::string>> files;
        for (const PlannedArchive& archive : m_Plan.archives)
            for (const std::string& path : archive.files) files.emplace_back(path, archive.name);
        if (m_Plan.scripts)
            for (const std::string& path : m_Plan.scripts->assets) files.emplace_back(path, kScriptArchive);
        for (const auto& file : files) m_PackedFiles.insert(file.first);

        RunStage(
            "Reading", files.size(), [&](size_t file) { return files[file].first; },
            [&](int file) { ReadSource(files[file].first, files[file].second); });
    }

    void ReadSource(const std::string& path, const std::string& archive) {
        const std::string name = Paths::Name(Strings::Replace(path, ":", "/"));
        SourceAsset source{name, m_Content.Read(path), m_Plan.OptionsOf(path, m_Content)};
        if (!AssetName::IsModel(name)) return m_Catalogue.Add(std::move(source), path, archive);
        ImportedModel model = ImportModel({source, path, m_Content, m_PackedFiles});
        for (SourceAsset& piece : model.pieces) m_Catalogue.Add(std::move(piece), path, archive);
        if (m_Job.onWarning)
            for (const std::string& warning : model.warnings) m_Job.onWarning(fmt::format("{}: {}", path, warning));
    }

    /// Turns the asset's references into dependencies of its archive.
    void Link(int asset) {
        const Catalogue::Entry& entry = m_Catalogue.entries()[asset];
        Contents& contents = m_Contents[entry.archive];
        contents.assets.push_back(asset);
        if (entry.kind->name == SceneTemplate::kKind) {
            if (contents.scene)
                Fail("{}: {} already has a scene, and the client loads only one", entry.path, entry.archive);
            contents.scene = asset;
        }
        for (const int reference : entry.references) {
            const Catalogue::Entry& other = m_Catalogue.entries()[reference];
            if (other.archive == entry.archive) continue;
            if (entry.archive == kScriptArchive || other.archive == kScriptArchive)
                Fail("{}: it refers to {}, but the script archive must stand alone", entry.path, other.source.name);
            contents.needs.insert(other.archive);
        }
    }

    std::vector<PackedAsset> TakeAssets(const std::string& archive) {
        std::vector<PackedAsset> assets;
        for (const int asset : m_Contents[archive].assets) assets.push_back(m_Catalogue.TakePacked(asset));
        return assets;
    }

    void AddCode() {
        if (m_Plan.scripts) AddScriptArchive(m_Output, *m_Plan.scripts, m_Content, TakeAssets(kScriptArchive));
        if (!m_Job.patchLibrary.empty()) AddCodePatch(m_Output, Files::ReadBytes(m_Job.patchLibrary), m_Job.patchAbi);
    }

    void AddArchives() {
        const std::vector<PlannedArchive>& archives = m_Plan.archives;
        for (int id = 0; id < std::ssize(archives); ++id) m_Contents[archives[id].name].id = id;
        RunStage(
            "Writing", archives.size(), [&](size_t id) { return archives[id].name; },
            [&](int id) { AddArchive(archives[id]); });
    }

    void AddArchive(const PlannedArchive& archive) {
        RequireSceneAlone(archive.name);
        Bytes bytes = WriteArchive(archive.name, TakeAssets(archive.name));
        const int id = m_Manifest->AddBundle(archive.name, {Crc32(bytes), AllNeedsOf(archive.name)});
        m_Output.AddListed(archive.name, std::move(bytes), archive.delivery);
        for (const int asset : m_Contents[archive.name].assets)
            m_Manifest->assetsOrmBundles()->Set(m_Catalogue.entries()[asset].source.name, id);
    }

    /// Whatever the client asks of a scene's archive, it opens the scene, so nothing else could ever be loaded out of
    /// it by name.
    void RequireSceneAlone(const std::string& archive) {
        const Contents& contents = m_Contents[archive];
        if (!contents.scene) return;
        const auto other = std::ranges::find_if(contents.assets, [&](int asset) { return asset != *contents.scene; });
        if (other == contents.assets.end()) return;
        Fail("{}: it holds the scene {} and also {}; a scene needs an archive to itself", archive,
             m_Catalogue.entries()[*contents.scene].path, m_Catalogue.entries()[*other].path);
    }

    std::vector<int> AllNeedsOf(const std::string& archive) {
        std::set<int> ids;
        std::vector<std::string> pending{archive};
        while (!pending.empty()) {
            const Contents& contents = m_Contents[pending.back()];
            pending.pop_back();
            if (ids.insert(contents.id).second)
                pending.insert(pending.end(), contents.needs.begin(), contents.needs.end());
        }
        ids.erase(m_Contents[archive].id);
        return {ids.begin(), ids.end()};
    }

    Bytes ManifestArchive() {
        m_Manifest->OnBeforeSerialize();
        Json json = Serializer::Write(*m_Manifest);
        json.Set("$type", Reflect::ClassOf<XAssetManifest>().fullName);
        const PackedAsset asset{"XAssetManifest.asset", "data", ToBytes(json.Dump())};
        return WriteArchive("xassetmanifest", {&asset, 1});
    }

    struct Contents {
        int id = -1;
        std::vector<int> assets;
        std::optional<int> scene;
        /// The archives that its assets refer to directly.
        std::set<std::string> needs;
    };

    const PackJob& m_Job;
    ContentFolder m_Content;
    PackPlan m_Plan;
    Output m_Output;
    std::set<std::string> m_PackedFiles;
    Catalogue m_Catalogue;
    std::map<std::string, Contents> m_Contents;
    Ref<XAssetManifest> m_Manifest = New<XAssetManifest>();
};

} // namespace

void PackContent(const PackJob& job) {
    Output::RequireApart(job.outputFolder, job.contentFolder);
    Output::RequireApart(job.outputFolder, job.keyFolder);
    Packing(job).Run();
}

} // namespace Pack
