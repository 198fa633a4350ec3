#pragma once

#include "engine/base/Event.h"
#include "engine/base/List.h"
#include "engine/scene/Behaviour.h"

#include <map>
#include <optional>
#include <unordered_map>

namespace AssetManagement {
class AssetInternalLoader;
}
class AutoJumpLinks;

namespace RUdar::Scene {

class MapftLoadWait;

/// The map fight's asset desk, on the persistent root object: head bars, floating-text templates, templates preloaded
/// into pools, the assets of a fight's scene, the mirror scene of duels, and the scene's jump links by their code.
class MapftingAssets : public Engine::Behaviour {
public:
    using Vector3 = Engine::Vector3;
    using Loader = Ref<AssetManagement::AssetInternalLoader>;

    /// The last one created.
    static Ref<MapftingAssets> instance();

    /// The pools that UnLoadAllPool empties.
    PROPERTY std::vector<std::string> unLoadPools() const;

    /// Drops the idle objects of those pools, with `cleanRole` the role effects' too, and the jump links.
    void UnLoadAllPool(bool cleanRole);
    /// Built again on the next lookup.
    void RelaseJumplinks();

    /// A head bar for the entity: from the pool or the cache at once, else when it has loaded (none when that
    /// fails). Nothing while one is pending for the key.
    void GetEntityHPBar(const std::string& entityKey, const std::string& path,
                        const Engine::Callback<void(Ref<Engine::Transform>)>& complete);
    /// Its completion will not be reported.
    void CancelHPLoad(const std::string& entityKey);
    void PushHP(const std::string& path, const Ref<Engine::SceneObject>& bar);
    bool IsHPLoading(const std::string& entityKey) const { return entityHPLoad.contains(entityKey); }

    /// Loads a floating-text template and holds it, under its object's name and the template extension.
    void PreLoadFightText(const std::string& path);
    /// A plain copy of the held template, without a reference; none, and a load begins, while none is held.
    Ref<Engine::SceneObject> GetFtTextObj(const std::string& path);
    void DisposeFtText();

    /// Readies one copy in the pool of the kind: 1 role effects, 2 effects, 3 avatar parts; others do nothing.
    void PreLoadSceneObject(int stype, const std::string& preName);
    /// Loads the names, emptying the list as each completes (a failure is logged and counts as done), then calls
    /// back. The names must be distinct.
    void PreLoadMapAssets(const Ref<Engine::List<std::string>>& assets, const Engine::Callback<void()>& onCompleteFun);

    /// The duel's mirror scene, from the pool or the cache at once, else when it has loaded; a failed load never
    /// completes.
    void GetMirrorScence(const std::string& path, const Engine::Callback<void(Ref<Engine::SceneObject>)>& complete);
    void PushMirrorScence(const std::string& path, const Ref<Engine::SceneObject>& mirrorScence);

    /// The active link with that code; of two, the later found.
    Ref<AutoJumpLinks> GetJumpLink(int solekey);
    Ref<Engine::List<Vector3>> GetJumpPosList(int solekey);
    /// Zero without such a link or end.
    Vector3 GetTargetPos(int solekey);
    float BezierTime(int solekey, float curTime, float totalTime, OUT float& y, OUT float& z);

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void OnFightText(Loader loader);
    void OnMirror(Loader loader);
    void DropMirrorLoad();
    void BuildJumpLinks();

    std::vector<std::string> tempWait;
    std::map<std::string, Ref<MapftLoadWait>> entityHPLoad;
    std::unordered_map<std::string, Ref<Engine::SceneObject>> ft_text_obj;
    Loader load_1v1mirror;
    Engine::Callback<void(Ref<Engine::SceneObject>)> m_MirrorComplete;
    std::optional<std::unordered_map<int, Ref<AutoJumpLinks>>> totalJumpLinks;
};

} // namespace RUdar::Scene
