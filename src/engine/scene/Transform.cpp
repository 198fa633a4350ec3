/*
 * Reads and writes the poses of transforms, which live in shared arrays under each transform's
 * slot. Setters refuse values that are not finite, turn world values into local ones through the
 * parent, store them and mark the subtree stale. World readers refresh a stale pose first, so a
 * run of writes costs one walk over the subtree until somebody reads again. Watching components
 * are told when a pose goes from fresh to stale, not on each write.
 */
#include "engine/scene/Transform.h"

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/scene/Frame.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

// The heap's class of 192 bytes starts each transform on a cache line, which the order of its fields relies on.
static_assert(sizeof(Transform) == 192);

namespace {

// Gives 0 where the quotient overflows: for 0 itself, and for a value as tiny as 1e-39. Inverse
// transforms thereby flatten such an axis instead of spreading infinities.
float Reciprocal(float value) {
    const float result = 1 / value;
    return std::isfinite(result) ? result : 0;
}

Vector3 Reciprocal(const Vector3& scale) {
    return {Reciprocal(scale.x), Reciprocal(scale.y), Reciprocal(scale.z)};
}

/// Leaves a rotation that is of unit length within rounding as it is, so that it reads back exactly.
Quaternion Unit(const Quaternion& rotation) {
    // Bounds the squared length, so the length itself may be off by about half of this.
    constexpr float kTolerance = 1e-6f;
    return std::abs(Quaternion::Dot(rotation, rotation) - 1) <= kTolerance ? rotation : rotation.normalized();
}

/// A member that refused a value and has not accepted one since.
struct Refusal {
    // A view only, so the name must outlive the entry; the setters pass literals.
    std::string_view member;
    int axis;

    bool operator==(const Refusal&) const = default;
};

/// By the instance id of the transform, which no later transform takes, so that one made at the address of another
/// starts with none. A transform leaves its entry when it is destroyed, so that this holds only what lives.
EngineStatic<std::unordered_map<int, std::vector<Refusal>>> s_Refusals;

} // namespace

// A new transform may take the address of one that a cache of poses still names.
Transform::Transform() : m_Slot(TransformArrays::All().Take(*this)) {
    ++s_PoseEpoch;
}

Transform::~Transform() {
    // Reads the flags through the slot, so it must run before the slot is freed.
    ForgetRefusals();
    TransformArrays::All().Free(m_Slot);
}

void Transform::RequireDestructible() const {
    Fail("the transform of '{}' can only be destroyed with its object", name());
}

// Takes over the local pose and a separate copy of the rectangle part. Parent, children and
// watchers stay as they are, and the world pose is not invalidated here.
void Transform::CopyStateFrom(const Object& source) {
    const auto& original = static_cast<const Transform&>(source);
    const TransformArrays::Pose& from = original.pose();
    TransformArrays::Pose& to = pose();
    to.localPosition = from.localPosition;
    to.localRotation = from.localRotation;
    to.localScale = from.localScale;
    if (original.m_Rect) m_Rect = std::make_unique<RectPart>(*original.m_Rect);
}

// Setters that build on others are checked at each level: a finite world position whose local
// counterpart overflows passes as "position" and is then refused as "localPosition".
bool Transform::Accepts(bool finite, const char* member, int axis) {
    RequireAlive();
    if (!finite) [[unlikely]] {
        Refuse(member, axis);
        return false;
    }
    // The flag spares ordinary writes the lookup in the map.
    if (flags().refused) [[unlikely]]
        Forgive(member, axis);
    return true;
}

void Transform::Refuse(const char* member, int axis) {
    std::vector<Refusal>& outstanding = (*s_Refusals)[instanceId()];
    flags().refused = true;
    const Refusal refusal{member, axis};
    // A NaN written every frame is logged once; after a finite value has removed the entry, the
    // next NaN is logged again.
    if (std::ranges::find(outstanding, refusal) != outstanding.end()) return;
    outstanding.push_back(refusal);
    Log::Error("Transform.{0} of '{1}' was not set: the value is not finite", member, name());
}

void Transform::Forgive(const char* member, int axis) {
    if (auto* const refusals = s_Refusals.IfMade()) {
        if (const auto found = refusals->find(instanceId()); found != refusals->end()) {
            std::erase(found->second, Refusal{member, axis});
            // Other members are still outstanding, so the flag must stay set, or their entries
            // would not be removed when they accept a value.
            if (!found->second.empty()) return;
            refusals->erase(found);
        }
    }
    flags().refused = false;
}

void Transform::ForgetRefusals() {
    TransformArrays::Flags& own = flags();
    if (!own.refused) return;
    own.refused = false;
    if (auto* const refusals = s_Refusals.IfMade()) refusals->erase(instanceId());
}

// Expects this transform to be fresh, which Invalidate checks. A write to a stale one needs no new
// epoch, since nobody has read its world pose since it went stale.
void Transform::InvalidateTree() {
    ++s_PoseEpoch;
    TransformArrays& arrays = TransformArrays::All();
    // After a change of the hierarchy the slots no longer describe the subtree, so the children
    // are followed instead.
    if (!arrays.ordered()) {
        InvalidateChildren();
        return;
    }
    // The subtree is the run of slots from this one, which is fresh. Everything below a stale slot is stale already,
    // so walking the flags through, rather than skipping such a subtree, changes no slot twice.
    TransformArrays::Flags& own = flags();
    own.stale = true;
    if (own.poseWatched) NotifyPoseStale();
    // The end is exclusive: from slot 5 with an end of 9 this visits 6, 7 and 8.
    for (int32_t slot = m_Slot + 1; slot < m_SubtreeEnd; ++slot) {
        TransformArrays::Flags& flags = arrays.flags(slot);
        if (flags.stale) continue;
        flags.stale = true;
        if (flags.poseWatched) arrays.owner(slot)->NotifyPoseStale();
    }
}

/// While the hierarchy has changed since the slots were laid out, through the objects.
void Transform::InvalidateChildren() {
    TransformArrays::Flags& own = flags();
    own.stale = true;
    if (own.poseWatched) NotifyPoseStale();
    // Here a stale child ends the descent, as everything below it is stale already.
    for (const Ref<Transform>& child : m_Children)
        if (!child->flags().stale) child->InvalidateChildren();
}

void Transform::NotifyPoseStale() {
    m_PoseWatcher->OnPoseStale();
    // Walks the live list, so OnPoseStale must not add or remove watchers of this transform.
    if (flags().poseWatchedMore)
        for (Component* watcher : m_MorePoseWatchers) watcher->OnPoseStale();
}

void Transform::AddPoseWatcher(Component& watcher) {
    // Adding a watcher twice has no effect, so a single removal is enough.
    if (&watcher == m_PoseWatcher || std::ranges::find(m_MorePoseWatchers, &watcher) != m_MorePoseWatchers.end())
        return;
    if (m_PoseWatcher)
        m_MorePoseWatchers.push_back(&watcher);
    else
        m_PoseWatcher = &watcher;
    FlagPoseWatchers();
}

void Transform::RemovePoseWatcher(Component& watcher) {
    if (&watcher == m_PoseWatcher) {
        m_PoseWatcher = nullptr;
        // The oldest of the others moves up, which keeps the order and ensures that the first
        // place is empty only when the list is empty too.
        if (!m_MorePoseWatchers.empty()) {
            m_PoseWatcher = m_MorePoseWatchers.front();
            m_MorePoseWatchers.erase(m_MorePoseWatchers.begin());
        }
    } else {
        std::erase(m_MorePoseWatchers, &watcher);
    }
    FlagPoseWatchers();
}

void Transform::FlagPoseWatchers() {
    TransformArrays::Flags& own = flags();
    // Mirrors the two members in the flags, so that an invalidation can pass over an unwatched
    // transform without touching the object. Every change of the watchers must end here.
    own.poseWatched = m_PoseWatcher != nullptr;
    own.poseWatchedMore = !m_MorePoseWatchers.empty();
}

void Transform::ComputeWorldPose() const {
    RequireAlive();
    TransformArrays::All().ComputeWorldPose(m_Slot);
}

void Transform::StoreLocalPosition(const Vector3& position) {
    Vector3& local = pose().localPosition;
    // Writing the same value again leaves the caches fresh and notifies nobody.
    if (position.ExactlyEquals(local)) return;
    if (m_Rect) {
        // An axis that does not move keeps its anchored position to the bit.
        const Vector2 anchored = position.xy() - AnchorPoint();
        // The reference still shows the old position here, as the pose is written only below. With
        // the anchor point at x = 100, a move to x = 130 gives an anchored x of 30.
        if (position.x != local.x) m_Rect->layout.anchoredPosition.x = anchored.x;
        if (position.y != local.y) m_Rect->layout.anchoredPosition.y = anchored.y;
    }
    pose().localPosition = position;
    Invalidate();
}

void Transform::set_localPosition(Vector3 position) {
    if (Accepts(position.isFinite(), "localPosition")) StoreLocalPosition(position);
}

void Transform::set_localRotation(Quaternion rotation) {
    // Acceptance is tested first, so that even an unchanged value clears an earlier refusal.
    if (!Accepts(rotation.isFinite(), "localRotation") || rotation.ExactlyEquals(pose().localRotation)) return;
    pose().localRotation = Unit(rotation);
    Invalidate();
}

void Transform::set_localScale(Vector3 scale) {
    if (!Accepts(scale.isFinite(), "localScale") || scale.ExactlyEquals(pose().localScale)) return;
    pose().localScale = scale;
    Invalidate();
}

// Each part is judged alone: a position that is refused does not hold back the rotation and the
// scale.
void Transform::SetLocalPose(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    set_localPosition(position);
    set_localRotation(rotation);
    set_localScale(scale);
}

Vector3 Transform::localEulerAngles() const {
    return localRotation().eulerAngles();
}

void Transform::set_localEulerAngles(Vector3 degrees) {
    if (Accepts(degrees.isFinite(), "localEulerAngles")) set_localRotation(Quaternion::Euler(degrees));
}

Vector3 Transform::position() const {
    return localToWorldMatrix().position();
}

void Transform::set_position(Vector3 position) {
    // Below a parent with a scale of 0 on an axis, the local position becomes 0 on that axis, and
    // the requested place is not reached.
    if (Accepts(position.isFinite(), "position"))
        set_localPosition(m_Parent ? m_Parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::rotation() const {
    Refresh();
    return pose().worldRotation;
}

void Transform::set_rotation(Quaternion rotation) {
    // The world rotation is the parent's times the local one, so the parent's inverse goes on the
    // left: for 90 degrees about y below a parent turned by 30, the local turn is 60.
    if (Accepts(rotation.isFinite(), "rotation"))
        set_localRotation(m_Parent ? Quaternion::Inverse(m_Parent->rotation()) * Unit(rotation) : rotation);
}

Vector3 Transform::eulerAngles() const {
    return rotation().eulerAngles();
}

void Transform::set_eulerAngles(Vector3 degrees) {
    if (Accepts(degrees.isFinite(), "eulerAngles")) set_rotation(Quaternion::Euler(degrees));
}

// Both setters depend on the parent's pose, which neither of them changes, so their order does not
// affect the result.
void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    set_position(position);
    set_rotation(rotation);
}

Vector3 Transform::lossyScale() const {
    return Vector3::Scale(localScale(), InheritedScale());
}

/// How far the ancestors stretch each of this transform's axes along itself.
Vector3 Transform::InheritedScale() const {
    if (!m_Parent) return Vector3::one();
    const Vector3 outer = m_Parent->InheritedScale();
    const Vector3 scale = Vector3::Scale(outer, m_Parent->pose().localScale);
    const Quaternion& localRotation = pose().localRotation;
    // The usual cases are exact, so that re-parenting leaves a scale of 1 as it is.
    const bool isEven = scale.x == scale.y && scale.y == scale.z;
    if (isEven || localRotation.ExactlyEquals(Quaternion::identity())) return scale;

    // Weights the scale by the squared components of the turned axis. For a scale of (2, 1, 1) and
    // a turn of 90 degrees about z, this gives 1 for right and 2 for up; at 45 degrees both give
    // 1.5.
    const auto along = [&](const Vector3& axis) {
        const Vector3 direction = localRotation * axis;
        return Vector3::Dot(direction, Vector3::Scale(direction, scale));
    };
    return {along(Vector3::right()), along(Vector3::up()), along(Vector3::forward())};
}

void Transform::MatchWorldPose(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    SetPositionAndRotation(position, rotation);
    // Needed even if the local position came out unchanged, because the setter then leaves the
    // anchored position alone although the anchor point may be another one under this parent.
    if (m_Rect) m_Rect->layout.anchoredPosition = pose().localPosition.xy() - AnchorPoint();

    // No local scale can make up for a flattened parent; the present one is then the best for when it unfolds.
    const Vector3 inherited = InheritedScale();
    // The inherited scale depends on the local rotation, so the rotation has to be set before
    // this. A wanted 3 under an inherited 2 needs 1.5; an inherited 0 yields no finite quotient
    // and keeps the present value.
    Vector3 local = pose().localScale;
    for (int axis = 0; axis < 3; ++axis)
        if (const float needed = scale[axis] / inherited[axis]; std::isfinite(needed)) local[axis] = needed;
    set_localScale(local);
}

Vector3 Transform::right() const {
    return TransformDirection(Vector3::right());
}

void Transform::set_right(Vector3 direction) {
    // Built from the world axis and not from the present rotation, so any roll about the direction
    // is lost; the same holds for up and forward.
    if (Accepts(direction.isFinite(), "right")) set_rotation(Quaternion::FromToRotation(Vector3::right(), direction));
}

Vector3 Transform::up() const {
    return TransformDirection(Vector3::up());
}

void Transform::set_up(Vector3 direction) {
    if (Accepts(direction.isFinite(), "up")) set_rotation(Quaternion::FromToRotation(Vector3::up(), direction));
}

Vector3 Transform::forward() const {
    return TransformDirection(Vector3::forward());
}

void Transform::set_forward(Vector3 direction) {
    if (Accepts(direction.isFinite(), "forward")) set_rotation(Quaternion::LookRotation(direction));
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    // Undoes the parts in reverse order: position, rotation, then scale. At x = 10 with a scale of
    // 2, the point x = 14 becomes 4 and then 2.
    const Matrix4x4 fromParent = Matrix4x4::Scale(Reciprocal(localScale())) *
                                 Matrix4x4::Rotate(Quaternion::Inverse(pose().localRotation)) *
                                 Matrix4x4::Translate(-pose().localPosition);
    // Nothing is cached here, so each call multiplies its way up to the root.
    return m_Parent ? fromParent * m_Parent->worldToLocalMatrix() : fromParent;
}

Vector3 Transform::TransformPoint(Vector3 point) const {
    return localToWorldMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::TransformVector(Vector3 vector) const {
    return localToWorldMatrix().MultiplyVector(vector);
}

Vector3 Transform::TransformDirection(Vector3 direction) const {
    return rotation() * direction;
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const {
    return InverseTransformVector(point - position());
}

Vector3 Transform::InverseTransformVector(Vector3 vector) const {
    // The recursion undoes the outermost ancestor first and this transform last.
    if (m_Parent) vector = m_Parent->InverseTransformVector(vector);
    return Vector3::Scale(Quaternion::Inverse(localRotation()) * vector, Reciprocal(pose().localScale));
}

Vector3 Transform::InverseTransformDirection(Vector3 direction) const {
    return Quaternion::Inverse(rotation()) * direction;
}

void Transform::Translate(Vector3 offset, Space space) {
    // An offset in the transform's own axes is turned but not scaled, so a length of 1 moves it by
    // 1 world unit at any scale.
    set_position(position() + (space == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(Vector3 eulerDegrees, Space space) {
    if (Accepts(eulerDegrees.isFinite(), "rotation")) Turn(Quaternion::Euler(eulerDegrees), space);
}

void Transform::Rotate(Vector3 axis, float degrees, Space space) {
    if (Accepts(axis.isFinite() && std::isfinite(degrees), "rotation"))
        Turn(Quaternion::AngleAxis(degrees, axis), space);
}

void Transform::Turn(const Quaternion& turn, Space space) {
    // A turn on the right works in the transform's own axes, one on the left in the world's.
    if (space == Space::Self)
        set_localRotation(pose().localRotation * turn);
    else
        set_rotation(turn * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    // Inputs that are not finite are left to the two setters to refuse. About the point x = 1,
    // half a turn about y takes x = 3 to x = -1.
    const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    SetPositionAndRotation(point + turn * (position() - point), turn * rotation());
}

void Transform::LookAt(Vector3 point, Vector3 worldUp) {
    const Vector3 direction = point - position();
    // A zero direction defines no rotation, but as a finite value it still clears an earlier
    // refusal.
    if (Accepts(direction.isFinite(), "rotation") && direction != Vector3::zero())
        set_rotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::LookAt(Vector3 point) {
    LookAt(point, Vector3::up());
}

void Transform::LookAt(const Ref<Transform>& target) {
    if (target) LookAt(target->position());
}

} // namespace Engine
