#pragma once

#include "assets/AssetUtility.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/PackedContent.h"

namespace Testing {

class HttpTestServer;

/// The asset system of one test, in archive mode, over content that the real packer has packed.
class TestAssets {
public:
    enum class Place { Storage, Server };

    TestAssets(EngineFixture& fixture, const PackedContent::Sources& files, Place place);
    ~TestAssets();

    PackedContent& content() { return m_Content; }
    /// Throws unless the content is on a server.
    HttpTestServer& server();

    /// Steps until the handle has completed.
    Ref<AssetManagement::AssetInternalLoader> Finish(Ref<AssetManagement::AssetInternalLoader> loader);
    /// Steps until no handle is in flight, those that callbacks ask for meanwhile included.
    void FinishLoads();
    /// Such as "Hero.prefab x2", for each cached asset whose references have not all come back.
    static std::vector<std::string> OutstandingReferences();

private:
    void Install(const std::string& archive) const;

    EngineFixture& m_Fixture;
    PackedContent m_Content;
    std::unique_ptr<HttpTestServer> m_Server;
};

/// Adds the asset system to EngineFixture or a fixture derived from it. The test's folder needs tools/pack among its
/// TEST_USES. Each top folder of the sources becomes one bundle (see PackedContent); a scene needs a folder to itself.
///
///     UseAssets({{"props/Box.prefab", R"({"name": "Box"})"}});
///     const auto box = Load("Box.prefab")->Instantiate<Engine::SceneObject>();
///     AssetManagement::AssetUtility::DestroyAsset(box);
///     EXPECT_THAT(OutstandingReferences(), testing::IsEmpty());
template <class Fixture> class WithAssets : public Fixture {
public:
    /// Once in a test. Every bundle is on the device, as after a complete download. Some frames pass, and the data
    /// folder is replaced: its other files come from "data/" among the sources.
    void UseAssets(const PackedContent::Sources& files) { m_Assets.emplace(*this, files, TestAssets::Place::Storage); }
    /// The same, but what is not built in is only on `assets().server()`, which is the main and the spare address.
    void ServeAssets(const PackedContent::Sources& files) { m_Assets.emplace(*this, files, TestAssets::Place::Server); }

    TestAssets& assets() { return m_Assets.value(); }

    /// The completed handle; no reference is taken yet.
    Ref<AssetManagement::AssetInternalLoader> Load(const std::string& assetName) {
        return assets().Finish(AssetManagement::AssetUtility::LoadAsset<Engine::Object>(assetName));
    }
    void FinishLoads() { assets().FinishLoads(); }
    static std::vector<std::string> OutstandingReferences() { return TestAssets::OutstandingReferences(); }

private:
    std::optional<TestAssets> m_Assets;
};

using AssetFixture = WithAssets<EngineFixture>;

} // namespace Testing
