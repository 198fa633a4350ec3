#pragma once

#include "avatar/AnimationClipOverrides.h"
#include "engine/base/Event.h"
#include "engine/scene/SceneObject.h"

#include <unordered_map>
#include <vector>

namespace Engine {
class Animator;
class AnimationController;
class OverrideController;
} // namespace Engine
class AnimationPack;
namespace AssetManagement {
class AssetInternalLoader;
}

namespace RUdar::Scene {

class MapftLoadWait;

/// Plays a fighter's body animations: installs a controller behind an override controller of its own, keeps the clips
/// it has used by asset path, and fills the controller's slots from clips and clip packs, asynchronously. Loads finish
/// when Update drains them. The agent holds one reference for each controller, clip and pack that it took from the
/// asset system, and gives them back in Clean (a replaced controller when it is replaced).
class EtAnimAgentLoader : public Engine::Counted {
public:
    using Call = Engine::Callback<void()>;
    using Groups = std::vector<std::vector<std::string>>;

    EtAnimAgentLoader();

    /// The animator of `target`, added when it has none.
    virtual void InitAnimator(const Ref<Engine::SceneObject>& target);
    /// Finishes the loads that are done; those that a callback starts are looked at in the same pass.
    virtual void Update();
    /// Drops the loads in flight and the slot list.
    virtual void Reset();
    /// Reset, and gives back everything; the agent is unusable until a new animator and controller.
    virtual void Clean();

    /// No animator or no override controller.
    bool CanNotUse() const;
    /// Installs the controller at that path: at once when it is installed or cached, else when it has loaded.
    void SetControllerAsync(const std::string& contrpath, const Call& completefun, const Call& failedfun);
    /// Installs a controller under that name; it stays the caller's.
    void InsteadController(const Ref<Engine::AnimationController>& newContrl, const std::string& contrlName);
    /// Fills slots from "clip;slot" groups joined by '+', from the pack `anims` when it holds two entries or more,
    /// else clip by clip. Nothing before a controller is installed.
    void PreLoadAnims(const std::string& anims, const std::string& animaPaths, const Call& completefun);
    /// Loads the groups' clips one after another into their slots, then applies them in one step.
    void PreLoadAnims(Groups paths, const Call& completefun);
    /// The clip cached under that path, or one the asset cache holds; none when it would have to load.
    HOST_ONLY Ref<Engine::AnimationClip> GetAnimClip(const std::string& path);
    HOST_ONLY void SetCacheAnim(const Ref<Engine::AnimationClip>& clip, const std::string& path);

    PROPERTY Ref<AnimationClipOverrides> clipOverrides() const { return m_clipOverrides; }
    PROPERTY Ref<Engine::OverrideController> overrideController() const { return m_overrideController; }
    PROPERTY Ref<AnimationPack> animPrepack() const { return m_animPrepack; }
    PROPERTY int pendingLoads() const { return int(totalLoader.size()); }

protected:
    friend class EtAnimAgentAtOnce;
    using Loader = Ref<AssetManagement::AssetInternalLoader>;

    /// `owned`: the agent took a reference for it.
    void Install(const Ref<Engine::AnimationController>& newContrl, const std::string& contrlName, bool owned);
    void Wait(const std::string& path, const Engine::Type& type, const Engine::Callback<void(Loader)>& done);
    void ApplySlots(const Call& completefun);
    void GiveBackController();
    void Forget();
    static Groups ParseGroups(const std::string& animaPaths);

    Ref<Engine::Animator> m_animator;
    Ref<Engine::OverrideController> m_overrideController;
    Ref<AnimationClipOverrides> m_clipOverrides;
    /// The base controller when the agent holds a reference for it.
    Ref<Engine::AnimationController> m_OwnedBase;
    Ref<AnimationPack> m_animPrepack;
    std::vector<Ref<AnimationPack>> m_Packs;
    std::vector<Ref<MapftLoadWait>> totalLoader;
    std::unordered_map<std::string, Ref<Engine::AnimationClip>> animCache;
    /// The last request for each slot, so that a load it overtook does not undo it.
    std::unordered_map<std::string, int> m_SlotRequests;
    /// Reset keeps the emptied slot list instead of dropping it.
    bool m_KeepsSlotList = false;
};

/// The animation agent of a map-fight entity, on the skeleton of its body.
class EtAnimAgent : public EtAnimAgentLoader {
public:
    Ref<Engine::Animator> animator() const { return m_animator; }
    /// An override controller exists.
    bool HasController() const;
    void SetSpeed(float speed);
    /// A live controller; it stays the caller's.
    void LuaSetController(const Ref<Engine::AnimationController>& controller);
    /// Plays the clip in the slot, when the slot exists.
    void LuaSetAnimtion(const Ref<Engine::AnimationClip>& clip, const std::string& emptyKey);
    bool NeedLodAnim(const std::string& animaPath);
    /// Puts one clip into one slot: 0 unusable or no such slot (with loadFailed), 1 already playing, 2 from the
    /// cache at once, 3 loading (loadFinish or loadFailed follows).
    int AssembleAnimation(const std::string& animaPath, const std::string& emptyKey, const Call& loadFinish,
                          const Call& loadFailed);
    void Clean() override;
};

} // namespace RUdar::Scene
