#pragma once

#include "engine/base/List.h"
#include "engine/base/Map.h"
#include "engine/scene/Behaviour.h"

/// Keeps idle scene objects under text keys, and destroys those that stay idle for too long. What came from the asset
/// system is given back to it then.
class SceneObjectPool : public Engine::Behaviour {
public:
    struct SceneObjectInfo {
        Ref<Engine::SceneObject> p_SceneObject;
        /// In game time.
        float p_ReleaseTime = -1;
    };

    /// Oldest first, and never empty.
    using Queue = Engine::List<SceneObjectInfo>;
    using QueueMap = Engine::Map<std::string, Ref<Queue>>;

    /// The oldest idle object of the key, still inactive and still below the pool. When there is none: with `create` a
    /// new empty object of that name, or else none.
    Ref<Engine::SceneObject> Get(const std::string& key, bool create = false);
    /// Deactivates the object and moves it below the pool. With an empty key nothing happens; an object that the pool
    /// already holds is not queued again, with a warning.
    void Release(Ref<Engine::SceneObject> object, const std::string& key);
    bool ContainsKey(const std::string& key) const { return m_PoolMap->ContainsKey(key); }
    /// Destroys every idle object.
    void UnloadAll();

    Ref<QueueMap> poolMap() const { return m_PoolMap; }
    /// The keys that have idle objects: now, and at the last expiry pass.
    int typeCount() const { return m_PoolMap->Count(); }
    int totalObjects() const { return m_totalObjects; }
    /// The game seconds for which an object may stay idle.
    float lifeTimeLength() const { return m_LifeTimeLength; }
    void set_lifeTimeLength(float seconds) { m_LifeTimeLength = seconds; }

private:
    void OnUpdate() override;
    void OnDestroy() override;

    bool IsIdle(const Ref<Engine::SceneObject>& object) const;
    /// None when nothing is idle under the key.
    const SceneObjectInfo* Oldest(const std::string& key) const;
    Ref<Engine::SceneObject> TakeOldest(const std::string& key);

    Ref<QueueMap> m_PoolMap = New<QueueMap>();
    bool m_IsDestroy = false;
    STORED float m_LifeTimeLength = 20;
    int m_totalObjects = 0;
    int m_FrameCount = 0;
};
