#pragma once

#include "engine/scene/Behaviour.h"

#include <deque>

/// Makes copies of one template in advance, one in every third frame, so that a list can take a ready one. The asset
/// cache does not know the copies: whoever takes one owns it.
class PreCreateCachePool : public Engine::Behaviour {
public:
    std::string assetName;
    /// The copies wanted; more than 500 are never kept.
    int maxCount = 0;

    /// Does nothing for an asset that has a pool.
    static void CreateCachePool(const std::string& assetName, int maxCount);
    /// None when the asset has no pool or no copy is ready.
    static Ref<Engine::SceneObject> TryGetSceneObject(const std::string& assetName);
    Ref<Engine::SceneObject> GetSceneObject();

    /// The ready copies, as of the last frame.
    int currentCount() const { return m_CurrentCount; }

private:
    void OnStart() override { StartRoutine(LoadTemplate()); }
    void OnUpdate() override;
    void OnDestroy() override;

    Engine::Routine LoadTemplate();

    std::deque<Ref<Engine::SceneObject>> m_InstanceSceneObjects;
    Ref<Engine::SceneObject> m_RawSceneObject;
    int m_CurrentCount = 0;
};
