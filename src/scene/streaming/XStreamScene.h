#pragma once

#include "engine/base/Bounds.h"
#include "engine/render/CullingGroup.h"
#include "engine/scene/Behaviour.h"

class XStreamSceneObject;

/// Loads the parts of a scene that are kept in templates of their own, one at a time, as the main camera comes to see
/// where they belong. A loaded part stays until the load level leaves it out.
class XStreamScene : public Engine::Behaviour {
public:
    enum class LoadLevel { None, Low, High };

    class XStreamObject : public Engine::Counted {
    public:
        STORED std::string assetName;
        /// The level at which the part is left out; at `High` none is.
        STORED LoadLevel loadLevel = LoadLevel::None;
        /// In the world.
        STORED Engine::Bounds bounds;
        /// The child of the streaming object that the part is placed under.
        STORED int parentNodeIdx = -1;
        /// Alive while the part is loaded.
        Ref<XStreamSceneObject> ssObject;
    };

    /// Scales the distance bands of every streaming component.
    static inline float streamLoadBias = 1;

    /// Read at the start.
    STORED std::vector<Ref<XStreamObject>> streamObjects;

    LoadLevel currentLoadLevel() const { return m_CurrentLoadLevel; }
    void set_currentLoadLevel(LoadLevel level);
    /// None before the start, and without parts.
    Ref<Engine::CullingGroup> cullingGroup() const { return m_CullingGroup; }
    void SetCullingGroupCamera(const Ref<Engine::Camera>& camera);
    /// Its own transform when it has no such child.
    Ref<Engine::Transform> GetParentNode(int idx) const;

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override { m_LoadRoutine.Stop(); }
    void OnDestroy() override;

    void ApplyDistances(float bias);
    void FollowCamera();
    void OnStateCullingGroupChagned(const Engine::CullingGroupEvent& change);
    void OnLoadLevelChange();
    bool IsLeftOut(const XStreamObject& part) const;
    bool IsNext(const Ref<XStreamObject>& part) const;
    void Request(const Ref<XStreamObject>& part);
    void StartLoadRoutine();
    Engine::Routine LoadRoutine();
    Engine::Routine Load(Ref<XStreamObject> part);

    STORED std::vector<float> m_CullingDistances{0, 10, 20, 50};
    STORED LoadLevel m_CurrentLoadLevel = LoadLevel::High;
    /// The parts as they were at the start, in the order of the group's spheres.
    std::vector<Ref<XStreamObject>> m_Parts;
    /// Its head is the part that is loading.
    std::vector<Ref<XStreamObject>> m_WaitLoadQueue;
    Ref<Engine::CullingGroup> m_CullingGroup;
    Engine::RoutineHandle m_LoadRoutine;
    float m_LastStreamLoadBias = 1;
};
