#pragma once

#include "engine/base/Event.h"
#include "engine/base/List.h"
#include "engine/base/Vector3.h"

#include <span>

namespace Engine {

class Camera;
class Transform;

struct BoundingSphere {
    Vector3 position;
    float radius = 0;

    BoundingSphere() = default;
    BoundingSphere(const Vector3& position, float radius) : position(position), radius(radius) {}
};

/// How one sphere of a culling group has changed.
struct CullingGroupEvent {
    int index = 0;
    bool isVisible = false;
    bool wasVisible = false;
    /// Distance bands.
    int currentDistance = 0;
    int previousDistance = 0;

    bool hasBecomeVisible() const { return isVisible && !wasVisible; }
    bool hasBecomeInvisible() const { return !isVisible && wasVisible; }
};

/// Tells its owner which of many spheres a camera sees, and how far each is from a reference point. It looks once a
/// frame, after the late hooks and before the cameras draw, and only then do states change and listeners run. Spheres
/// start invisible and in no band. The group works for as long as it is held and not disposed.
class CullingGroup final : public Counted {
public:
    /// The band of a sphere that has not been measured, for want of a frame, of limits or of a reference point.
    static constexpr int kNoBand = -1;

    CullingGroup();
    HOST_ONLY ~CullingGroup() override;

    /// While this is off, or there is no living camera, every state stays as it is.
    bool enabled = true;
    /// A sphere is visible when it reaches into this camera's frustum.
    Ref<Camera> targetCamera;
    /// Whether spheres beyond the last distance limit count as invisible too.
    bool hidesBeyondLastBand = false;
    Event<void(const CullingGroupEvent& change)> onStateChanged;

    /// Shares the list: what is written into it counts from the next look on. All of its spheres are then in use, and
    /// all start anew.
    void SetBoundingSpheres(const Ref<List<BoundingSphere>>& spheres);
    /// How many of the list's first spheres are in use.
    void SetBoundingSphereCount(int count);
    /// Rising limits. Band 0 is nearer than the first, and with n limits band n lies from the last one on. Distance is
    /// measured to the nearest point of a sphere.
    void SetBoundingDistances(std::span<const float> limits);
    /// The group follows the transform.
    void SetDistanceReferencePoint(const Ref<Transform>& reference) { m_Reference = reference; }

    /// These three throw for a sphere that is not in use.
    bool IsVisible(int index) const { return m_States[CheckedIndex(index, m_States.size())].isVisible; }
    int GetDistance(int index) const { return m_States[CheckedIndex(index, m_States.size())].band; }
    /// Makes a sphere start anew, without a report: for when it comes to stand for something else.
    void ResetState(int index) { m_States[CheckedIndex(index, m_States.size())] = {}; }
    /// Overwrites the first items of `result`, without growing it, with the indices from `firstIndex` on of the spheres
    /// that are visible, or that are not. Gives how many it wrote.
    int QueryIndices(bool visible, const Ref<List<int>>& result, int firstIndex = 0) const;

    /// Ends the group's work and lets go of spheres, camera and listeners. Safe from a listener, and harmless twice.
    void Dispose();

    /// Looks at the spheres and reports the changes. The frame calls this.
    HOST_ONLY void Look();

private:
    struct State {
        bool isVisible = false;
        int band = kNoBand;
    };

    int BandOf(const BoundingSphere& sphere, const Vector3& reference) const;

    Ref<List<BoundingSphere>> m_Spheres;
    /// One for each sphere in use.
    std::vector<State> m_States;
    std::vector<float> m_Limits;
    Ref<Transform> m_Reference;
};

} // namespace Engine
