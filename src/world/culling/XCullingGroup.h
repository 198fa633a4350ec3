#pragma once

#include "engine/base/List.h"
#include "engine/render/CullingGroup.h"
#include "engine/scene/Behaviour.h"

#include <unordered_map>

/// A fixed table of spheres, each tied to an object that is told when its sphere comes into the camera's view, leaves
/// it, or moves to another distance band. Mistakes are written to the engine log and change nothing.
class XCullingGroup : public Engine::Behaviour {
public:
    /// Implemented by counted objects.
    class ICulling {
    public:
        /// The group sets this when the object joins and leaves.
        virtual Ref<XCullingGroup> cullingGroup() const = 0;
        virtual void set_cullingGroup(const Ref<XCullingGroup>& group) = 0;
        virtual void OnXCullingVisible(bool visible) = 0;
        /// `lodMax` is the number of limits, which is also the farthest band.
        virtual void OnXCullingDistance(int lod, int lodMax) = 0;
        virtual std::string ToString() const = 0;

    protected:
        virtual ~ICulling() = default;
    };

    /// Raised after the object itself was told, unless that made it leave the group.
    Engine::Event<void(const Ref<ICulling>& object, bool visible)> onVisibleEvent;
    Engine::Event<void(const Ref<ICulling>& object, int lod, int lodMax)> onDistanceEvent;

    /// None until the component's object was first active, and after Dispose.
    Ref<Engine::CullingGroup> cullingGroup() const { return m_CullingGroup; }
    /// The limits of the bands, rising.
    STORED std::vector<float> distances() const { return m_Distances; }
    void set_distances(const std::vector<float>& limits);
    /// Also becomes the reference, when there is none yet.
    STORED Ref<Engine::Camera> targetCamera() const { return m_TargetCamera; }
    void set_targetCamera(const Ref<Engine::Camera>& camera);
    /// What distances are measured from.
    STORED Ref<Engine::Transform> referenceTransform() const { return m_ReferenceTransform; }
    void set_referenceTransform(const Ref<Engine::Transform>& reference);

    /// The object starts out of view. A full group leaves it out.
    void AddCullingObject(ICulling& object);
    void RemoveCullingObject(ICulling& object);
    void UpdateBoundingSphere(ICulling& object, Engine::Vector3 position, float radius);
    /// The same, for a caller that keeps in `slot` the object's slot from its last call. That slot is tried first and
    /// found again when the object no longer holds it, which spares a lookup in every frame.
    HOST_ONLY void UpdateBoundingSphere(const Ref<ICulling>& object, int& slot, Engine::Vector3 position, float radius);
    bool IsVisible(ICulling& object) const;
    int GetDistance(ICulling& object) const;

    Ref<ICulling> GetCullingObjectByIndex(int index) const;
    /// -1 for an object that is not in the group.
    int GetCullingObjectIndex(ICulling& object) const;
    /// Gives how many slots from `firstIndex` on are in view, or are not. They head `result`, which every call reuses.
    int QueryIndices(bool visible, INOUT Ref<Engine::List<int>>& result, int firstIndex) const;

    /// Frees every slot, without telling the objects.
    void Clear();
    void Dispose();

private:
    static constexpr int m_CapacitySize = 512;

    void OnCreate() override;
    void OnDestroy() override;

    void OnStateChanged(const Engine::CullingGroupEvent& change);
    void Configure();
    int SlotOrLog(ICulling& object, std::string_view complaint) const;

    /// The slot that was taken last.
    int m_CullinWpos = 0;
    Ref<Engine::CullingGroup> m_CullingGroup;
    Ref<Engine::List<Engine::BoundingSphere>> m_BoundingSpheres;
    std::vector<Ref<ICulling>> m_ICullings{m_CapacitySize};
    Ref<Engine::List<int>> m_QueryResult;
    std::vector<float> m_Distances{2, 5, 10};
    Ref<Engine::Camera> m_TargetCamera;
    Ref<Engine::Transform> m_ReferenceTransform;
    std::unordered_map<const ICulling*, int> m_ObjectToIndexDic;
};
