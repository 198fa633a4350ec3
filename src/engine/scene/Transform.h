#pragma once

#include "engine/base/Matrix4x4.h"
#include "engine/base/Quaternion.h"
#include "engine/base/Rect.h"
#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TransformArrays.h"

#include <cstdint>
#include <memory>

namespace Engine {

/// The axes that Translate and Rotate work in.
enum class Space { World, Self };

enum class RectAxis { Horizontal, Vertical };
enum class RectEdge { Left, Right, Top, Bottom };

/// The pose of a scene object and its place in the hierarchy. World poses are computed when read and then cached.
/// A value that is not finite is refused with a logged error. A member that goes on refusing, as one that the engine
/// computes anew each frame may, is reported once until it accepts a value again; the two axes that a layout sets one
/// after the other through `SetSizeWithCurrentAnchors` and `SetInsetAndSizeFromParentEdge` count apart.
///
/// Interface objects also have a rectangle part (y up), laid out against the parent's rectangle. Its members are views
/// of one state and right at once; on a transform without the part they throw.
class Transform final : public Component {
public:
    Vector3 localPosition() const { return RequireAlive(), pose().localPosition; }
    void set_localPosition(Vector3 position);
    Quaternion localRotation() const { return RequireAlive(), pose().localRotation; }
    void set_localRotation(Quaternion rotation);
    Vector3 localEulerAngles() const;
    void set_localEulerAngles(Vector3 degrees);
    Vector3 localScale() const { return RequireAlive(), pose().localScale; }
    void set_localScale(Vector3 scale);
    void SetLocalPose(const Vector3& position, const Quaternion& rotation, const Vector3& scale);

    Vector3 position() const;
    void set_position(Vector3 position);
    Quaternion rotation() const;
    void set_rotation(Quaternion rotation);
    Vector3 eulerAngles() const;
    void set_eulerAngles(Vector3 degrees);
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);
    /// The world scale; only an approximation below a rotated child of an unevenly scaled parent.
    Vector3 lossyScale() const;

    Vector3 right() const;
    void set_right(Vector3 direction);
    Vector3 up() const;
    void set_up(Vector3 direction);
    Vector3 forward() const;
    void set_forward(Vector3 direction);

    const Matrix4x4& localToWorldMatrix() const { return Refresh(), pose().localToWorld; }
    Matrix4x4 worldToLocalMatrix() const;
    /// Differs from its last reading whenever the world pose may have changed since. Never 0.
    std::uint32_t worldVersion() const { return Refresh(), pose().worldVersion; }
    /// Differs from its last reading whenever a world pose that was read since may have changed, anywhere: a cache
    /// of poses gathered from many transforms can tell with one comparison that none of them has moved.
    HOST_ONLY static std::uint64_t poseEpoch() { return s_PoseEpoch; }
    /// Rises whenever the tree version of any transform does: a reader that keeps one transform's version need read it
    /// again only after this has changed.
    HOST_ONLY static std::uint64_t treeChanges() { return s_TreeChanges; }

    /// Points take position, rotation and scale; vectors rotation and scale; directions only rotation.
    /// Going back through a scale of 0 gives 0 on that axis.
    Vector3 TransformPoint(Vector3 point) const;
    Vector3 TransformVector(Vector3 vector) const;
    Vector3 TransformDirection(Vector3 direction) const;
    Vector3 InverseTransformPoint(Vector3 point) const;
    Vector3 InverseTransformVector(Vector3 vector) const;
    Vector3 InverseTransformDirection(Vector3 direction) const;

    void Translate(Vector3 offset, Space space = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space space = Space::Self);
    void Rotate(Vector3 axis, float degrees, Space space = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    /// Turns `forward` to a world point. Does nothing when that is the transform's own position.
    void LookAt(Vector3 point);
    void LookAt(Vector3 point, Vector3 worldUp);
    void LookAt(const Ref<Transform>& target);

    Ref<Transform> parent() const;
    void set_parent(const Ref<Transform>& parent) { SetParent(parent); }
    /// Makes this the last child of `parent`, or a root. Without `keepWorldPose` the local pose stays, and for a
    /// rectangle the anchored position. Throws for a parent that is destroyed or lies below this transform,
    /// and does nothing once this object's destruction has begun.
    void SetParent(const Ref<Transform>& parent, bool keepWorldPose = true);
    Ref<Transform> root() const;
    /// True for the transform itself too.
    bool IsChildOf(const Ref<Transform>& ancestor) const;

    int childCount() const { return RequireAlive(), static_cast<int>(m_Children.size()); }
    Ref<Transform> GetChild(int index) const;
    /// A snapshot, so the loop over it may change the hierarchy.
    std::vector<Ref<Transform>> GetChildren() const { return RequireAlive(), m_Children; }
    /// The live list. Invalid after any call that can run a hook.
    HOST_ONLY std::span<const Ref<Transform>> children() const { return m_Children; }
    /// The descendant at a relative path ("Arm/Hand"), active or not; for "" the transform itself.
    Ref<Transform> Find(const std::string& path) const;
    /// The names from the root down to this object, joined by "/".
    std::string path() const;

    /// Changes whenever a transform below this one comes, goes, is renamed or changes its place, and with
    /// MarkTreeChanged.
    HOST_ONLY std::uint32_t treeVersion() const { return m_TreeVersion; }
    /// For components that are listed by walking the tree: changes the version here and in every ancestor.
    HOST_ONLY void MarkTreeChanged();

    int GetSiblingIndex() const;
    /// An index outside the siblings means the last place.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(-1); }

    /// Where the pose lives in TransformArrays::All(), until the slots are next laid out.
    HOST_ONLY std::int32_t slot() const { return m_Slot; }

    bool hasRect() const { return m_Rect != nullptr; }
    /// Adds the rectangle part if it is missing: 100 by 100, centred anchors and pivot, where the transform is now.
    void AddRect();

    /// In local space, where the pivot is the origin.
    Rect rect() const;
    /// Changing anchors or pivot keeps the anchored position and the size delta.
    Vector2 anchorMin() const;
    void set_anchorMin(Vector2 anchor);
    Vector2 anchorMax() const;
    void set_anchorMax(Vector2 anchor);
    Vector2 pivot() const;
    void set_pivot(Vector2 pivot);
    /// From the anchors' reference point to the pivot.
    Vector2 anchoredPosition() const;
    void set_anchoredPosition(Vector2 position);
    Vector3 anchoredPosition3D() const;
    void set_anchoredPosition3D(Vector3 position);
    /// The size, less the distance between the anchors.
    Vector2 sizeDelta() const;
    void set_sizeDelta(Vector2 size);
    /// From the lower-left anchor to the lower-left corner.
    Vector2 offsetMin() const;
    void set_offsetMin(Vector2 offset);
    /// From the upper-right anchor to the upper-right corner.
    Vector2 offsetMax() const;
    void set_offsetMax(Vector2 offset);

    /// Sets the whole rectangle state with one notification, adding the part if it is missing.
    void SetRect(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition, Vector2 sizeDelta);
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    /// Anchors the rectangle to that edge of its parent, `inset` inside it.
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);
    /// Bottom-left, top-left, top-right, bottom-right.
    std::vector<Vector3> GetWorldCorners() const;
    HOST_ONLY void GetWorldCorners(std::span<Vector3, 4> corners) const;

    HOST_ONLY ~Transform() override;

private:
    template <class T, class... Args> friend Ref<T> New(Args&&...);
    friend class Component;
    friend class Lifecycle;
    friend class Scene;
    friend class SceneMember;
    friend class SceneObject;
    friend class TransformArrays;
    friend class TreeCopier;
    /// The benchmark's reference: the setters' work without the refusal mark.
    friend struct PlainTransformWrites;

    struct RectLayout {
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    };
    struct RectPart {
        RectLayout layout;
        Rect rect;
    };

    Transform();

    void RequireDestructible() const override;
    void CopyStateFrom(const Object& source) override;

    TransformArrays::Pose& pose() const { return TransformArrays::All().pose(m_Slot); }
    TransformArrays::Flags& flags() const { return TransformArrays::All().flags(m_Slot); }

    void Refresh() const {
        if (flags().stale) ComputeWorldPose();
    }
    void ComputeWorldPose() const;
    void Invalidate() {
        if (!flags().stale) InvalidateTree();
    }
    void InvalidateTree();
    void InvalidateChildren();
    /// Only while the watched flag is set.
    void NotifyPoseStale();
    void AddPoseWatcher(Component& watcher);
    void RemovePoseWatcher(Component& watcher);
    void FlagPoseWatchers();
    /// Whether to take the value of `member`; `axis` is 0 or 1 for a member that sets one axis, else -1.
    bool Accepts(bool finite, const char* member, int axis = -1);
    [[gnu::cold]] void Refuse(const char* member, int axis);
    [[gnu::cold]] void Forgive(const char* member, int axis);
    /// Drops what is outstanding; for the end of the transform, after which nothing is refused.
    void ForgetRefusals();
    void StoreLocalPosition(const Vector3& position);
    void Turn(const Quaternion& turn, Space space);
    Vector3 InheritedScale() const;
    void MatchWorldPose(const Vector3& position, const Quaternion& rotation, const Vector3& scale);

    void RequireValidParent(const Transform& parent) const;
    int Height() const;
    bool IsWithin(const Transform& ancestor) const;
    void MoveTo(Transform* parent, bool keepWorldPose);
    void Link(Transform* parent, Scene* scene);
    void Unlink();
    Transform* FindBelow(std::string_view path, bool activeOnly);

    const RectLayout& layout() const;
    void SetLayout(const RectLayout& layout, const char* member, int axis = -1);
    void SetOffsets(Vector2 min, Vector2 max, const char* member);
    Rect ParentRect() const;
    Vector2 AnchorPoint() const;
    void Arrange(std::vector<Ref<Transform>>& resized);
    void ArrangeAndNotify();

    /// A fresh transform has only fresh ancestors, so any change to a pose that was read goes through InvalidateTree.
    static inline std::uint64_t s_PoseEpoch = 0;
    static inline std::uint64_t s_TreeChanges = 0;

    // The heap gives a transform three whole cache lines, and its bases fill the first and half of the second. What
    // writing a pose reads besides the arrays (the slot, the subtree's end, the parent, whether there is a rectangle
    // and who watches) lies in the rest of the second, beside the owner; what a frame hardly reads in the third.

    /// The pose, the parent's slot and the flags are in TransformArrays; the object keeps what a frame hardly reads.
    std::int32_t m_Slot;
    /// One past the last slot of the subtree, while the slots are in order: beside the slot, which an invalidation
    /// has just read, rather than in an array of its own.
    std::int32_t m_SubtreeEnd = 0;
    Transform* m_Parent = nullptr;
    std::unique_ptr<RectPart> m_Rect;
    /// The components of this object that asked for OnPoseStale, in the order they asked, until they leave it: the
    /// first here, the others after it below. An invalidation calls these alone, where visiting every component of
    /// the object read a line for each.
    Component* m_PoseWatcher = nullptr;

    std::vector<Component*> m_MorePoseWatchers;
    std::uint32_t m_TreeVersion = 0;
    std::vector<Ref<Transform>> m_Children;
    /// A child's object is kept alive from here; a root's by its scene.
    Ref<SceneObject> m_HeldByParent;
};

} // namespace Engine
