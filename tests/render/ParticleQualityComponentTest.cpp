/*
 * Checks which children of an effect object are active at a given quality level. A minimal game
 * interface passes the level and its change event on from QualityManager; the component under test
 * reads the level through that interface and switches children by their layer. The fixture builds
 * five children, lets one step pass, and reads their active flags back as a string of digits. The
 * interface has to be assigned before the effects start, since that is when the component first
 * chooses.
 */
#include "engine/content/Templates.h"
#include "engine/scene/Transform.h"
#include "render/QualityManager.h"
#include "render/XSInterface.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;

namespace {

/// A game that has a quality level and nothing else.
class QualityOnlyGame : public XSInterface::GameInterface {
public:
    using Part = Ref<XSInterface::PartInfo>;
    using Text = const std::string&;
    using Go = const Ref<SceneObject>&;

    // These three members are the working part of the interface. They go straight to
    // QualityManager, so a SetQuality call in a test reaches the component as a change made by the
    // game would.
    int GetQualityLevel() override { return QualityManager::currentLevelInt(); }
    void AddQualityEvent(Callback<void(int, int)> listener) override { QualityManager::onChangeEx.Add(listener); }
    void RemovieQualityEvent(Callback<void(int, int)> listener) override {
        QualityManager::onChangeEx.Remove(listener);
    }

    // The remaining overrides only make the class complete enough to create. They do nothing, or
    // return an empty or false value.
    void LoadAsset(Text, Callback<void(Ref<Object>)>) override {}
    Ref<AssetManagement::AssetLoader> LoadAssetRoutine(Text) override { return {}; }
    Routine LoadStoryPartRoutine(Part, Callback<void(Part)>) override { return {}; }
    void DestroyAsset(const Ref<Object>&, float) override {}
    bool CacheContainsRawObject(Text) override { return false; }
    bool CacheContainsRawObject(const Ref<Object>&) override { return false; }
    Ref<Object> CacheInstantiateRawObject(Text, const Ref<Transform>&) override { return {}; }
    void CallEntityFunction(Text, const std::vector<Any>&, bool) override {}
    Ref<Object> FindXSceneObject(const Type*, Text) override { return {}; }
    Ref<XSInterface::AvatarPartInfo> GetMainAvatarPart(int) override { return {}; }
    void SetAvatarPartMatQuality(Go, bool) override {}
    void SetBloomQuality(Go, bool) override {}
    void AddCastShadow(const Ref<Renderer>&, bool) override {}
    void RemoveCastShadow(const Ref<Renderer>&, bool) override {}
    void ChangeWeather(int, int) override {}
    void DoLuaAction(double, Text) override {}
    void ChangeTextToMeshText(Text, Go) override {}
    void AddTouchDrag(Go, Callback<void(Ref<PointerEvent>)>) override {}
    void AddTouchPinch(Go, Callback<void(float)>) override {}
    void AddNoDrawingView(Go) override {}
    Color GetUintToColor(uint32_t) override { return {}; }
    Ref<Camera> GetMainCamera() override { return {}; }
};

class ParticleQualityComponentTest : public Testing::EngineFixture {
protected:
    // Builds the effects with the component's default settings or with async turned off. The
    // Particle_Mid child starts inactive, so a later '1' in its place shows that the component
    // also switches children on. The step gives the component its first chance to act.
    void StartEffects(bool async) {
        const std::string settings = async ? "{}" : R"({"async": false})";
        m_Effects = Templates::FromJson(R"({"components": {"ParticleQualityComponent": )" + settings + R"(},
            "children": [{"layer": "Particle_High"}, {"layer": "Particle_Mid", "active": false},
                         {"layer": "Particle_Low"}, {"layer": "Particle_SHide"}, {}]})")
                        ->Instantiate();
        Step();
    }

    // One digit per child in the order of StartEffects: high, mid, low, SHide, no layer. It reads
    // each child's own flag, so the parent's state plays no part.
    std::string Shown() const {
        std::string shown;
        for (const Ref<Transform>& child : m_Effects->transform()->GetChildren())
            shown += child->sceneObject()->activeSelf() ? '1' : '0';
        return shown;
    }

    Ref<SceneObject> m_Effects;
};

TEST_F(ParticleQualityComponentTest, FollowsTheGamesLevelUntilItIsDestroyed) {
    XSInterface::gameInterface = New<QualityOnlyGame>();
    StartEffects(true);
    EXPECT_EQ(Shown(), "00111");
    // The steps build on each other. Level 3 adds the mid child and 5 the high one, -1 leaves all
    // five on, and 1 hides high and mid again, which shows that switching works in both
    // directions.
    for (const auto& [level, shown] : {std::pair{3, "01111"}, {5, "11111"}, {-1, "11111"}, {1, "00111"}}) {
        QualityManager::SetQuality(level);
        EXPECT_EQ(Shown(), shown) << level;
    }
    m_Effects->DestroyImmediate();
    // The event tests as false once it has no listeners, so destroying the object must have
    // removed the component's own.
    EXPECT_FALSE(QualityManager::onChangeEx);
}

// No interface is assigned here, so there is no level to ask for. The four children on particle
// layers go dark, and the one without a layer is left alone.
TEST_F(ParticleQualityComponentTest, HidesEverythingWithoutAGame) {
    StartEffects(false);
    EXPECT_EQ(Shown(), "00001");
}

} // namespace
