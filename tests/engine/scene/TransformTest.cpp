/*
 * Checks poses, hierarchy changes and rectangles on a small tree of parent and child, which the
 * fixtures build before each test. World values are computed from the local ones up the ancestors,
 * so the tests typically change something above a transform and read the result below it. Reading
 * matters in itself: a listener is told that a pose went stale once, and again only after the pose
 * has been read. Invalid numbers are logged and leave the old value in place, whereas requests
 * that would break the tree throw.
 */
#include "engine/base/Error.h"
#include "tests/engine/scene/KernelTest.h"

namespace {

using namespace Engine;
using namespace Probes;

class Transforms : public KernelTest {
protected:
    const Ref<Transform> parent = Make("parent")->transform();
    const Ref<Transform> child = Make("child", parent)->transform();
};

class Rectangles : public Transforms {
protected:
    // The parent's pivot is its lower left corner, so world coordinates can be read as distances
    // from that corner in a 400 by 200 area. The child keeps the defaults, which the tests show to
    // be 100 by 100 with anchors and pivot at the centre.
    Rectangles() {
        parent->SetRect({}, {}, {0, 0}, {}, {400, 200});
        child->AddRect();
    }
};

// The expected value is variadic so that it may contain commas outside parentheses. The actual
// expression is evaluated again for the message when the check fails.
#define EXPECT_CLOSE(actual, ...) EXPECT_LT(Vector3::Distance(actual, __VA_ARGS__), 1e-4f) << (actual).ToString()

TEST_F(Transforms, WorldPosesFollowTheAncestors) {
    const auto leaf = Make("leaf", child)->transform();
    leaf->set_localPosition({0, 0, 1});
    EXPECT_CLOSE(leaf->position(), Vector3(0, 0, 1));
    parent->SetLocalPose({10, 0, 0}, Quaternion::Euler(0, 90, 0), {1, 2, 3});
    // The leaf is 1 ahead locally. The parent's z scale of 3 makes that 3, the yaw of 90 turns it
    // onto x, and the parent's own 10 gives 13.
    EXPECT_CLOSE(leaf->position(), Vector3(13, 0, 0));
    EXPECT_CLOSE(leaf->forward(), Vector3::right());

    child->set_localEulerAngles({90, 0, 0});
    // Pitching the child by 90 degrees lays the leaf's y axis along the parent's z axis and the
    // other way round, so scales 2 and 3 change places.
    EXPECT_CLOSE(leaf->lossyScale(), Vector3(1, 3, 2));
    const Vector3 point(1, 2, 3);
    EXPECT_CLOSE(leaf->InverseTransformPoint(leaf->TransformPoint(point)), point);
    EXPECT_CLOSE(leaf->worldToLocalMatrix().MultiplyPoint3x4(leaf->TransformPoint(point)), point);
    leaf->set_position(point);
    leaf->LookAt(point + Vector3::left());
    EXPECT_CLOSE(leaf->position(), point);
    EXPECT_CLOSE(leaf->eulerAngles(), Vector3(0, 270, 0));
}

TEST_F(Transforms, ReparentingKeepsTheWorldPoseUnlessAskedNotTo) {
    parent->SetLocalPose({5, 0, 0}, Quaternion::Euler(0, 90, 0), {2, 4, 8});
    const auto mover = Make("mover")->transform();
    mover->SetLocalPose({1, 2, 3}, Quaternion::identity(), {1, 2, 3});
    mover->SetParent(child);
    EXPECT_CLOSE(mover->position(), Vector3(1, 2, 3));
    EXPECT_CLOSE(mover->forward(), Vector3::forward());
    // The mover's local scale has to make up for the parent's uneven scale of (2, 4, 8) combined
    // with its yaw, so that its size in the world stays the same.
    EXPECT_CLOSE(mover->TransformVector(Vector3::one()), Vector3(1, 2, 3));

    const Vector3 local = mover->localPosition();
    mover->SetParent(nullptr, false);
    // With false the local numbers are kept, and without a parent they are the world position.
    EXPECT_CLOSE(mover->position(), local);

    parent->set_localScale({});
    mover->SetParent(child);
    // Under a scale of zero no local pose can preserve the world pose, but the attempt must not
    // leave infinities or NAN behind.
    EXPECT_TRUE(mover->localPosition().isFinite() && mover->localScale().isFinite());
}

TEST_F(Transforms, RefuseWhatWouldBreakTheTree) {
    child->set_position({1, NAN, 1});
    EXPECT_TRUE(TakeError("Transform.position of 'child'"));
    EXPECT_EQ(child->position(), Vector3::zero());
    EXPECT_THROW(parent->SetParent(child), Error);
    EXPECT_THROW(parent->SetParent(parent), Error);
    EXPECT_THROW(parent->GetChild(1), Error);
    EXPECT_THROW(child->sizeDelta(), Error);

    Ref<Transform> deepest = child;
    // The depth of a tree is limited: the chain has to be refused somewhere before 10,000 links.
    EXPECT_THROW(for (int i = 0; i < 10'000; ++i) deepest = Make("link", deepest)->transform(), Error);
}

TEST_F(Rectangles, AMemberThatKeepsRefusingIsReportedOnceUntilItAcceptsAValue) {
    constexpr float kInfinite = std::numeric_limits<float>::infinity();
    const auto refusedAgain = [&](int times) {
        for (int i = 0; i < times; ++i) {
            child->set_localPosition({0, 0, -kInfinite});
            child->set_localScale({NAN, 1, 1});
            parent->set_localPosition({kInfinite, 0, 0});
            // A layout sets one axis after the other, and the one that is fine must not renew the other's report.
            child->SetSizeWithCurrentAnchors(RectAxis::Horizontal, kInfinite);
            child->SetSizeWithCurrentAnchors(RectAxis::Vertical, 30);
        }
    };
    refusedAgain(50);
    // Fifty refusals give one line for each object and member, so the parent's position is counted
    // apart from the child's.
    for (const char* line : {"Transform.localPosition of 'child'", "Transform.localScale of 'child'",
                             "Transform.localPosition of 'parent'", "Transform.size of 'child'"})
        EXPECT_EQ(CountLogged(line), 1) << line;
    EXPECT_EQ(child->localPosition(), Vector3::zero());
    // The width was refused each time and keeps its default of 100, while the height of 30 was
    // accepted.
    EXPECT_EQ(child->rect().size(), Vector2(100, 30));

    // An accepted value arms the report again for that member only. The scale gets none, so its
    // count stays at 1 below.
    child->set_localPosition({0, 0, 1});
    child->SetSizeWithCurrentAnchors(RectAxis::Horizontal, 40);
    refusedAgain(50);
    EXPECT_EQ(CountLogged("Transform.localPosition of 'child'"), 2);
    EXPECT_EQ(CountLogged("Transform.size of 'child'"), 2);
    EXPECT_EQ(CountLogged("Transform.localScale of 'child'"), 1);
    EXPECT_EQ(child->localPosition(), Vector3(0, 0, 1));

    // The report leaves with the object: a later one, even at the same address, is reported.
    const Ref<Transform> held = child;
    child->sceneObject()->DestroyImmediate();
    EXPECT_FALSE(TransformArrays::All().flags(held->slot()).refused);
    const Ref<Transform> next = Make("child")->transform();
    next->set_localPosition({0, 0, -kInfinite});
    EXPECT_EQ(CountLogged("Transform.localPosition of 'child'"), 3);
    TakeErrors();
}

TEST_F(Transforms, TheVersionAndTheWatchTellOfEachMove) {
    const auto listener = child->AddComponent<Listener>();
    const uint32_t version = child->worldVersion();
    parent->set_localPosition(Vector3::zero());
    // Setting the value it already has doesn't count as a move.
    EXPECT_EQ(child->worldVersion(), version);
    parent->Translate(Vector3::up());
    parent->Rotate(Vector3::up(), 10);
    // Two moves but one notice, because nobody read the pose in between.
    EXPECT_EQ(listener->stalePoses, 1);
    EXPECT_NE(child->worldVersion(), version);
    child->SetParent(nullptr, false);
    EXPECT_EQ(listener->stalePoses, 2);

    // Each watcher hears of a move until it leaves its object.
    const auto second = child->AddComponent<Listener>();
    // Reading the position makes the pose current, without which the next move would bring no new
    // notice.
    child->position();
    child->Translate(Vector3::up());
    EXPECT_EQ(listener->stalePoses, 3);
    EXPECT_EQ(second->stalePoses, 1);
    listener->DestroyImmediate();
    child->position();
    child->Translate(Vector3::up());
    EXPECT_EQ(listener->stalePoses, 3);
    EXPECT_EQ(second->stalePoses, 2);
}

// Between frames each tree lies in order, and a move reaches the descendants through that order; within a frame the
// hierarchy changes under it.
TEST_F(Transforms, AMoveReachesEveryDescendantBeforeAndAfterTheTreesAreLaidOut) {
    const auto leaf = Make("leaf", child)->transform();
    const auto other = Make("other", parent)->transform();
    const auto otherLeaf = Make("otherLeaf", other)->transform();
    const auto listener = otherLeaf->AddComponent<Listener>();
    otherLeaf->set_localPosition({0, 0, 1});
    // The first pass runs on a tree just built, the second after Step has laid the trees out and
    // after the hierarchy was changed at the end of the first.
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        parent->set_localPosition({});
        EXPECT_CLOSE(leaf->position(), Vector3::zero());
        EXPECT_CLOSE(otherLeaf->position(), Vector3(0, 0, 1));
        // One branch is stale before the move of the root, the other is not.
        other->set_localPosition({1, 0, 0});
        parent->set_localPosition({0, 5, 0});
        EXPECT_CLOSE(leaf->position(), Vector3(0, 5, 0));
        EXPECT_CLOSE(otherLeaf->position(), Vector3(1, 5, 1));
        // A pass brings three notices: the move of other here, then its move to top, then its
        // return to parent. The moves made while the pose is already stale add none.
        EXPECT_EQ(listener->stalePoses, 1 + 3 * frame);

        // A subtree that has moved to another tree follows that tree, and the one it left no longer moves it.
        const auto top = Make("top")->transform();
        other->SetParent(top, false);
        parent->set_localPosition({0, 9, 0});
        top->set_localPosition({0, 0, 7});
        // Adds up top's 7, other's 1 on x and the leaf's own 1 on z. The 9 given to the former
        // parent must not appear.
        EXPECT_CLOSE(otherLeaf->position(), Vector3(1, 0, 8));
        other->SetParent(parent, false);
        Make("newcomer", leaf);
        top->sceneObject()->DestroyImmediate();
        other->set_localPosition({});
        Step();
    }
}

TEST_F(Transforms, SiblingsCanBeReorderedAndComponentsHearOfChanges) {
    const auto above = parent->AddComponent<Listener>();
    const auto below = child->AddComponent<Listener>();
    const auto second = Make("second", parent)->transform(), third = Make("third", parent)->transform();
    third->SetAsFirstSibling();
    // An index beyond the end is brought down to the last place, so the SetAsLastSibling that
    // follows changes nothing.
    child->SetSiblingIndex(99);
    child->SetAsLastSibling();
    EXPECT_EQ(parent->GetChildren(), (std::vector{third, second, child}));
    second->sceneObject()->DestroyImmediate();
    EXPECT_EQ(child->GetSiblingIndex(), 1);
    // Two children added, two effective reorderings and one removal make five; the child that
    // existed before the listener isn't counted.
    EXPECT_EQ(above->childChanges, 5);

    const auto top = Make("top")->transform();
    top->SetAsFirstSibling();
    // Roots have an order among themselves too.
    EXPECT_EQ(parent->GetSiblingIndex(), 1);
    parent->SetParent(top);
    // The child's own parent is unchanged; it hears of a change further up.
    EXPECT_EQ(below->parentChanges, 1);
}

TEST_F(Rectangles, AllMembersAreViewsOfOneState) {
    EXPECT_EQ(child->localPosition(), Vector3::zero());
    // The anchors sit at the parent's centre, (200, 100), so a local position of zero lies (-200,
    // -100) from them.
    EXPECT_EQ(child->anchoredPosition(), Vector2(-200, -100));
    child->set_anchorMin({0, 0});
    child->set_anchorMax({1, 1});
    child->set_offsetMin({10, 20});
    child->set_offsetMax({-30, -40});
    // The anchors span the parent and the offsets cut in from its edges: 400 - 10 - 30 = 360 wide
    // and 200 - 20 - 40 = 140 high. The rectangle is given relative to the central pivot, so it
    // starts at minus half of each.
    EXPECT_EQ(child->rect(), Rect(-180, -70, 360, 140));
    EXPECT_EQ(child->sizeDelta(), Vector2(-40, -60));
    EXPECT_EQ(child->GetWorldCorners(), (std::vector<Vector3>{{10, 20}, {10, 160}, {370, 160}, {370, 20}}));

    child->set_localPosition({200, 100, 7});
    EXPECT_EQ(child->anchoredPosition3D(), Vector3(0, 0, 7));
    child->set_pivot({0, 1});
    EXPECT_EQ(child->anchoredPosition(), Vector2(0, 0));
    // The anchored position stays zero while its reference point follows the pivot to the parent's
    // upper left corner, so the local position becomes (0, 200).
    EXPECT_EQ(child->localPosition(), Vector3(0, 200, 7));

    child->SetSizeWithCurrentAnchors(RectAxis::Vertical, 50);
    child->SetInsetAndSizeFromParentEdge(RectEdge::Right, 10, 90);
    // With the pivot at the top, a height of 50 reaches from 200 down to 150. An inset of 10 from
    // the right edge and a width of 90 put the left side at 400 - 10 - 90 = 300.
    EXPECT_EQ(child->GetWorldCorners()[0], Vector3(300, 150, 7));
}

TEST_F(Rectangles, AResizeReachesStretchedDescendantsAtOnceAndAMoveIsNone) {
    const auto fixed = Make("fixed", child)->transform();
    child->SetRect({0, 0}, {1, 1}, {0, 0}, {}, {});
    fixed->SetRect({1, 1}, {1, 1}, {1, 1}, {}, {10, 10});
    const auto stretchedListener = child->AddComponent<Listener>(), fixedListener = fixed->AddComponent<Listener>();
    EXPECT_EQ(fixed->position(), Vector3(400, 200));

    parent->set_sizeDelta({800, 600});
    child->set_anchoredPosition({1, 1});
    // The child's upper right corner goes to (800, 600) with the parent's new size and then moves
    // by 1 each way, taking fixed along. Only the first is a resize for the child, and fixed keeps
    // its 10 by 10 throughout.
    EXPECT_EQ(fixed->position(), Vector3(801, 601));
    EXPECT_EQ(stretchedListener->resizes, 1);
    EXPECT_EQ(fixedListener->resizes, 0);
}

TEST_F(Rectangles, KeepTheirAnchoredPositionOrTheirPlaceUnderANewParent) {
    const auto other = Make("other")->transform();
    other->SetRect({}, {}, {0, 0}, {}, {100, 100});
    child->set_anchoredPosition({5, 5});
    // A copy keeps the anchored position (5, 5), now measured from the centre of other at (50,
    // 50).
    EXPECT_EQ(Instantiate(child, other)->position(), Vector3(55, 55));

    child->SetParent(other);
    EXPECT_EQ(child->position(), Vector3(205, 105));
    // Here the place in the world is kept, so the anchored position is worked out anew: 205 - 50 =
    // 155 and 105 - 50 = 55. Going back with false carries these numbers over, giving 200 + 155 =
    // 355 and 100 + 55 = 155.
    EXPECT_EQ(child->anchoredPosition(), Vector2(155, 55));
    child->SetParent(parent, false);
    EXPECT_EQ(child->position(), Vector3(355, 155));
}

} // namespace
