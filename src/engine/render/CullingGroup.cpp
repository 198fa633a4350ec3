/*
 * Watches bounding spheres for a camera and tells listeners when one changes its visibility or
 * distance band. A group joins a shared registry when constructed, and a frame task calls Look on
 * the groups in it. Look compares spheres with their stored states, then stores and reports only
 * the differences. Dispose or destruction takes the group out of the registry.
 */
#include "engine/render/CullingGroup.h"

#include "engine/render/Camera.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Guarded.h"
#include "engine/scene/Registry.h"

namespace Engine {
namespace {

struct Groups : Registry<CullingGroup> {
    /// A group that nobody disposed may be all that holds its listeners, and they it.
    ~Groups() {
        ForEach([](CullingGroup& group) { group.Dispose(); });
    }
};

EngineStatic<Groups> s_Groups;

const FrameTask s_Look(Phase::CullingGroups, [] {
    if (Groups* groups = s_Groups.IfMade()) groups->ForEach([](CullingGroup& group) { group.Look(); });
});

} // namespace

CullingGroup::CullingGroup() {
    s_Groups->Add(this);
}

CullingGroup::~CullingGroup() {
    if (Groups* groups = s_Groups.IfMade()) groups->Remove(this);
}

void CullingGroup::SetBoundingSpheres(const Ref<List<BoundingSphere>>& spheres) {
    m_Spheres = spheres;
    m_States.assign(spheres ? spheres->Count() : 0, State());
}

void CullingGroup::SetBoundingSphereCount(int count) {
    const int available = m_Spheres ? m_Spheres->Count() : 0;
    if (count < 0 || count > available) Fail("a culling group with {} spheres cannot use {}", available, count);
    // Growing adds spheres that start invisible and in no band; those that stay in use keep their
    // state.
    m_States.resize(count);
}

void CullingGroup::SetBoundingDistances(std::span<const float> limits) {
    m_Limits.assign(limits.begin(), limits.end());
}

int CullingGroup::QueryIndices(bool visible, const Ref<List<int>>& result, int firstIndex) const {
    std::vector<int>& indices = result->items;
    size_t count = 0;
    for (size_t index = std::max(firstIndex, 0); index < m_States.size() && count < indices.size(); ++index) {
        if (m_States[index].isVisible == visible) indices[count++] = int(index);
    }
    return int(count);
}

void CullingGroup::Dispose() {
    // Clearing the listeners may release the last other reference to this group, so this one keeps
    // it alive until the end.
    const Ref<CullingGroup> held = this;
    if (Groups* groups = s_Groups.IfMade()) groups->Remove(this);
    enabled = false;
    SetBoundingSpheres(nullptr);
    targetCamera = nullptr;
    m_Reference = nullptr;
    onStateChanged.Clear();
}

void CullingGroup::Look() {
    if (!enabled || !targetCamera) return;
    const Frustum frustum = targetCamera->frustum();
    const std::optional<Vector3> reference = m_Reference ? std::optional(m_Reference->position()) : std::nullopt;

    // Listeners may change anything about the group, so each turn of the loop reads it afresh.
    for (size_t index = 0; enabled && index < m_States.size() && index < m_Spheres->items.size(); ++index) {
        const BoundingSphere& sphere = m_Spheres->items[index];
        const State before = m_States[index];
        const int band = reference ? BandOf(sphere, *reference) : before.band;
        const bool isTooFar = hidesBeyondLastBand && band == int(m_Limits.size());
        const bool isVisible = !isTooFar && frustum.Intersects(sphere.position, sphere.radius);
        if (isVisible == before.isVisible && band == before.band) continue;

        // Stored before the listeners run, so that they read the new state and a reset or disposal
        // by them is not overwritten.
        m_States[index] = {isVisible, band};
        const CullingGroupEvent change{int(index), isVisible, before.isVisible, band, before.band};
        Guarded(nullptr, "CullingGroup.onStateChanged", [&] { onStateChanged(change); });
    }
}

int CullingGroup::BandOf(const BoundingSphere& sphere, const Vector3& reference) const {
    if (m_Limits.empty()) return kNoBand;
    const float distance = Vector3::Distance(sphere.position, reference) - sphere.radius;
    // Counts the limits before the first that exceeds the distance. With limits 10 and 20, a
    // sphere of radius 3 centred 12 away measures 9 and gets band 0; a distance of exactly 10
    // gives band 1, and 20 or more gives band 2, the number of limits, which Look takes as too
    // far.
    return int(std::ranges::find_if(m_Limits, [=](float limit) { return distance < limit; }) - m_Limits.begin());
}

} // namespace Engine
