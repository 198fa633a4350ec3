#pragma once

#include "engine/base/Event.h"
#include "engine/scene/SceneObject.h"

#include <map>
#include <string>
#include <vector>

class SceneObjectPool;

namespace RUdar::Scene {

class MapftLoadWait;

/// A fighter's effects by asset path: on one of its bones, on itself or in the world at its place, from the shared
/// effect pool or loaded, and kept under a key. A repeating effect gets a numbered key of its own each time.
class EtEffectAgent : public Engine::Counted {
public:
    /// One effect in place.
    struct EtEffect {
        std::string path;
        std::string etkey;
        Ref<Engine::SceneObject> sceneObject;
    };

    /// The owner's type, which chooses the quality shown.
    int m_belongType = 0;

    explicit EtEffectAgent(const Ref<Engine::Transform>& trans);

    /// Gives the effect's key. A request for a path that is still loading is never called back.
    std::string LoadEtfRes(const std::string& path, const Ref<Engine::Transform>& boneObje,
                           const Engine::Callback<void()>& compleFun, bool worldSpace, bool breapt);
    /// The object under that effect key; none when it is gone.
    Ref<Engine::SceneObject> GetEffect(const std::string& path) const;
    void RemoveEtfRes(const std::string& etKey);
    /// Restarts the effect's particles and animations.
    void RePlay(const std::string& etKey);
    void Update();
    /// Gives every object back to the pool.
    void Reset();
    void Clean();

    /// The repeating effects made so far.
    int etCount() const { return m_etCount; }
    int loadCount() const { return int(totalLoader.size()); }

private:
    void Place(const Ref<Engine::SceneObject>& obj, const Ref<Engine::Transform>& parent, bool worldSpace);
    void OnLoadDone(const Ref<Engine::SceneObject>& obj);
    /// The stored effect of that key, whose object still exists; a record of a destroyed object is dropped.
    EtEffect* Stored(const std::string& etKey);
    void GiveBack(const EtEffect& effect);

    int layerNum;
    std::vector<Ref<MapftLoadWait>> totalLoader;
    Ref<Engine::Transform> mtransform;
    std::map<std::string, EtEffect> totaoEfts;
    std::map<std::string, bool> loadingdic;
    Ref<SceneObjectPool> et_pools;
    int m_etCount = 0;
};

} // namespace RUdar::Scene
