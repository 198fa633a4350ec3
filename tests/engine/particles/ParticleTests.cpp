/*
 * Steps particle systems by a fixed eighth of a second and compares counts, positions and
 * velocities with values worked out by hand. The fixture sets the step and makes one looping
 * system, which the tests change and then advance with Step or Simulate. The step, rate and speeds
 * are mostly binary fractions, which lets many results be compared exactly. Sampling of emitter
 * shapes is tested apart from the systems, with a random generator of its own.
 */
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Time.h"
#include "tests/support/EngineFixture.h"

#include <array>
#include <bit>

using namespace Engine;

namespace {

/// Eight particles a second, one in each frame, that fly along +z at speed 1 for a second.
class Particles : public Testing::EngineFixture {
protected:
    Particles() { Time::set_steppedDelta(0.125); }

    static Ref<ParticleSystem> MakeSystem() {
        const Ref<ParticleSystem> made = SceneObject::Create("Sparks")->AddComponent<ParticleSystem>();
        made->duration = 2;
        made->emissionRate = 8;
        made->lifetime = {1};
        made->startSpeed = {1};
        made->shape.angle = 0;
        return made;
    }

    Ref<ParticleSystem> system = MakeSystem();
};

// The first particle comes at 0.125 s with age 0, so after four frames it has flown for three:
// 0.375. With a life of eight frames the count levels out at 8, whatever the running time.
TEST_F(Particles, TheRateIsHeldToLifetimeMaximumAndSpeed) {
    Step(4);
    EXPECT_EQ(system->particleCount(), 4);
    EXPECT_EQ(system->particles().front().position, Vector3(0, 0, 0.375f));
    Step(40);
    EXPECT_EQ(system->particleCount(), 8);
    system->maxParticles = 3;
    Step(20);
    EXPECT_EQ(system->particleCount(), 3);

    system->Clear();
    system->simulationSpeed = 0.25f;
    // Eight frames at a quarter of the speed are 0.25 s of the system's time, enough for two
    // particles.
    Step(8);
    EXPECT_EQ(system->particleCount(), 2);
}

TEST_F(Particles, BurstsComeInEveryRoundUntilLoopingEnds) {
    system->emissionRate = 0;
    system->startDelay = 0.25f;
    system->bursts = {{0, 5}, {0.5f, 2}};
    std::string counts;
    // Each digit is a count after another half second. Bursts fall at 0.25 s (5) and 0.75 s (2)
    // and live for a second, giving 5, 7, 2, 0; the next round begins at 2.25 s. Looping is
    // switched off after the fifth reading, inside the second round, which still runs to its end.
    for (int half = 0; half < 12; ++half) {
        Step(4);
        counts += std::to_string(system->particleCount());
        system->looping = half < 4;
    }
    EXPECT_EQ(counts, "572057200000");
    EXPECT_FALSE(system->isPlaying());
    // Playing after the end starts from the beginning, with the delay and the first burst again.
    system->Play();
    Step(4);
    EXPECT_EQ(system->particleCount(), 5);
}

TEST_F(Particles, ControlsReachChildrenAndShowingStartsOver) {
    const Ref<ParticleSystem> child = MakeSystem();
    child->transform()->SetParent(system->transform());
    Step(2);
    system->Pause();
    Step(20);
    // Play goes on from a pause instead of starting over: the child has its two earlier particles
    // and one new one.
    system->Play();
    Step();
    EXPECT_EQ(child->particleCount(), 3);

    // With false, only the parent stops. It keeps its three living particles and emits no more,
    // while the child goes on to four.
    system->Stop(false);
    Step();
    EXPECT_EQ(system->particleCount(), 3);
    EXPECT_EQ(child->particleCount(), 4);
    child->emissionEnabled = false;
    system->Clear();
    Step();
    EXPECT_EQ(system->particleCount() + child->particleCount(), 0);

    system->Play();
    Step(5);
    // Going on after the switch would give six particles; one shows that the system began anew.
    system->sceneObject()->SetActive(false);
    system->sceneObject()->SetActive(true);
    Step();
    EXPECT_EQ(system->particleCount(), 1);
}

TEST_F(Particles, SimulatingToALateTimeShowsTheSteadyStateAndMovesOnFromIt) {
    system->shape.angle = 40;
    // Floats near a million are 0.0625 apart, so this time and the later one are exact. The
    // youngest particle was emitted at the full million and has an age of 0.0625.
    system->Simulate(1'000'000.0625f);
    ASSERT_EQ(system->particleCount(), 8);
    const Particle youngest = system->particles().back();
    Step(3);
    EXPECT_EQ(system->particles().back().age, youngest.age) << "it stays paused";

    system->Simulate(1'000'000.1875f);
    // One more particle has come in 0.125 s, so the one that was last, at index 7, is now at 6. It
    // has to have the same random direction as in the first run.
    EXPECT_EQ(system->particles()[6].position, youngest.position + youngest.velocity * 0.125f);
    system->Simulate(0.3f);
    // The last argument keeps the state instead of restarting: 0.3 + 0.25 = 0.55 s holds four
    // emissions, where 0.25 s alone would hold two.
    system->Simulate(0.25f, true, false);
    EXPECT_EQ(system->particleCount(), 4);
}

TEST_F(Particles, WorldSpaceParticlesStayBehindAndGravityIgnoresTheEmittersTurn) {
    system->gravity = {0, -8, 0};
    system->transform()->set_eulerAngles({0, 90, 70});
    for (const bool worldSpace : {false, true}) {
        system->Clear();
        system->worldSpace = worldSpace;
        system->transform()->set_position({});
        Step();
        system->transform()->set_position({0, 0, 9});
        Step(4);
        // The first particle has moved for 0.5 s: 0.5 along +x, where the turn of 90 degrees
        // points it, and 8 * 0.25 / 2 = 1 down. In local space its position is relative to the
        // emitter and so follows it to z = 9.
        const Vector3 position = system->particles().front().position;
        EXPECT_EQ(worldSpace ? position : system->transform()->TransformPoint(position),
                  Vector3(0.5f, -1, worldSpace ? 0 : 9));
    }
}

TEST_F(Particles, GravityThatComesAndGoesBendsThePathFromWhereItIs) {
    Step(4);
    system->gravity = {0, -8, 0};
    Step();
    // One frame of gravity gives a fall of 8 * 0.125² / 2 = 0.0625 and a speed of 1 down. That
    // speed stays when gravity ends, adding 0.125 in the next frame.
    EXPECT_EQ(system->particles().front().position, Vector3(0, -0.0625f, 0.5f));
    system->gravity = {};
    Step();
    EXPECT_EQ(system->particles().front().position, Vector3(0, -0.1875f, 0.625f));
    EXPECT_EQ(system->particles().front().velocity, Vector3(0, -1, 1));
}

TEST_F(Particles, ParticlesReadOnlyNowAndThenMatchThoseReadInEveryFrame) {
    // The two systems differ only in how often they are read; their random draws do not reach the particles.
    system->sceneObject()->SetActive(false);
    const Ref<ParticleSystem> watched = MakeSystem(), unwatched = MakeSystem();
    // The limit also keeps each count to one digit, so that the index of a character in the text
    // is the frame's number.
    for (const Ref<ParticleSystem>& each : {watched, unwatched}) each->maxParticles = 6;
    std::string counts, lateCounts;
    for (int frame = 0; frame < 60; ++frame) {
        for (const Ref<ParticleSystem>& each : {watched, unwatched}) each->gravity = {0, frame % 20 < 7 ? -8.f : 0, 0};
        Step();
        counts += std::to_string(watched->particleCount());
        if (frame % 23 == 22) lateCounts += std::to_string(unwatched->particleCount());
    }
    EXPECT_EQ(lateCounts, counts.substr(22, 1) + counts.substr(45, 1));
    ASSERT_EQ(unwatched->particleCount(), watched->particleCount());
    for (size_t index = 0; index < watched->particles().size(); ++index) {
        const Particle a = watched->particles()[index], b = unwatched->particles()[index];
        using Bits = std::array<uint32_t, 3>;
        // Comparing bits asks for the very same floats, so catching up over many frames must do
        // the same arithmetic as going frame by frame.
        EXPECT_EQ(std::bit_cast<Bits>(a.position), std::bit_cast<Bits>(b.position)) << index;
        EXPECT_EQ(std::bit_cast<Bits>(a.velocity), std::bit_cast<Bits>(b.velocity)) << index;
        EXPECT_EQ(a.age, b.age) << index;
    }
}

TEST_F(Particles, AbsurdSettingsStayBounded) {
    system->duration = 0;
    system->emissionRate = 1e30f;
    system->bursts = {{0, INT_MAX}};
    system->lifetime = {0};
    // The call has to come back despite the huge rate and time, and no particle may outlast a
    // lifetime of zero.
    system->Simulate(1e30f);
    system->Simulate(NAN);
    EXPECT_EQ(system->particleCount(), 0);
}

TEST(EmitterShape, SamplesFillTheShapeAndStayInside) {
    using Kind = EmitterShape::Kind;
    std::minstd_rand random;
    for (const auto& [kind, extents] : {std::pair{Kind::Cone, Vector3(2, 2, 0)},
                                        {Kind::Sphere, {2, 2, 2}},
                                        {Kind::Box, {1, 2, 3}},
                                        {Kind::Circle, {2, 2, 0}}}) {
        Vector3 reach;
        for (int i = 0; i < 2000; ++i) {
            const EmitterSample sample = SampleShape({kind, 2, 30, {2, 4, 6}}, random);
            // Keeps the largest distance from the centre on each axis. It must come within 0.2 of
            // the extents, which for the box are half of its size of 2, 4 and 6.
            reach = Vector3::Max(reach, Vector3::Max(sample.position, -sample.position));
            ASSERT_NEAR(sample.direction.magnitude(), 1, 1e-4f);
            ASSERT_TRUE(kind != Kind::Cone || Vector3::Angle(sample.direction, Vector3::forward()) < 30.01f);
        }
        EXPECT_LT(Vector3::Distance(reach, extents), 0.2f);
    }
}

} // namespace
