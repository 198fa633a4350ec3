/*
 * Moves a character through small scenes of boxes and sheets and checks where it ends, which sides
 * it touched and which triggers it set off. Controller supplies a floor and a walker, and Triggers
 * adds a gate with a listener on each side. Move acts at once, but triggers report only when time
 * is stepped, so those tests settle after each change before they look at what was heard. A last
 * test goes through the same calls from Lua.
 */
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/LuaFixture.h"

#include <random>
#include <set>

namespace Engine {
namespace {

using testing::ElementsAre;

class Controller : public Testing::EngineFixture {
protected:
    // With the centre at 1.08 the walker's position is at its feet, so standing on the floor means
    // y = 0.
    Controller() { walker->set_center({0, 1.08f, 0}); }

    Vector3 position() const { return walker->transform()->position(); }
    void PutAt(Vector3 position) { walker->transform()->set_position(position); }

    /// Goes in equal steps while pressing down on the ground.
    CollisionFlags Walk(Vector3 way, int steps = 100) {
        // The way is divided among the steps, but the push of 0.2 down is in each of them, so the
        // last move touches the ground too and its flags say so.
        for (int i = 0; i < steps; ++i) walker->Move(way / float(steps) + Vector3(0, -0.2f, 0));
        return walker->collisionFlags();
    }

    const Ref<Collider> floor = MakeBox({0, -0.5f, 0}, {500, 1, 500});
    const Ref<CharacterController> walker = Make<CharacterController>({});
};

TEST_F(Controller, SlidesAlongAWallAndStopsInACorner) {
    const Ref<Collider> wall = MakeSheet({2, 0, 0}, {0, 0, 90});
    std::set<Collider*> met;
    walker->onHit = [&](const ControllerColliderHit& hit) { met.insert(hit.collider.get()); };
    // One long move and a hundred short ones have to end in the same place: 0.58 from the wall at
    // x = 2, with the whole way along z still covered.
    for (int steps : {1, 100}) {
        PutAt({});
        const CollisionFlags flags = Walk({4, 0, 4}, steps);
        EXPECT_THAT(position(), IsAt(1.42f, 0, 4, 0.01f)) << steps;
        EXPECT_TRUE(HasFlag(flags, CollisionFlags::Sides) && walker->isGrounded());
    }
    EXPECT_EQ(met, (std::set{wall.get(), floor.get()}));

    // A thin wall turned by 30 degrees meets the first near z = -3.5, and the walker is driven
    // into the narrowing corner. Pushing on must not make it creep or tremble through.
    MakeBox({0, 1, 0}, {0.01f, 4, 20}, {0, -30, 0});
    PutAt({1.2f, 0, 4});
    Walk({0, 0, -20});
    const Vector3 wedged = position();
    Walk({0, 0, -20}, 7);
    EXPECT_THAT(position(), IsNear(wedged, 5e-3f));
    EXPECT_NEAR(wedged.x, 1.42f, 0.01f);
    // Walking back out has to free it from both walls.
    EXPECT_FALSE(HasFlag(Walk({0, 0, 1}), CollisionFlags::Sides));
}

TEST_F(Controller, ClimbsGentleSlopesAndStopsAtSteepOnes) {
    const struct {
        // A step offset must not help the walker up a steep slope in many small lifts, hence the
        // case of 50 degrees in 2000 steps.
        float degrees, stepOffset;
        int steps;
        bool climbs;
    } cases[] = {{30, 0.3f, 100, true},  {45, 0.3f, 100, true},   {40, 0, 100, true},   {40, 0.3f, 1, true},
                 {50, 0.3f, 100, false}, {50, 0.3f, 2000, false}, {60, 0.3f, 1, false}, {60, 0, 100, false}};
    for (const auto& [degrees, stepOffset, steps, climbs] : cases) {
        SCOPED_TRACE(fmt::format("{} degrees, step offset {}, {} steps", degrees, stepOffset, steps));
        // The sheet is tilted about z = 2, where it comes up through the floor. Climbing must not
        // shorten the way ahead, so z still reaches 4, while a steep sheet holds the walker before
        // 2.
        const Ref<Collider> slope = MakeSheet({0, 0, 2}, {-degrees, 0, 0});
        walker->stepOffset = stepOffset;
        PutAt({});
        EXPECT_EQ(HasFlag(Walk({0, 0, 4}, steps), CollisionFlags::Sides), !climbs);
        if (climbs) {
            EXPECT_NEAR(position().z, 4, 0.02f);
            EXPECT_GT(position().y, 1);
        } else {
            EXPECT_LT(position().z, 2);
            EXPECT_NEAR(position().y, 0, 0.01f);
        }
        // Each slope has to go before the next one is placed on the same spot.
        slope->DestroyImmediate();
    }
}

TEST_F(Controller, TakesStepsUpToItsOffset) {
    for (const float height : {0.1f, 0.29f, 0.35f, 0.5f, 1.0f}) {
        // The box stands on the floor with its front at z = 2. A walker that cannot step up stops
        // about 0.58 before it, and the number of moves must not matter.
        const Ref<Collider> step = MakeBox({0, height / 2, 7}, {10, height, 10});
        for (const int steps : {1, 40, 1000}) {
            PutAt({});
            Walk({0, 0, 4}, steps);
            if (height < walker->stepOffset)
                EXPECT_THAT(position(), IsAt(0, height, 4, 0.02f)) << height << " " << steps;
            else
                EXPECT_THAT(position(), IsAt(0, 0, 1.45f, 0.05f)) << height << " " << steps;
        }
        step->DestroyImmediate();
    }
}

TEST_F(Controller, PassesUnderALowLintelAndIsStoppedByACeiling) {
    // The lintel's lower face is at 2.2 and the walker needs 2.16, so it fits with 0.04 to spare,
    // which is all that it can rise afterwards.
    MakeBox({0, 2.7f, 3}, {4, 1, 2});
    Walk({0, 0, 3});
    EXPECT_THAT(position(), IsAt(0, 0, 3));
    EXPECT_EQ(walker->Move({0, 5, 0}), CollisionFlags::Above);
    EXPECT_NEAR(position().y, 0.04f, 2e-3f);
}

TEST_F(Controller, HasNoGravityAndPassesWhatCannotBlockIt) {
    // Three boxes that must not block: a trigger, one on an ignored layer, and one that belongs to
    // the walker itself.
    MakeBox({0, 5, 2}, {9, 9, 1})->isTrigger = true;
    MakeBox({0, 5, 4}, {9, 9, 1})->sceneObject()->set_layer(9);
    MakeBox({0, 5, 0}, {1, 1, 1})->transform()->SetParent(walker->transform());
    Physics::IgnoreLayerCollision(9, 0);
    // A layer number outside the range must do no harm to the setting made before.
    Physics::IgnoreLayerCollision(-1, 0);
    PutAt({0, 3, 0});
    EXPECT_EQ(walker->Move({0, 0, 8}), CollisionFlags::None);
    EXPECT_THAT(position(), IsAt(0, 3, 8));

    // The layers are given in the other order here, since the pair counts both ways. The box ends
    // at 4.5, so the walker coming back from 8 stops at 4.5 + 0.58 = 5.08.
    Physics::IgnoreLayerCollision(0, 9, false);
    EXPECT_EQ(walker->Move({0, 0, -8}), CollisionFlags::Sides);
    walker->set_enabled(false);
    // A disabled walker stays where it is, though a move that is not a number is still an error.
    walker->Move({0, 0, 1});
    EXPECT_THAT(position(), IsAt(0, 3, 5.08f));
    EXPECT_THROW(walker->Move({NAN, 0, 0}), Error);
}

TEST_F(Controller, LeavesWhatItWasPutInto) {
    MakeSheet({20, 5, 0});
    for (const Vector3& ground : {Vector3(), Vector3(20, 5, 0)}) {
        // Sunk by 0.9, the walker's centre is still 0.18 above the surface, so the way out is up.
        // The sheet has no thickness, which makes it the harder case.
        PutAt(ground + Vector3(0, -0.9f, 0));
        Walk({1, 0, 0}, 2);
        EXPECT_THAT(position(), IsNear(ground + Vector3(1, 0, 0), 5e-3f));
    }
}

TEST_F(Controller, NeverGetsIntoOrThroughAnything) {
    // The fixed seed repeats the same moves in each run, so the index in a failure message leads
    // back to the move that caused it.
    std::mt19937 random(7);
    const auto between = [&](float least, float most) { return std::uniform_real_distribution(least, most)(random); };
    // Four sheets face inward and close a yard of 10 by 10, with eight tilted boxes in a ring
    // inside it.
    for (float yaw : {0, 90, 180, 270}) MakeSheet(Quaternion::Euler(0, yaw, 0) * Vector3(5, 4, 0), {0, yaw, 90});
    for (int i = 0; i < 8; ++i) {
        MakeBox(Quaternion::Euler(0, i * 45.0f, 0) * Vector3(3.5f, 0, 0), {between(0.1f, 2), between(0.1f, 3), 1},
                {between(0, 90), between(0, 90), 0});
    }
    for (int i = 0; i < 3000; ++i) {
        walker->Move({between(-2, 2), between(-1, 0.2f), between(-2, 2)});
        const Vector3 at = position();
        // The walls are at 5, so 5 - 0.58 = 4.42 is the farthest place allowed, with 0.01 to
        // spare.
        ASSERT_LT(std::max(std::abs(at.x), std::abs(at.z)), 4.43f) << i;
        // Sweeps a sphere slightly thinner than the walker along its height. The single hit is the
        // walker's own collider; a second one would mean that it is inside something.
        ASSERT_EQ(Physics::SphereCastAll(Ray(at + Vector3(0, 0.58f, 0), Vector3::up()), 0.55f, 1).size(), 1u) << i;
    }
}

TEST_F(Controller, MayBeDestroyedByItsOwnHitListener) {
    MakeBox({0, 1, 1.5f}, {9, 2, 1});
    int hits = 0;
    // The walker is destroyed in the middle of its own Move, which must still return its flags and
    // must not call the listener again.
    walker->onHit = [&](const ControllerColliderHit& hit) {
        ++hits, hit.controller->sceneObject()->DestroyImmediate();
    };
    EXPECT_TRUE(HasFlag(walker->Move({0, -1, 3}), CollisionFlags::Sides));
    EXPECT_EQ(hits, 1);
}

// Writes down the triggers' calls in order, "+" for entering and "-" for leaving, followed by the
// other collider's name.
class Doorman : public Behaviour, public TriggerListener {
public:
    std::vector<std::string> heard;

    void OnTriggerEnter(const Ref<Collider>& other) override { heard.push_back("+" + other->name()); }
    void OnTriggerExit(const Ref<Collider>& other) override { heard.push_back("-" + other->name()); }
};

class Triggers : public Controller {
protected:
    Triggers() {
        gate->isTrigger = true;
        gate->set_name("gate");
        walker->set_name("walker");
    }

    // Long enough for the fixed step to come round and report what has changed.
    void Settle() { StepSeconds(0.1f); }

    const Ref<Collider> gate = MakeBox({0, 0, 5}, {2, 2, 2});
    const Ref<Doorman> atGate = gate->AddComponent<Doorman>(), onWalker = walker->AddComponent<Doorman>();
};

TEST_F(Triggers, TellBothSidesOnceAtTheFixedStep) {
    walker->Move({0, 0, 5});
    EXPECT_THAT(atGate->heard, ElementsAre());
    // Staying inside for a second round must not report the entry again.
    Settle();
    Settle();
    PutAt({});
    Settle();
    EXPECT_THAT(atGate->heard, ElementsAre("+walker", "-walker"));
    EXPECT_THAT(onWalker->heard, ElementsAre("+gate", "-gate"));
}

TEST_F(Triggers, NeedAMoverOnALayerThatTheyMeet) {
    const Ref<Collider> ball = Make<SphereCollider>({0, 0, 5});
    ball->set_name("ball");
    walker->sceneObject()->set_layer(9);
    // The walker's layer now ignores the gate's, and the ball has no body to move it, so neither
    // may set the gate off.
    Physics::IgnoreLayerCollision(9, 0);
    PutAt({0, 0, 5});
    Settle();
    EXPECT_THAT(atGate->heard, ElementsAre());

    const Ref<RigidBody> body = Make<RigidBody>({});
    // Under a body the ball counts as a mover, and the gate reports it although it has not moved
    // from its place.
    ball->transform()->SetParent(body->transform());
    Settle();
    EXPECT_EQ(ball->attachedRigidBody(), body);
    EXPECT_THAT(atGate->heard, ElementsAre("+ball"));
}

TEST_F(Triggers, ThatAreSwitchedOffOrDestroyedReportNoExit) {
    // The gate switches itself off during the report, yet both listeners still hear of the entry.
    // No exit follows, here or when the walker is destroyed below.
    gate->onTriggerEnter = [&](const Ref<Collider>&) { gate->set_enabled(false); };
    PutAt({0, 0, 5});
    Settle();
    gate->onTriggerEnter = [](const Ref<Collider>& other) { other->sceneObject()->Destroy(); };
    gate->set_enabled(true);
    Settle();
    EXPECT_THAT(atGate->heard, ElementsAre("+walker", "+walker"));
    EXPECT_THAT(onWalker->heard, ElementsAre("+gate", "+gate"));
}

TEST_F(Triggers, FollowTheirSwitchEitherWayWhileAMoverStaysInThem) {
    PutAt({0, 0, 5});
    Settle();
    gate->isTrigger = false;
    Settle();
    EXPECT_FALSE(gate->storedIsTrigger());
    // The stored property has to act on the contacts just as isTrigger does.
    gate->set_storedIsTrigger(true);
    Settle();
    EXPECT_THAT(atGate->heard, ElementsAre("+walker", "-walker", "+walker"));

    // A copy is a trigger too, and sets off the walker that stands in it.
    const Ref<SceneObject> copy = gate->sceneObject()->Instantiate();
    copy->set_name("copy");
    gate->isTrigger = false;
    Settle();
    EXPECT_THAT(onWalker->heard, ElementsAre("+gate", "-gate", "+gate", "-gate", "+copy"));
}

using CollisionFromLua = Testing::LuaFixture;

TEST_F(CollisionFromLua, CopiesKeepTheirShapeAndScriptsCastWalkAndListen) {
    // The original is switched off once copied, so the hits prove that the copy has its own size,
    // layer and place: x = 200 is only covered by a box 500 wide whose top is at 10. The walker's
    // move ends on that floor inside the gate, and the script then yields until the entry is
    // reported.
    PlayLua(R"(
        local Engine = Host.Engine
        local Vector3 = Engine.Vector3
        local original = Engine.SceneObject("Floor")
        original.layer = Engine.Layers.Find("Floor")
        original.transform.position = Vector3(0, 9.5, 0)
        original:AddComponent(Engine.BoxCollider).size = Vector3(500, 1, 500)
        local floor = original:Instantiate()
        original:SetActive(false)

        local found, hit = Engine.Physics.Raycast(Vector3(200, 1000, 0), Vector3.down, 2000, Engine.Layers.Mask({"Floor"}))
        assert(found and hit.point.y == 10 and hit.transform == floor.transform)
        found, hit = Engine.Physics.Raycast(Engine.Ray(Vector3(0, 20, 0), Vector3.up))
        assert(not found and hit.collider == nil)
        assert(#Engine.Physics.SphereCastAll(Engine.Ray(Vector3(0, 20, 0), Vector3.down), 1) == 1)

        local walker = Engine.SceneObject("Walker"):AddComponent(Engine.CharacterController)
        walker.transform.position = Vector3(0, 15, 0)
        local gate = Engine.SceneObject("Gate"):AddComponent(Engine.SphereCollider)
        gate.isTrigger, gate.center = true, Vector3(3, 11, 0)
        local touched, entered
        walker.onHit:Add(function(contact) touched = contact.sceneObject end)
        gate.onTriggerEnter:Add(function(other) entered = other end)
        assert(walker:Move(Vector3(3, -9, 0)) == Engine.CollisionFlags.Below and touched == floor)
        repeat coroutine.yield() until entered
        assert(entered == walker)
    )");
}

} // namespace
} // namespace Engine
