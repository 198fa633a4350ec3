#pragma once

#include "engine/scene/Behaviour.h"

#include <string>

namespace AssetManagement {
class AssetInternalLoader;
}

/// Keeps the one fake scene: a backdrop template instantiated once and kept, inactive, across scene loads, so that
/// screens which show it again do not load it again.
class XFakeManager : public Engine::Behaviour {
public:
    /// Made on first use, and again once destroyed.
    PROPERTY static Ref<XFakeManager> Instance();
    /// The fake scene has been put away: it stays inactive, and loads that end meanwhile are discarded.
    static bool isGuanbi();
    static void set_isGuanbi(bool closed);

    /// The instance, a child of the manager.
    Ref<Engine::SceneObject> FakeScene;
    /// Called once, and dropped, when a requested fake scene has been made.
    Engine::Callback<void()> onCompleteFun;

    PROPERTY const std::string& FakeSceneName() const { return m_AssetName; }
    void set_FakeSceneName(const std::string& name) { m_AssetName = name; }

    /// Loads the template. Only the last request counts; other listeners of the same load are left alone.
    void CreateFakeScene(const std::string& scene);
    /// Gives the fake scene back to the asset system.
    void UnloadFakeScene();

protected:
    void OnLateUpdate() override;
    void OnDestroy() override;

private:
    void LoadComplete(Ref<AssetManagement::AssetInternalLoader> load);

    Ref<AssetManagement::AssetInternalLoader> m_LoadScene;
    std::string m_AssetName;
};
