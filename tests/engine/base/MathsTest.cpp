/*
 * Pins down the numeric conventions that the engine's maths relies on: rounding, handedness, the
 * order of rotations, which edges belong to a shape and how curves wrap. Many cases feed in zero
 * vectors, NaN, overflow or parallel directions, where a plain formula would divide by zero or be
 * undefined. Vectors compare with a small tolerance under ==, so tests that need more room use the
 * matcher below and those that need none use ExactlyEquals. Random cases start from fixed seeds
 * and thus repeat.
 */
#include "engine/base/Bounds.h"
#include "engine/base/Color32.h"
#include "engine/base/Curve.h"
#include "engine/base/Error.h"
#include "engine/base/Gradient.h"
#include "engine/base/Matrix4x4.h"
#include "engine/base/Plane.h"
#include "engine/base/Random.h"
#include "engine/base/Rect.h"

#include <gmock/gmock.h>

#include <set>

namespace Engine {
namespace {

// Wider than the tolerance of ==, for results that pass through several roundings. Angles are
// compared as plain numbers, so 0 and 360 do not match.
MATCHER_P(IsNear, expected, "") {
    *result_listener << arg.ToString() << " against " << expected.ToString();
    return Vector3::Distance(arg, expected) < 2e-3f;
}

TEST(Math, RoundsHalvesToEvenAndKeepsIntegerOperationsDefined) {
    EXPECT_EQ(Math::RoundToInt(0.5f), 0);
    EXPECT_EQ(Math::RoundToInt(1.5f), 2);
    EXPECT_EQ(Math::RoundToInt(-2.5f), -2);
    // C++ leaves converting NaN or an out-of-range float to an integer undefined; here NaN gives 0
    // and the others stop at the nearest limit.
    EXPECT_EQ(Math::ToInt(NAN), 0);
    EXPECT_EQ(Math::FloorToInt(1e20f), INT_MAX);
    EXPECT_EQ(Math::ToInt64(-1e30), INT64_MIN);
    EXPECT_EQ(Math::ToUInt(-1), 0u);
    // The true quotient, 2^31, does not fit an int and the plain division is undefined, so it
    // wraps to INT_MIN.
    EXPECT_EQ(Math::Divide(INT_MIN, -1), INT_MIN);
    EXPECT_EQ(Math::Remainder(INT_MIN, -1), 0);
    EXPECT_EQ(Math::Remainder(-7, 3), -1);
    EXPECT_THROW(Math::Divide(1, 0), Error);
    // Only the low five bits of the count are used: -1 becomes 31, and 1 shifted by 31 is INT_MIN.
    EXPECT_EQ(Math::ShiftLeft(1, -1), INT_MIN);
}

TEST(Math, InterpolationsClampAndAnglesTakeTheShorterWay) {
    EXPECT_EQ(Math::Sign(0), 1);
    EXPECT_EQ(Math::Lerp(2, 4, 7), 4);
    // An empty range gives 0 instead of a division by zero.
    EXPECT_EQ(Math::InverseLerp(3, 3, 5), 0);
    EXPECT_EQ(Math::DeltaAngle(350, 10), 20);
    // The short way from 10 to 350 is -20 degrees, so half of it ends at 0, not at 180.
    EXPECT_EQ(Math::LerpAngle(10, 350, 0.5f), 0);
    EXPECT_EQ(Math::Repeat(-1, 3), 2);
    // 4 is 1 past the turning point at 3, so the value has come back to 2.
    EXPECT_EQ(Math::PingPong(4, 3), 2);
}

TEST(Math, SmoothingArrivesWithoutOvershootAtAnyFrameRate) {
    // Velocity is carried from step to step within one run; each run starts at rest and splits the
    // same time into the given number of steps.
    const auto after = [](int steps, float seconds, float maxSpeed) {
        float value = 0, velocity = 0;
        for (int i = 0; i < steps; ++i)
            value = Math::SmoothDamp(value, 10, velocity, 0.3f, maxSpeed, seconds / float(steps));
        return value;
    };
    EXPECT_NEAR(after(3, 0.3f, INFINITY), after(60, 0.3f, INFINITY), 1e-3);
    EXPECT_NEAR(after(60, 3, INFINITY), 10, 1e-3);
    EXPECT_LE(after(60, 1, 2), 2);
    // A step of zero seconds must leave the value alone rather than divide by the time.
    EXPECT_EQ(after(1, 0, INFINITY), 0);

    // At this speed one step would carry the value far past 1, so it must stop on the target and
    // lose its velocity.
    Vector2 velocity(500, 0);
    EXPECT_EQ(Vector2::SmoothDamp({0, 0}, {1, 0}, velocity, 0.3f, INFINITY, 0.1f), Vector2(1, 0));
    EXPECT_EQ(velocity, Vector2::zero());
}

TEST(Vector3, ToleratesRoundingAndDegenerateInput) {
    EXPECT_EQ(Vector3(1, 0, 0), Vector3(1, 5e-6f, 0));
    EXPECT_NE(Vector3(1, 0, 0), Vector3(1, 5e-5f, 0));
    // Too short to give a reliable direction, so the result is exactly zero, not a unit vector
    // made of rounding noise.
    EXPECT_TRUE(Vector3(1e-6f, 0, 0).normalized().ExactlyEquals(Vector3::zero()));
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::up()), 0);
    EXPECT_EQ(Vector3::MoveTowards(Vector3::one(), Vector3::one(), -1), Vector3::one());
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90);
    // The length is blended too, from 1 to 3. Opposite vectors have no single path between them,
    // so only the length is checked.
    EXPECT_NEAR(Vector3::Slerp(Vector3::up(), Vector3::down() * 3, 0.5f).magnitude(), 2, 1e-5);
    // The step is in radians: 30 degrees from forward towards right gives (sin 30, 0, cos 30).
    EXPECT_THAT(Vector3::RotateTowards(Vector3::forward(), Vector3::right(), Math::kPi / 6, 0),
                IsNear(Vector3(0.5f, 0, 0.866f)));
    EXPECT_THROW(Vector3()[3], Error);
}

TEST(Quaternion, FollowsTheWorldsHandedness) {
    EXPECT_EQ(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    EXPECT_EQ(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
    EXPECT_EQ(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
    // The rightmost factor acts first: roll about z, then pitch about x, then yaw about y.
    EXPECT_EQ(Quaternion::Euler(20, 30, 40),
              Quaternion::Euler(0, 30, 0) * Quaternion::Euler(20, 0, 0) * Quaternion::Euler(0, 0, 40));
    EXPECT_THAT(Quaternion::LookRotation({1, -1, 0}).eulerAngles(), IsNear(Vector3(45, 90, 0)));
}

TEST(Quaternion, EulerAnglesReadBackWithinOneTurn) {
    for (const float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) {
        // Quarter turns must read back without any rounding error, hence the exact comparison.
        EXPECT_TRUE(Quaternion::Euler(0, yaw, 0).eulerAngles().ExactlyEquals({0, yaw, 0})) << yaw;
    }
    // Each pair is what is set and what is read. Pitch reads within 90 degrees of level, so a
    // pitch of 180 comes back as yaw and roll. Straight down, yaw and roll turn about one axis and
    // merge into yaw: 50 - 20 = 30; straight up, 50 + 20 = 70. A pitch of 89 is still kept apart.
    const std::pair<Vector3, Vector3> cases[] = {
        {{-10, -90, 725}, {350, 270, 5}}, {{0, 360, 0}, {0, 0, 0}},      {{180, 0, 0}, {0, 180, 180}},
        {{90, 50, 20}, {90, 30, 0}},      {{-90, 50, 20}, {270, 70, 0}}, {{89, 50, 20}, {89, 50, 20}},
        {{35, 200, 0}, {35, 200, 0}},
    };
    for (const auto& [given, read] : cases) EXPECT_THAT(Quaternion::Euler(given).eulerAngles(), IsNear(read));

    RandomSequence random(1);
    for (int i = 0; i < 1000; ++i) {
        const Quaternion rotation = Quaternion::AngleAxis(random.Range(-720, 720), random.OnUnitSphere());
        const Vector3 angles = rotation.eulerAngles();
        // 360 itself is excluded, which a tiny negative angle could round to when a full turn is
        // added.
        for (int axis = 0; axis < 3; ++axis) ASSERT_TRUE(angles[axis] >= 0 && angles[axis] < 360) << angles.ToString();
        // Different angles can describe one rotation, so the rotations are compared, not the
        // angles.
        ASSERT_LT(Quaternion::Angle(rotation, Quaternion::Euler(angles)), 0.01f);
    }
}

TEST(Quaternion, DegenerateInputMakesNoNaN) {
    const Quaternion zero(0, 0, 0, 0);
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    for (const Vector3& pole : {Vector3::up(), Vector3::down(), Vector3::back()}) {
        // With forward along up, no sideways axis follows from the two, so one must be chosen;
        // likewise for the turn between opposite vectors below.
        EXPECT_EQ(Quaternion::LookRotation(pole, pole) * Vector3::forward(), pole);
        EXPECT_EQ(Quaternion::FromToRotation(pole, -pole) * pole, -pole);
    }
    EXPECT_EQ(zero.eulerAngles(), Vector3::zero());
    // A quaternion of zeros acts as no rotation instead of collapsing the vector.
    EXPECT_EQ(zero * Vector3::one(), Vector3::one());
    EXPECT_EQ(Quaternion::Lerp(zero, zero, 0.5f), Quaternion::identity());
    EXPECT_EQ(Quaternion::Slerp(zero, zero, 0.5f), Quaternion::identity());
    EXPECT_EQ(Matrix4x4::Rotate(zero), Matrix4x4::identity());
}

TEST(Quaternion, LerpAndSlerpTakeTheShorterWayAtDifferentSpeeds) {
    const Quaternion from, to = Quaternion::Euler(0, 240, 0);
    // 240 degrees is 120 the other way, and a quarter of that is 30, read as 330.
    EXPECT_NEAR(Quaternion::Slerp(from, to, 0.25f).eulerAngles().y, 330, 1e-3);
    // Lerp blends the components and normalises, which is not even in angle: w = 0.875 and y =
    // -0.2165 make a turn of about 27.8 degrees.
    EXPECT_NEAR(Quaternion::Lerp(from, to, 0.25f).eulerAngles().y, 332.204, 1e-2);
    EXPECT_NEAR(Quaternion::RotateTowards(from, to, 10).eulerAngles().y, 350, 1e-3);
}

TEST(Matrix4x4, ComposesDecomposesAndInverts) {
    const Vector3 position(1, 2, 3), scale(-2, 3, 4), point(5, -1, 2);
    const Quaternion rotation = Quaternion::Euler(10, 20, 30);
    const Matrix4x4 matrix = Matrix4x4::TRS(position, rotation, scale);
    EXPECT_THAT(matrix.MultiplyPoint(point), IsNear(position + rotation * Vector3::Scale(point, scale)));
    EXPECT_EQ(matrix, Matrix4x4::Translate(position) * Matrix4x4::Rotate(rotation) * Matrix4x4::Scale(scale));
    EXPECT_EQ(matrix * matrix.inverse(), Matrix4x4::identity());
    // A mirrored matrix does not tell which axis was flipped. Rotation and scale come back as
    // given because the minus was on x.
    EXPECT_EQ(matrix.rotation(), rotation);
    EXPECT_EQ(matrix.lossyScale(), scale);
    // Storage runs column by column: index 13 is column 3, row 1, the y of the position.
    EXPECT_EQ(matrix.data()[13], 2);
    // A flattened axis cannot be undone, and the inverse is then all zeros rather than infinities.
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).inverse(), Matrix4x4::zero());
    // At 90 degrees the near plane at distance 1 reaches 1 up and, with aspect 2, 2 sideways. This
    // point is its corner, and the view looks along negative z.
    EXPECT_EQ(Matrix4x4::Perspective(90, 2, 1, 10).MultiplyPoint({2, 1, -1}), Vector3(1, 1, -1));
    EXPECT_THROW(matrix.GetRow(4), Error);
}

TEST(Shapes, RectanglesExcludeTheirFarEdgesAndBoundsIncludeTheirFaces) {
    Rect rect(1, 1, 2, 2);
    EXPECT_TRUE(rect.Contains(Vector2(1, 1)));
    EXPECT_FALSE(rect.Contains(Vector2(3, 2)));
    EXPECT_FALSE(rect.Overlaps({3, 1, 1, 1}));
    // Moving the left edge keeps the right one at 3, so the width grows from 2 to 3.
    rect.set_xMin(0);
    EXPECT_EQ(rect, Rect(0, 1, 3, 2));

    const Bounds bounds({0, 0, 0}, {2, 4, 6});
    EXPECT_TRUE(bounds.Contains({1, -2, 3}));
    // The boxes share just the face at x = 1, which counts as touching, unlike the rectangles
    // above.
    EXPECT_TRUE(bounds.Intersects({{2, 0, 0}, {2, 2, 2}}));
    // The near face is at x = 1, so the distance is 3 and its square 9.
    EXPECT_EQ(bounds.SqrDistance({4, 0, 0}), 9);
    EXPECT_EQ(bounds.Transformed(Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0))).size(), Vector3(6, 4, 2));
}

TEST(Shapes, RaysHitWhatLiesAheadOfThem) {
    const Ray down({1, 10, 0}, {0, -5, 0}), up({1, 10, 0}, Vector3::up());
    const Bounds bounds({0, 0, 0}, {2, 2, 2});
    const Plane ground({0, 2, 0}, {0, 2, 1}, {1, 2, 0});
    float distance = 0;
    EXPECT_TRUE(bounds.IntersectRay(down, distance));
    // The direction has length 5, yet the distance is in world units: from y = 10 to the top face
    // at y = 1.
    EXPECT_EQ(distance, 9);
    EXPECT_TRUE(ground.Raycast(down, distance));
    EXPECT_EQ(distance, 8);
    // The order of the three points decides which way the normal faces; this order makes it point
    // up.
    EXPECT_TRUE(ground.GetSide(down.origin));
    EXPECT_FALSE(bounds.IntersectRay(up, distance));
    EXPECT_FALSE(ground.Raycast(up, distance));
    // A ray parallel to the plane has no hit, where the formula would divide by zero.
    EXPECT_FALSE(ground.Raycast({{0, 5, 0}, Vector3::right()}, distance));
}

TEST(Color, ParsesHtml) {
    // Short forms double each digit, so f80 is FF8800. Names work without regard to the capital,
    // and a refused text reads back as white. "#-1-1-1" has the right length but signs are not
    // digits.
    const std::tuple<const char*, bool, const char*> cases[] = {
        {"#f80", true, "FF8800FF"},      {"#f808", true, "FF880088"},   {"#12aBcD", true, "12ABCDFF"},
        {"#12345678", true, "12345678"}, {"Orange", true, "FFA500FF"},  {"#12345", false, "FFFFFFFF"},
        {"#-1-1-1", false, "FFFFFFFF"},  {"ff0000", false, "FFFFFFFF"},
    };
    for (const auto& [text, valid, html] : cases) {
        Color color;
        EXPECT_EQ(Color::TryParseHtml(text, color), valid) << text;
        EXPECT_EQ(color.ToHtmlRGBA(), html) << text;
    }
    // Channels are clamped before conversion, NaN becomes 0, and 127.5 rounds to 128.
    EXPECT_EQ(Color32(Color(2, -1, NAN, 0.5f)), Color32(255, 0, 0, 128));
}

TEST(Curve, EvaluatesHermiteSegmentsAndWraps) {
    EXPECT_EQ(Curve().Evaluate(1), 0);
    // A quarter of the way through, 3u^2 - 2u^3 is 0.1875 - 0.03125.
    EXPECT_FLOAT_EQ(Curve::EaseInOut(0, 0, 2, 1).Evaluate(0.5f), 0.15625f);
    // Keys are put in order of time, and an infinite tangent holds the value until the next key
    // instead of blending.
    EXPECT_EQ(Curve({Keyframe(1, 5), Keyframe(0, 3, 0, INFINITY)}).Evaluate(0.9f), 3);

    Curve line = Curve::Linear(1, 0, 3, 10);
    EXPECT_EQ(line.Evaluate(9), 10);
    EXPECT_EQ(line.Evaluate(NAN), 0);
    line.preWrapMode = CurveWrap::Loop;
    line.postWrapMode = CurveWrap::PingPong;
    // Looping moves 0.5 forward by the length of 2 to 2.5, where the line is at 7.5.
    EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 7.5f);
    // 4.5 is 1.5 past the end and is mirrored back to 1.5, giving 2.5.
    EXPECT_FLOAT_EQ(line.Evaluate(4.5f), 2.5f);
    // A second key at the same time is refused with -1; otherwise the new key's index is returned.
    EXPECT_EQ(line.AddKey(3, 1), -1);
    EXPECT_EQ(line.AddKey(2, 5), 1);
    // The added key must not bend the line: a flat tangent at it would give 3.125 here.
    EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 2.5f);
}

TEST(Gradient, BlendsColourAndAlphaApart) {
    Gradient gradient(Color::red(), Color::blue());
    // An alpha key is its alpha, then its time: 0 at 0.5 and 1 at 1. Before the first key its
    // alpha holds, so at 0.25 alpha is 0 while the colour is already a quarter blue.
    gradient.alphaKeys = {{0, 0.5f}, {1, 1}};
    EXPECT_EQ(gradient.Evaluate(0.25f), Color(0.75f, 0, 0.25f, 0));
    EXPECT_EQ(gradient.Evaluate(2), Color::blue());
    gradient.mode = GradientMode::Fixed;
    // In fixed mode the next key's value applies, with no blend.
    EXPECT_EQ(gradient.Evaluate(0.6f), Color::blue());
}

TEST(Random, IntegerRangesExcludeTheirUpperBound) {
    Random::Seed(7);
    std::set<int> rising, falling;
    for (int i = 0; i < 200; ++i) {
        rising.insert(Random::RangeInt(-1, 2));
        // With the bounds reversed it is still the second one that is left out.
        falling.insert(Random::RangeInt(2, -1));
        // The width of this range does not fit an int, so it must be computed in a wider or
        // unsigned type.
        ASSERT_LT(Random::RangeInt(INT_MIN, INT_MAX), INT_MAX);
        ASSERT_NEAR(Random::Range(2.0f, 3.0f), 2.5f, 0.5f);
    }
    EXPECT_EQ(rising, (std::set{-1, 0, 1}));
    EXPECT_EQ(falling, (std::set{0, 1, 2}));
    // An empty range returns its bound instead of taking a remainder by zero.
    EXPECT_EQ(Random::RangeInt(4, 4), 4);
}

} // namespace
} // namespace Engine
