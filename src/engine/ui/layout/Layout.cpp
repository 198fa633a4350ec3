/*
 * Keeps a set of layout roots that need rebuilding and works through it. MarkForRebuild climbs
 * from a changed rectangle to the outermost layout that its size can affect and queues that;
 * RebuildMarked empties the queue in rounds, and RebuildNow does one root at once. A rebuild
 * finishes the horizontal axis before the vertical one, so heights can depend on final widths.
 * Within an axis, sizes are measured from the leaves up and then handed out from the root down.
 */
#include "engine/ui/layout/Layout.h"

#include "engine/scene/Frame.h"
#include "engine/scene/Guarded.h"
#include "engine/ui/layout/LayoutGroup.h"

#include <unordered_set>

namespace Engine {
namespace {

/// One layout can resize rectangles that have layouts of their own. Those that never settle go on in the next frame.
constexpr int kMaxRounds = 8;

// Shared by marking and rebuilding. `marked` is a set, so a root marked many times is rebuilt once
// a round.
struct LayoutQueue {
    std::unordered_set<Ref<Transform>> marked;
    /// The roots being rebuilt, which their own changes must not mark again.
    std::vector<const Transform*> underWay;
};

EngineStatic<LayoutQueue> s_Queue;

/// Calls `visit` for the enabled components of the object that are a `T`. It may add and destroy components.
template <class T, class Visit> void ForEachEnabled(const Ref<Transform>& node, Visit visit) {
    if (!node) return;
    const Ref<SceneObject> object = node->sceneObject();
    // The size is read again on each turn and the component is held by a Ref, because `visit` may
    // change the list. Components that are not a Behaviour are passed over.
    for (size_t i = 1; i < object->components().size(); ++i) {
        const Ref<Component> component = object->components()[i];
        T* found = dynamic_cast<T*>(component.get());
        const auto* behaviour = found ? dynamic_cast<Behaviour*>(component.get()) : nullptr;
        if (behaviour && behaviour->enabled()) visit(*found);
    }
}

bool ArrangesChildren(const Ref<Transform>& node) {
    bool arranges = false;
    ForEachEnabled<LayoutController>(node, [&](LayoutController& each) { arranges |= each.arrangesChildren(); });
    return arranges;
}

bool HasController(const Ref<Transform>& node) {
    bool found = false;
    ForEachEnabled<LayoutController>(node, [&](LayoutController&) { found = true; });
    return found;
}

// Controllers that arrange children and those that do not run in different phases, so each call
// picks one kind.
void RunControllers(const Ref<Transform>& node, RectAxis axis, bool thoseThatArrange) {
    ForEachEnabled<LayoutController>(node, [&](LayoutController& controller) {
        if (controller.arrangesChildren() != thoseThatArrange) return;
        if (axis == RectAxis::Horizontal)
            controller.SetLayoutHorizontal();
        else
            controller.SetLayoutVertical();
    });
}

void ForEachArranged(const Ref<Transform>& node, RectAxis axis, void (*visit)(const Ref<Transform>&, RectAxis)) {
    if (!ArrangesChildren(node)) return;
    // The node and its child count are tested again on each turn, since a visit can change the
    // tree. Children that are inactive or have no rectangle take no part.
    for (int i = 0; node && i < node->childCount(); ++i) {
        const Ref<Transform> child = node->GetChild(i);
        if (child->hasRect() && child->sceneObject()->activeSelf()) visit(child, axis);
    }
}

// Children come first, because a parent's sizes are worked out from theirs. Controllers that do
// not arrange children run last, when the sources on the object have been measured.
void MeasureTree(const Ref<Transform>& node, RectAxis axis) {
    ForEachArranged(node, axis, &MeasureTree);
    ForEachEnabled<LayoutSource>(node, [&](LayoutSource& source) { source.Measure(axis); });
    RunControllers(node, axis, false);
}

// Parents come first, so that a child arranges its own children within the size it has just been
// given.
void ArrangeTree(const Ref<Transform>& node, RectAxis axis) {
    RunControllers(node, axis, true);
    ForEachArranged(node, axis, &ArrangeTree);
}

int DepthOf(const Ref<Transform>& node) {
    return node ? 1 + DepthOf(node->parent()) : 0;
}

using SizeGetter = float (LayoutSource::*)() const;

// The highest priority with an opinion wins, and equal priorities give the largest value. With 50
// and 80 at priority 0 the result is 80; a 30 at priority 1 replaces it, but a -1 there does not.
float SizeOf(const Ref<Transform>& rect, RectAxis axis, SizeGetter width, SizeGetter height) {
    rect->RequireAlive();
    float size = 0;
    int priority = std::numeric_limits<int>::min();
    ForEachEnabled<LayoutSource>(rect, [&](LayoutSource& source) {
        if (source.layoutPriority() < priority) return;
        const float opinion = (source.*(axis == RectAxis::Horizontal ? width : height))();
        // Negative values and NaN mean no opinion, and leave the priority as it was.
        if (!(opinion >= 0)) return;
        size = source.layoutPriority() > priority ? opinion : std::max(size, opinion);
        priority = source.layoutPriority();
    });
    return size;
}

} // namespace

void Layout::MarkForRebuild(const Ref<Transform>& rect) {
    if (!rect) return;
    Ref<Transform> root = rect;
    while (ArrangesChildren(root->parent())) root = root->parent();
    // A root without controllers has nothing to run and is not queued. The climb above ends at the
    // top of the tree, since a null parent arranges nothing.
    if (HasController(root) && std::ranges::count(s_Queue->underWay, root.get()) == 0) s_Queue->marked.insert(root);
}

void Layout::RebuildNow(const Ref<Transform>& rect) {
    // An own reference, so the root stays the same if the caller's changes during the rebuild.
    const Ref<Transform> root = rect;
    std::vector<const Transform*>& underWay = s_Queue->underWay;
    // Stops a root from being rebuilt inside its own rebuild. Other roots may nest, which is why
    // `underWay` works as a stack.
    if (!root->hasRect() || std::ranges::count(underWay, root.get()) > 0) return;
    underWay.push_back(root.get());
    Guarded(root.get(), "layout", [&] {
        for (const RectAxis axis : {RectAxis::Horizontal, RectAxis::Vertical}) {
            MeasureTree(root, axis);
            ArrangeTree(root, axis);
        }
    });
    underWay.pop_back();
}

void Layout::RebuildMarked() {
    std::unordered_set<Ref<Transform>>& marked = s_Queue->marked;
    for (int round = 0; round < kMaxRounds; ++round) {
        LayoutGroup::MarkOutdated();
        if (marked.empty()) return;
        std::vector<Ref<Transform>> roots(marked.begin(), marked.end());
        // Outer roots go first, because they can resize inner ones. The instance id settles ties,
        // as the set has no dependable order.
        std::ranges::sort(roots, {},
                          [](const Ref<Transform>& root) { return std::pair(DepthOf(root), root->instanceId()); });
        for (const Ref<Transform>& root : roots) {
            // Erased before the rebuild, so that marks set by later roots of this round survive
            // into the next. Inactive roots lose their mark without a rebuild. After the last
            // round, what is still marked waits for the next call.
            marked.erase(root);
            if (root && root->sceneObject()->activeInHierarchy()) RebuildNow(root);
        }
    }
}

float Layout::GetMinSize(const Ref<Transform>& rect, RectAxis axis) {
    return SizeOf(rect, axis, &LayoutSource::minWidth, &LayoutSource::minHeight);
}

float Layout::GetPreferredSize(const Ref<Transform>& rect, RectAxis axis) {
    // Never below the minimum: a preferred 40 with a minimum of 60 gives 60.
    return std::max(GetMinSize(rect, axis),
                    SizeOf(rect, axis, &LayoutSource::preferredWidth, &LayoutSource::preferredHeight));
}

float Layout::GetFlexibleSize(const Ref<Transform>& rect, RectAxis axis) {
    return SizeOf(rect, axis, &LayoutSource::flexibleWidth, &LayoutSource::flexibleHeight);
}

} // namespace Engine
