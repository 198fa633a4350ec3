/*
 * Ties objects to the slots of a sphere table that a wrapped CullingGroup tests against a camera.
 * m_ICullings leads from slot to object and m_ObjectToIndexDic from object to slot, so the two
 * must change together. Objects write their spheres into the shared list, and changes come back by
 * slot number to OnStateChanged, which tells first the object and then the listeners. The setters
 * store their values and Configure passes them on, so they work before the wrapped group exists
 * too.
 */
#include "world/culling/XCullingGroup.h"

#include "engine/base/Log.h"
#include "engine/render/Camera.h"

using namespace Engine;

namespace {

/// Out of any camera's view.
constexpr Vector3 kParked{0, -999999, 0};

} // namespace

void XCullingGroup::OnCreate() {
    // Later updates write into this same list and do not hand it over again, so it has its full
    // length from the start and is never replaced.
    m_BoundingSpheres = New<List<BoundingSphere>>(std::vector(m_CapacitySize, BoundingSphere(kParked, 0)));
    m_QueryResult = New<List<int>>(std::vector<int>(m_CapacitySize));
    m_CullingGroup = New<CullingGroup>();
    m_CullingGroup->onStateChanged.Add(this, &XCullingGroup::OnStateChanged);
    m_CullingGroup->SetBoundingSpheres(m_BoundingSpheres);
    // This comes last because it needs the wrapped group. It applies whatever was set before the
    // component was created.
    Configure();
}

void XCullingGroup::OnDestroy() {
    Dispose();
    // The objects hold the group, so it must not hold them.
    Clear();
}

void XCullingGroup::Dispose() {
    // The member is emptied before the group is disposed, so a second call finds nothing to do.
    if (const Ref<CullingGroup> group = std::exchange(m_CullingGroup, nullptr)) group->Dispose();
}

void XCullingGroup::Configure() {
    if (!m_CullingGroup) return;
    m_CullingGroup->SetBoundingDistances(m_Distances);
    m_CullingGroup->targetCamera = m_TargetCamera;
    m_CullingGroup->SetDistanceReferencePoint(m_ReferenceTransform);
}

void XCullingGroup::set_distances(const std::vector<float>& limits) {
    m_Distances = limits;
    Configure();
}

void XCullingGroup::set_targetCamera(const Ref<Camera>& camera) {
    m_TargetCamera = camera;
    // Only the first camera becomes the reference. When another camera is set later, distances are
    // still measured from the earlier transform.
    if (camera && !m_ReferenceTransform) m_ReferenceTransform = camera->transform();
    Configure();
}

void XCullingGroup::set_referenceTransform(const Ref<Transform>& reference) {
    m_ReferenceTransform = reference;
    Configure();
}

void XCullingGroup::AddCullingObject(ICulling& object) {
    // The search starts behind the slot that was taken last, so the first object gets slot 1, and
    // after slot 511 it goes on at 0.
    int slot = m_CullinWpos + 1;
    if (slot >= m_CapacitySize) slot = m_CullinWpos = 0;
    if (m_ObjectToIndexDic.contains(&object))
        return Log::Error("XCullingGroup::AddCullingObject m_ObjectToIndexDic exist. {0}", object.ToString());

    if (!m_ICullings[slot].IsEmpty()) {
        // The next slot is taken, so the first free one from the start of the table is used. Only
        // when there is none is the object refused.
        const auto free = std::ranges::find_if(m_ICullings, &RefBase::IsEmpty);
        if (free == m_ICullings.end())
            return Log::Error("XCullingGroup::AddCullingObject Sapce() failed. {0}", m_CullinWpos);
        slot = int(free - m_ICullings.begin());
    }

    // The slot may have been freed in this very frame, still in view: its new owner would then never get a report.
    m_CullingGroup->ResetState(slot);
    // The tables are filled only after each refusal above, and the object hears of its group last,
    // when a lookup from its setter already finds the slot.
    m_CullinWpos = slot;
    m_ICullings[slot] = &object;
    m_ObjectToIndexDic[&object] = slot;
    object.set_cullingGroup(this);
}

void XCullingGroup::RemoveCullingObject(ICulling& object) {
    const int slot = SlotOrLog(object, "XCullingGroup::RemoveCullingObject idx range invalid. {0}:{1}  {2}");
    if (slot < 0) return;
    // The slot may hold the last reference to the object, which is still needed for the call at
    // the end.
    const Ref<ICulling> held = std::exchange(m_ICullings[slot], nullptr);
    (*m_BoundingSpheres)[slot].position = kParked;
    m_ObjectToIndexDic.erase(&object);
    object.set_cullingGroup(nullptr);
}

void XCullingGroup::UpdateBoundingSphere(ICulling& object, Vector3 position, float radius) {
    const int slot = SlotOrLog(object, "XCullingGroup::UpdateBoundingSphere idx range invalid. {0}:{1}  {2}");
    if (slot >= 0) (*m_BoundingSpheres)[slot] = {position, radius};
}

void XCullingGroup::UpdateBoundingSphere(const Ref<ICulling>& object, int& slot, Vector3 position, float radius) {
    // An object holds one slot at most, so a slot that holds it is its own. The references compare without a cast.
    if (slot < 0 || slot >= m_CapacitySize || m_ICullings[slot] != object)
        slot = SlotOrLog(*object, "XCullingGroup::UpdateBoundingSphere idx range invalid. {0}:{1}  {2}");
    // After a failed lookup `slot` is -1, so nothing is written and the next call searches again.
    if (slot >= 0) (*m_BoundingSpheres)[slot] = {position, radius};
}

bool XCullingGroup::IsVisible(ICulling& object) const {
    const int slot = SlotOrLog(object, "XCullingGroup::IsVisible idx range invalid. {0}:{1}  {2}");
    return slot >= 0 && m_CullingGroup->IsVisible(slot);
}

int XCullingGroup::GetDistance(ICulling& object) const {
    const int slot = SlotOrLog(object, "XCullingGroup::GetDistance idx range invalid. {0}:{1}  {2}");
    return slot < 0 ? -1 : m_CullingGroup->GetDistance(slot);
}

// Gives -1 for an object outside the group, after writing the complaint, and the callers then
// leave everything as it is. The complaint's places are filled with the slot, the slot taken last
// and the object's text.
int XCullingGroup::SlotOrLog(ICulling& object, std::string_view complaint) const {
    const int slot = GetCullingObjectIndex(object);
    if (slot < 0) Log::Error(complaint, slot, m_CullinWpos, object.ToString());
    return slot;
}

Ref<XCullingGroup::ICulling> XCullingGroup::GetCullingObjectByIndex(int index) const {
    // A free slot gives none without a complaint. Only an index outside the table is logged.
    if (index >= 0 && index < m_CapacitySize) return m_ICullings[index];
    Log::Error("XCullingGroup::GetCullingObjectByIndex idx range invalid. {0}:{1} ", index, m_CullinWpos);
    return nullptr;
}

int XCullingGroup::GetCullingObjectIndex(ICulling& object) const {
    const auto found = m_ObjectToIndexDic.find(&object);
    return found == m_ObjectToIndexDic.end() ? -1 : found->second;
}

int XCullingGroup::QueryIndices(bool visible, Ref<List<int>>& result, int firstIndex) const {
    // The caller's own list is replaced, not filled. If 3 is returned, only entries 0 to 2 belong
    // to this query, and what follows them has no meaning.
    result = m_QueryResult;
    // Scripts share the list, and may have shortened it.
    result->items.resize(m_CapacitySize);
    return m_CullingGroup->QueryIndices(visible, result, firstIndex);
}

void XCullingGroup::Clear() {
    m_CullinWpos = 0;
    m_ObjectToIndexDic.clear();
    std::ranges::fill(m_ICullings, Ref<ICulling>());
}

void XCullingGroup::OnStateChanged(const CullingGroupEvent& change) {
    // Scripts can reach the wrapped group, and give it more spheres than there are slots.
    if (change.index < 0 || change.index >= m_CapacitySize) return;
    // This reference keeps the object alive through the calls below, even if one of them takes it
    // out of the table.
    const Ref<ICulling> object = m_ICullings[change.index];
    // Whoever is told may remove the object.
    const auto isStillThere = [&] { return object && m_ICullings[change.index] == object; };

    // One change can carry both a new visibility and a new band. Visibility is reported first, and
    // a listener that removes the object then also stops the band report.
    if (change.isVisible != change.wasVisible) {
        if (isStillThere()) object->OnXCullingVisible(change.isVisible);
        if (isStillThere()) onVisibleEvent(object, change.isVisible);
    }
    // Without limits there are no bands to report. With the limits 2, 5 and 10, lodMax is 3, and
    // an object 7 units away is in band 2.
    if (change.currentDistance != change.previousDistance && !m_Distances.empty()) {
        const int lodMax = int(m_Distances.size());
        if (isStillThere()) object->OnXCullingDistance(change.currentDistance, lodMax);
        if (isStillThere()) onDistanceEvent(object, change.currentDistance, lodMax);
    }
}
