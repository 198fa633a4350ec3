#include "bench/support/Bench.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Transform.h"

#include <utility>
#include <vector>

namespace Engine {

/// What the setters did before a refusal left a mark to consult, in the same calls, so that the comparison is of the
/// mark alone: the same test of the value and the same store.
struct PlainTransformWrites {
    [[gnu::noinline]] static void SetLocalPosition(Transform& transform, Vector3 position) {
        transform.RequireAlive();
        if (position.isFinite()) transform.StoreLocalPosition(position);
    }

    [[gnu::noinline]] static void SetAnchoredPosition(Transform& transform, Vector2 position) {
        Transform::RectLayout changed = transform.layout();
        changed.anchoredPosition = position;
        SetLayout(transform, changed);
    }

    [[gnu::noinline]] static void SetLayout(Transform& transform, const Transform::RectLayout& layout) {
        const bool finite = layout.anchorMin.isFinite() && layout.anchorMax.isFinite() && layout.pivot.isFinite() &&
                            layout.anchoredPosition.isFinite() && layout.sizeDelta.isFinite();
        transform.RequireAlive();
        if (!finite) return;
        transform.m_Rect->layout = layout;
        transform.ArrangeAndNotify();
    }
};

} // namespace Engine

using namespace Engine;

namespace {

constexpr int kRoots = 2'000;
constexpr int kChildrenEach = 9;
constexpr int kRounds = 1'500;

/// Characters of a root and its children, each posed and read once, so that every write invalidates a fresh pose.
std::vector<Ref<Transform>> MakeTransforms(bool withRects) {
    std::vector<Ref<Transform>> all;
    for (int root = 0; root < kRoots; ++root) {
        const Ref<Transform> top = SceneObject::Create()->transform();
        if (withRects) top->AddRect();
        all.push_back(top);
        for (int child = 0; child < kChildrenEach; ++child) {
            const Ref<Transform> below = SceneObject::Create()->transform();
            below->SetParent(top, false);
            if (withRects) below->AddRect();
            all.push_back(below);
        }
    }
    Frame::Step();
    return all;
}

void ReadPoses(const std::vector<Ref<Transform>>& all) {
    for (const Ref<Transform>& transform : all) transform->worldVersion();
}

using Write = void (*)(Transform& transform, float x);

/// Microseconds per round of writing each transform once, by the setter and by the plain writes, the two by turns.
std::pair<double, double> ByTurns(bool withRects, Write setter, Write plain) {
    const std::vector<Ref<Transform>> all = MakeTransforms(withRects);
    float x = 0;
    const auto side = [&](Write write) {
        return Bench::Side{[&] { ReadPoses(all), x += 1; },
                           [&, write] {
                               for (const Ref<Transform>& transform : all) write(*transform, x);
                           }};
    };
    const std::vector<double> seconds = Bench::CpuSecondsByTurns({side(setter), side(plain)}, kRounds);
    for (size_t root = 0; root < all.size(); root += kChildrenEach + 1) all[root]->sceneObject()->DestroyImmediate();
    Frame::Step();
    return {seconds[0] * 1e6, seconds[1] * 1e6};
}

} // namespace

BENCH(AcceptedTransformWrites) {
    const auto [local, plainLocal] = ByTurns(
        false,
        [](Transform& transform, float x) {
            transform.set_localPosition({x, 1, 2});
        },
        [](Transform& transform, float x) {
            PlainTransformWrites::SetLocalPosition(transform, {x, 1, 2});
        });
    Bench::Compare("localPosition written on 20,000 transforms, against the setter without the refusal mark", local,
                   plainLocal, "us", 1.1);

    const auto [anchored, plainAnchored] = ByTurns(
        true,
        [](Transform& transform, float x) {
            transform.set_anchoredPosition({x, 1});
        },
        [](Transform& transform, float x) {
            PlainTransformWrites::SetAnchoredPosition(transform, {x, 1});
        });
    Bench::Compare("anchoredPosition written on 20,000 rectangles, against the setter without the refusal mark",
                   anchored, plainAnchored, "us", 1.05);
    Frame::Shutdown();
}
