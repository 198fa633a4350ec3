/*
 * Sets up the asset system for one test over freshly packed content and steps the fixture's frames
 * until loads are done. The constructor publishes file lists, settings and addresses through
 * static state, and only then starts the loader's initialisation, which reads them. Bundles come
 * either from the device's storage or from a local HTTP server. A wait that does not end in time
 * fails the test.
 */
#include "tests/support/AssetFixture.h"

#include "assets/AssetBundleManager.h"
#include "assets/AssetManager.h"
#include "assets/GameLoaderOptions.h"
#include "assets/XAssetsFiles.h"
#include "core/AssetDefine.h"
#include "core/RunModes.h"
#include "engine/base/Files.h"
#include "engine/content/Archive.h"
#include "engine/content/TextAsset.h"
#include "tests/support/HttpTestServer.h"

namespace Testing {

using namespace Engine;
using namespace AssetManagement;

namespace {

// The text is copied into its own string because Unload(true) also destroys the assets loaded from
// the archive.
Ref<XAssetsFiles> ReadFileList(const Ref<Archive>& archive) {
    const std::string text = archive->Load<TextAsset>(archive->GetAssetNames().front())->text();
    archive->Unload(true);
    return XAssetsFiles::FromJson(text);
}

} // namespace

TestAssets::TestAssets(EngineFixture& fixture, const PackedContent::Sources& files, Place place)
    : m_Fixture(fixture), m_Content(files, fixture.scratchFolder()) {
    // The list is read twice so that the current and the built-in list are separate objects.
    XAssetsFiles::s_CurrentAssets = ReadFileList(m_Content.Open("files"));
    XAssetsFiles::s_BuildingtAssets = ReadFileList(m_Content.Open("files"));
    RunModes::assetBundleMode = true;
    const Ref<GameLoaderOptions> options = New<GameLoaderOptions>();
    AssetManager::Instance()->Initialize(options);

    // The manifest is installed for both places, as initialisation needs it even when the other
    // bundles are on the server.
    Install(AssetDefine::AssetManifestName);
    if (place == Place::Storage) {
        // Files marked BUILDING are left out, since they count as built in and need no download.
        for (const Ref<XAssetsFiles::FileStruct>& file : *XAssetsFiles::s_CurrentAssets->p_AllFiles)
            if (!file->Has(XAssetsFiles::BUILDING)) Install(file->path);
    } else {
        m_Server = std::make_unique<HttpTestServer>();
        m_Server->ServeFolder(m_Content.serverFolder());
        AssetDefine::RemoteDownloadUrl = m_Server->Url();
        AssetDefine::RemoteSpareUrls->items = {m_Server->Url()};
    }

    // Progress 1 alone is not enough: initialisation can end without a manifest, so that is
    // checked too.
    AssetManager::Instance()->StartRoutine(options->InitLoaderOptions());
    if (!fixture.StepUntil([&] { return options->initProgress == 1; }) || !options->xAssetManifest())
        Fail("the test's manifest did not load");
}

// Defined here because the header only declares HttpTestServer, and unique_ptr needs the complete
// type to delete it.
TestAssets::~TestAssets() = default;

void TestAssets::Install(const std::string& archive) const {
    Files::Copy(Paths::Join(m_Content.serverFolder(), archive), AssetDefine::ExternalSDCardsPath() + archive);
}

HttpTestServer& TestAssets::server() {
    if (!m_Server) Fail("the test's content is on no server");
    return *m_Server;
}

// This waits for completion, not for success, so a test of a failing load can use it too.
Ref<AssetInternalLoader> TestAssets::Finish(Ref<AssetInternalLoader> loader) {
    if (!m_Fixture.StepUntil([&] { return loader->IsDone(); })) Fail("{} did not finish loading", loader->assetName());
    return loader;
}

void TestAssets::FinishLoads() {
    // A scene that fails ends its own load while its dependencies' bundles may still be on their way.
    const auto idle = [] {
        return !AssetManager::Instance()->isLoading() && AssetBundleManager::Instance()->AssetLoading()->Count() == 0;
    };
    if (!m_Fixture.StepUntil(idle)) Fail("the loads did not finish");
}

// Reads the static cache, so it needs no instance; entries with a count of 0 are cached but held
// by nobody.
std::vector<std::string> TestAssets::OutstandingReferences() {
    std::vector<std::string> outstanding;
    for (const auto& [object, info] : *AssetCache::AllRawObjectMap())
        if (info->m_ReferenceCount > 0)
            outstanding.push_back(fmt::format("{} x{}", info->m_AssetName, info->m_ReferenceCount));
    return outstanding;
}

} // namespace Testing
