#pragma once

#include "engine/base/Map.h"
#include "mapfight/agents/EtAvatarAgent.h"

namespace Engine {
class AnimationClip;
class AnimationController;
class OverrideController;
} // namespace Engine
class AnimationClipOverrides;
class AnimationPack;
namespace AssetManagement {
class AssetInternalLoader;
}

namespace RUdar::Scene {

class MapftLoadWait;

/// The avatar agent that every map-fight entity owns: the model holder, plus requests that load a controller, its
/// clips and a part together, and follower parts that leave the model to circle a bone of another part. For each
/// part type it holds the controller, pack and clips of that type's last request, until the next request for the type
/// has replaced them, the part is removed or the agent is reset.
class EtAvatarAnimAgent : public EtAvatarAgent {
public:
    /// A part that circles a bone of another part, reacting to the entity's state.
    class EtFllowPart : public Engine::Counted {
    public:
        int partType = 0;
        int fllowPartType = 0;
        std::string fllowBoneName;
        /// The follower's object, the followed bone and the entity's root.
        Ref<Engine::Transform> client;
        Ref<Engine::Transform> targetBone;
        Ref<Engine::Transform> targett;
        /// Degrees per second.
        float rotateSpeed = 2;
        float distance = 2;
        std::string clientStateName;
        /// Degrees.
        float curAngle = 0;
        Engine::Vector3 centerPos;
        /// The resting angle step drawn while running; 0 when none.
        float randomNum = 0;
        int dirNum = 1;
        float multiple = 1;
        bool suspend = false;
        /// Engine game time.
        float suspendTime = 2;

        /// One step of the orbit.
        void Step(float deltaTime);
    };
    using Followers = Engine::Map<int, Ref<EtFllowPart>>;

    /// The entity's animation state.
    std::string stateName;

    EtAvatarAnimAgent(const Ref<Engine::Transform>& pt, int entityType);

    /// None before the first FllowBone.
    Ref<Followers> fllowBoneParts() const { return m_Followers; }
    int laterFrameid() const { return m_laterFrameid; }
    Ref<AnimationPack> animAspack() const { return m_animAspack; }
    PROPERTY int pendingLoads() const { return int(totalLoader.size()); }

    /// Loads the controller, fills its slots from the pack `anims` or clip by clip from `aniPstr` ('+'-separated,
    /// each clip's slot the last '_'-separated piece of its name), loads the part, gives it the controller and calls
    /// back. A controller that fails ends the request silently.
    void LoadAnimAndPartAsync(const std::string& controPath, const std::string& anims, const std::string& aniPstr,
                              int type, const std::string& skeleton, const std::string& mesh, int attachPartType,
                              const std::string& attachBoneName, const Call& complete);
    /// Finishes the loads that are done.
    void Update();
    void Update(float deltaTime, float time);
    void FllowBone(int partType, int fllowPartType, const std::string& fllowBoneName, float rotateSpeed,
                   float distance);
    void SuspendFllow(int partType, bool bstop, float time);
    /// Puts every follower's centre on the entity at once, at its bone's height.
    void ImmediFllow();
    bool ShowModel(int type) override;
    void RemovePart(int type) override;
    void SetVisible(bool bol) override;
    void Reset() override;
    void RemoveLateFrame();

private:
    struct Request;

    void Wait(int type, const std::string& path, const Engine::Type& assetType,
              const Engine::Callback<void(Ref<AssetManagement::AssetInternalLoader>)>& done);
    void OnController(const Ref<Request>& request, const Ref<Engine::AnimationController>& controller);
    void OnPack(const Ref<Request>& request, const Ref<AnimationPack>& pack);
    void NextClip(const Ref<Request>& request);
    void PartStep(const Ref<Request>& request);
    void OnPart(const Ref<Request>& request);
    void Drop(std::optional<int> type);
    void ResolveFollowers();
    void LateStep(float deltaTime, float time);

    Ref<Followers> m_Followers;
    int m_laterFrameid = 0;
    std::vector<Ref<MapftLoadWait>> totalLoader;
    Ref<AnimationPack> m_animAspack;
    /// Requests in flight, and the last finished one of each part type.
    std::vector<Ref<Request>> m_InFlight;
    std::map<int, Ref<Request>> m_Held;
};

} // namespace RUdar::Scene
