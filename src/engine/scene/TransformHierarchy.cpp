// The parent, children and sibling order of a Transform.

#include "engine/base/Error.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace Engine {
namespace {

/// Trees are walked by recursion, so their depth must not be in a script's hands.
constexpr int kDeepestHierarchy = 512;

} // namespace

Ref<Transform> Transform::parent() const {
    RequireAlive();
    return m_Parent;
}

// The local references hold the objects while links are cut and notifications run, and `newParent`
// stays the same even if the caller's reference changes meanwhile. A new parent equal to the old
// one, or an object being torn down, makes this a silent no-op; an unsuitable parent fails before
// anything has changed.
void Transform::SetParent(const Ref<Transform>& parent, bool keepWorldPose) {
    const Ref<SceneObject> object = sceneObject();
    const Ref<Transform> self = this;
    const Ref<Transform> oldParent = m_Parent;
    const Ref<Transform> newParent = parent;
    if (newParent == oldParent || object->m_TearingDown) return;
    if (!newParent.IsEmpty()) {
        RequireValidParent(*newParent);
        if (object->isTemplate() != newParent->owner().isTemplate())
            Fail("'{}' cannot go under '{}': only one of them is a template", name(), newParent->name());
    }

    MoveTo(newParent.get(), keepWorldPose);
    std::vector<Ref<Transform>> resized;
    // Links and rectangles are finished before the first call into `Lifecycle`, so whatever it
    // runs finds the move complete. `resized` collects the transforms whose rectangle changed.
    Arrange(resized);

    Lifecycle::RefreshActivity(*object);
    Lifecycle::NotifyParentChanged(self);
    for (const Ref<Transform>& transform : resized) Lifecycle::NotifyRectResized(transform);
    Lifecycle::NotifyChildrenChanged(oldParent);
    Lifecycle::NotifyChildrenChanged(newParent);
}

// Refuses a cycle, which would make the upward walks here endless, and then a tree that would grow
// too deep.
void Transform::RequireValidParent(const Transform& parent) const {
    parent.RequireAlive();
    if (parent.IsWithin(*this)) Fail("'{}' cannot go under '{}', which is a part of it", name(), parent.name());
    // The levels of this subtree plus those from the new parent up to its root: a transform with
    // one child (2) under a parent on the third level (3) makes 5. A sum of 512 passes and 513
    // fails.
    int depth = Height();
    for (const Transform* above = &parent; above; above = above->m_Parent) ++depth;
    if (depth > kDeepestHierarchy)
        Fail("'{}' cannot go under '{}': a hierarchy has at most {} levels", name(), parent.name(), kDeepestHierarchy);
}

// Counts levels, this one included, so a leaf has height 1.
int Transform::Height() const {
    int below = 0;
    for (const Ref<Transform>& child : m_Children) below = std::max(below, child->Height());
    return below + 1;
}

void Transform::MoveTo(Transform* parent, bool keepWorldPose) {
    // Read before `Unlink`, which cuts the pose from its parent and with it the old world pose.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    Unlink();
    // Without a parent the transform becomes a root of the scene it is in already: `Unlink` leaves
    // the owner's `m_Scene` as it was.
    Link(parent, (parent ? parent : this)->m_Owner->m_Scene);
    if (keepWorldPose) MatchWorldPose(worldPosition, worldRotation, worldScale);
}

/// The transform must be in no list. A root without a scene is the root of a template.
void Transform::Link(Transform* parent, Scene* scene) {
    m_Parent = parent;
    // The parent is recorded twice, as a pointer for walking the tree and as a slot for computing
    // world poses. Both must change together.
    pose().parent = parent ? parent->m_Slot : -1;
    TransformArrays::All().MarkUnordered();
    if (parent) {
        parent->m_Children.emplace_back(this);
        parent->MarkTreeChanged();
        // Under a parent this reference holds the object; a root is held by its scene's list
        // instead.
        m_HeldByParent = m_Owner;
    } else if (scene) {
        // The iterator is kept so that a root can be erased or spliced later without a search.
        m_Owner->m_RootPosition = scene->m_Roots.emplace(scene->m_Roots.end(), m_Owner);
    }
    m_Owner->SetSceneOfTree(scene);
    Invalidate();
}

/// The caller holds the object, as nothing else may afterwards.
void Transform::Unlink() {
    pose().parent = -1;
    TransformArrays::All().MarkUnordered();
    if (m_Parent) {
        // Must run while `m_Parent` is still set, as the next statement clears it.
        m_Parent->MarkTreeChanged();
        // Searched from the end: objects that are made and then moved, or cleared last to first, are found at once.
        std::vector<Ref<Transform>>& siblings = std::exchange(m_Parent, nullptr)->m_Children;
        // The `base()` of a reverse iterator is one past the element found: for index 1 it points
        // at index 2, hence the subtraction.
        siblings.erase(std::find(siblings.rbegin(), siblings.rend(), this).base() - 1);
        m_HeldByParent.Reset();
    } else if (m_Owner->m_Scene) {
        m_Owner->m_Scene->m_Roots.erase(m_Owner->m_RootPosition);
    }
}

// Raises the version of this node and of its ancestors up to the root, so an unchanged version on
// a node means that no link below it was marked as changed. `s_TreeChanges` counts the changes of
// all trees together.
void Transform::MarkTreeChanged() {
    ++s_TreeChanges;
    for (Transform* node = this; node; node = node->m_Parent) ++node->m_TreeVersion;
}

Ref<Transform> Transform::root() const {
    return parent() ? m_Parent->root() : transform();
}

bool Transform::IsWithin(const Transform& ancestor) const {
    return this == &ancestor || (m_Parent && m_Parent->IsWithin(ancestor));
}

// A transform counts as a child of itself, and an empty reference gives false.
bool Transform::IsChildOf(const Ref<Transform>& ancestor) const {
    RequireAlive();
    return ancestor && IsWithin(*ancestor);
}

Ref<Transform> Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) Fail("'{}' has no child {} (count {})", name(), index, childCount());
    return m_Children[index];
}

Ref<Transform> Transform::Find(const std::string& path) const {
    return owner().m_Transform->FindBelow(path, false);
}

// An empty path is this transform itself. Otherwise the part before the first slash is matched
// against the children's names, and the rest is looked up below each match in turn. Siblings may
// share a name: for "a/b", if the first "a" has no "b", the next "a" is tried. A trailing slash
// changes nothing, as "a/" leaves an empty rest.
Transform* Transform::FindBelow(std::string_view path, bool activeOnly) {
    if (path.empty()) return this;
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest = slash == path.npos ? "" : path.substr(slash + 1);
    for (const Ref<Transform>& child : m_Children) {
        if (child->name() != first || (activeOnly && !child->m_Owner->m_ActiveInHierarchy)) continue;
        if (Transform* found = child->FindBelow(rest, activeOnly)) return found;
    }
    return nullptr;
}

// The names from the root down, without a leading slash, as in "Body/Arm/Hand".
std::string Transform::path() const {
    return parent() ? m_Parent->path() + "/" + name() : name();
}

int Transform::GetSiblingIndex() const {
    const SceneObject& object = owner();
    if (m_Parent) {
        const std::vector<Ref<Transform>>& siblings = m_Parent->m_Children;
        return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
    }
    // Roots are in a linked list, so this counts from its front. The root of a template has no
    // scene and gets 0.
    return object.m_Scene ? static_cast<int>(std::distance(object.m_Scene->m_Roots.begin(), object.m_RootPosition)) : 0;
}

void Transform::SetSiblingIndex(int index) {
    Scene* scene = owner().m_Scene;
    const int count = m_Parent ? m_Parent->childCount() : scene ? scene->rootCount() : 1;
    const int from = GetSiblingIndex();
    // An index out of range means the last place: among 4 siblings both -1 and 9 become 3. A root
    // without a scene has a count of 1 and so returns below, which is why `scene` needs no test
    // afterwards.
    const int to = index < 0 || index >= count ? count - 1 : index;
    if (from == to) return;

    if (!m_Parent) {
        auto& roots = scene->m_Roots;
        // The target is counted while this root is still in the list, and `splice` inserts before
        // it. Moving from 1 to 3 therefore inserts before 4, while moving from 3 to 1 inserts
        // before 1. The stored iterator stays valid.
        roots.splice(std::next(roots.begin(), to > from ? to + 1 : to), roots, m_Owner->m_RootPosition);
        return;
    }
    // Rotating shifts the siblings between the two places by one. In A B C D, moving B from 1 to 3
    // gives A C D B, and moving D from 3 to 1 gives A D B C.
    const auto first = m_Parent->m_Children.begin();
    if (to > from)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else
        std::rotate(first + to, first + from, first + from + 1);
    m_Parent->MarkTreeChanged();
    TransformArrays::All().MarkUnordered();
    Lifecycle::NotifyChildrenChanged(m_Parent);
}

} // namespace Engine
