#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "Runtime/Core/Math/UlpsComparison.h"
#include "Runtime/ParticleSystem/Buffer/ParticleBuffer.h"
#include "Runtime/ParticleSystem/Modules/ShapeModule.h"
#include "Runtime/ParticleSystem/tests/ParticleSystemTestSupport.h"

using namespace particletests;

namespace
{
constexpr size_t kSamples = 10000;
constexpr float kPi = 3.14159265f;

// count particles at the origin moving along +z at speed.
void Fill(ParticleBuffer& particles, size_t count, float speed = 1)
{
    AddParticles(particles, count, 1);
    for (size_t i = 0; i < count; ++i)
        particles.velocity.z[i] = speed;
}

struct Sample
{
    Vector3f position, velocity;
};

std::vector<Sample> Place(ShapeModule& shape, size_t count = kSamples, uint32_t seed = 5)
{
    ParticleBuffer particles;
    Fill(particles, count);
    shape.Reseed(seed);
    shape.PlaceParticles(particles, Matrix4x4f::identity, Vector3f(1, 1, 1), 0, true);
    std::vector<Sample> out;
    for (size_t i = 0; i < count; ++i)
        out.push_back({Vector3f(particles.position.x[i], particles.position.y[i], particles.position.z[i]),
                       Vector3f(particles.velocity.x[i], particles.velocity.y[i], particles.velocity.z[i])});
    return out;
}

float Fraction(const std::vector<Sample>& samples, const std::function<bool(const Sample&)>& test)
{
    size_t hits = 0;
    for (const Sample& s : samples)
        hits += test(s) ? 1 : 0;
    return float(hits) / float(samples.size());
}

// The n-th raw output of every lane of a generator advanced by steps draws.
bool SameState(Random4 a, Random4 b)
{
    uint32_t x[4], y[4];
    a.Get(x);
    b.Get(y);
    return std::memcmp(x, y, sizeof(x)) == 0;
}

ShapeMath::Lanes Lanes4(const float (&v)[4])
{
    return _mm_loadu_ps(v);
}
} // namespace

TEST(ShapeMath, FourLaneEstimatesAgreeWithExactReferences)
{
    using namespace ShapeMath;
    for (float x = 1e-3f; x < 1e4f; x *= 1.37f)
    {
        const float in[4] = {x, x * 1.1f, x * 1.2f, x * 1.3f};
        alignas(16) float root[4], reciprocal[4];
        _mm_store_ps(root, Sqrt(Lanes4(in)));
        _mm_store_ps(reciprocal, Reciprocal(Lanes4(in)));
        for (int lane = 0; lane < 4; ++lane)
        {
            EXPECT_TRUE(CompareApproximatelyUlps(root[lane], std::sqrt(in[lane]), 2)) << in[lane];
            EXPECT_TRUE(CompareApproximatelyUlps(reciprocal[lane], 1.0f / in[lane], 2)) << in[lane];
        }
    }
    alignas(16) float zero[4];
    _mm_store_ps(zero, Sqrt(_mm_setzero_ps()));
    EXPECT_EQ(zero[0], 0.0f);

    float worstSine = 0, worstRoot = 0, worstAtan = 0;
    for (float t = -7; t < 7; t += 0.01f)
    {
        const float in[4] = {t, t + 0.0025f, t + 0.005f, t + 0.0075f};
        alignas(16) float c[4], s[4], atan[4], cube[4];
        Lanes cl, sl;
        CosSin(Lanes4(in), cl, sl);
        _mm_store_ps(c, cl);
        _mm_store_ps(s, sl);
        const float q[4] = {std::fabs(in[0]) * 3, std::fabs(in[1]), std::fabs(in[2]) * 0.1f, std::fabs(in[3]) * 9};
        _mm_store_ps(atan, Atan(Lanes4(q)));
        const float u[4] = {std::fabs(in[0]) / 7 + 1e-6f, std::fabs(in[1]) / 7 + 1e-6f, 0.005f, 1};
        _mm_store_ps(cube, CubeRoot(Lanes4(u)));
        for (int lane = 0; lane < 4; ++lane)
        {
            worstSine =
                std::max({worstSine, std::fabs(c[lane] - std::cos(in[lane])), std::fabs(s[lane] - std::sin(in[lane]))});
            worstAtan = std::max(worstAtan, std::fabs(atan[lane] - std::atan(q[lane])));
            worstRoot = std::max(worstRoot, std::fabs(cube[lane] - std::cbrt(u[lane])) / std::cbrt(u[lane]));
        }
    }
    EXPECT_LT(worstSine, 2e-5f);
    EXPECT_LT(worstAtan, 2e-5f);
    // The quadratic in the fraction bounds the cube root to about half a percent.
    EXPECT_LT(worstRoot, 6e-3f);

    // The quadrants come from the sign bits, −0 included; a zero x is a quarter turn.
    const float y[4] = {1, -0.0f, 0.0f, -1};
    const float x[4] = {-1, -1, 1, 0};
    alignas(16) float angle[4];
    _mm_store_ps(angle, Atan2(Lanes4(y), Lanes4(x)));
    EXPECT_NEAR(angle[0], 3 * kPi / 4, 1e-5f);
    EXPECT_NEAR(angle[1], -kPi, 1e-5f);
    EXPECT_EQ(angle[2], 0.0f);
    EXPECT_NEAR(angle[3], -kPi / 2, 1e-5f);
}

namespace
{
// Each shape, and what holds for every particle it places.
struct ShapeCase
{
    const char* name;
    std::function<void(ShapeModule&)> set;
    std::function<bool(const Sample&)> always;
};

bool IsNear(float a, float b, float tolerance)
{
    return std::fabs(a - b) <= tolerance;
}

bool IsUnit(const Vector3f& v)
{
    return IsNear(Magnitude(v), 1, 1e-4f);
}

const ShapeCase kShapeCases[] = {
    {"sphere surface of radius 2 moving outward",
     [](ShapeModule& s)
     {
         s.type = kSphereSurface;
         s.radius = 2;
     },
     [](const Sample& s)
     {
         return IsNear(Magnitude(s.position), 2, 2e-4f) && IsUnit(s.velocity) &&
                Magnitude(s.velocity - s.position * 0.5f) < 2e-4f;
     }},
    {"sphere volume between its inner limit and the radius",
     [](ShapeModule& s)
     {
         s.type = kSphereVolume;
         s.radius = 3;
     },
     [](const Sample& s)
     {
         const float r = Magnitude(s.position);
         return r >= 3 * 0.17f && r <= 3 * 1.0001f && IsUnit(s.velocity);
     }},
    {"hemisphere volume above z = 0", [](ShapeModule& s) { s.type = kHemisphereVolume; },
     [](const Sample& s) { return s.position.z >= 0 && Magnitude(s.position) <= 1.0001f; }},
    {"hemisphere surface above z = 0", [](ShapeModule& s) { s.type = kHemisphereSurface; },
     [](const Sample& s) { return s.position.z >= 0 && IsNear(Magnitude(s.position), 1, 1e-4f); }},
    {"cone of angle 0 straight along z",
     [](ShapeModule& s)
     {
         s.type = kConeBase;
         s.angle = 0;
     },
     [](const Sample& s)
     {
         return s.position.z == 0 && Magnitude(Vector3f(s.position.x, s.position.y, 0)) <= 1.0001f &&
                Magnitude(s.velocity - Vector3f(0, 0, 1)) < 1e-5f;
     }},
    {"cone rim of angle 45 on the rim, turned outward",
     [](ShapeModule& s)
     {
         s.type = kConeBaseRim;
         s.angle = 45;
         s.radius = 2;
     },
     [](const Sample& s)
     {
         const Vector3f outward = Normalize(Vector3f(s.position.x, s.position.y, 0));
         return IsNear(Magnitude(s.position), 2, 1e-4f) && IsNear(s.velocity.z, std::sqrt(0.5f), 1e-4f) &&
                IsNear(Dot(s.velocity, outward), std::sqrt(0.5f), 1e-4f);
     }},
    {"cone volume inside the cone up to its length",
     [](ShapeModule& s)
     {
         s.type = kConeVolume;
         s.angle = 30;
         s.length = 4;
     },
     [](const Sample& s)
     {
         // The cone widens by tan 30° per unit of height above its base of radius 1.
         const float reach = 1 + s.position.z * std::tan(30 * kPi / 180);
         return s.position.z >= 0 && s.position.z <= 4 + 1e-3f &&
                Magnitude(Vector3f(s.position.x, s.position.y, 0)) <= reach + 1e-4f && IsUnit(s.velocity);
     }},
    {"cone surface on the slanted side",
     [](ShapeModule& s)
     {
         s.type = kConeSurface;
         s.angle = 30;
         s.length = 4;
     },
     [](const Sample& s)
     {
         const float reach = 1 + s.position.z * std::tan(30 * kPi / 180);
         return IsNear(Magnitude(Vector3f(s.position.x, s.position.y, 0)), reach, 1e-3f);
     }},
    {"box volume inside the box moving along z",
     [](ShapeModule& s)
     {
         s.type = kBoxVolume;
         s.boxX = 2;
         s.boxY = 4;
         s.boxZ = 6;
     },
     [](const Sample& s)
     {
         return std::fabs(s.position.x) <= 1 && std::fabs(s.position.y) <= 2 && std::fabs(s.position.z) <= 3 &&
                Magnitude(s.velocity - Vector3f(0, 0, 1)) < 1e-6f;
     }},
    {"box surface never strictly inside",
     [](ShapeModule& s)
     {
         s.type = kBoxSurface;
         s.boxX = 2;
         s.boxY = 4;
         s.boxZ = 6;
     },
     [](const Sample& s)
     { return std::fabs(s.position.x) == 1 || std::fabs(s.position.y) == 2 || std::fabs(s.position.z) == 3; }},
    {"box edges never strictly inside a face",
     [](ShapeModule& s)
     {
         s.type = kBoxEdges;
         s.boxX = 2;
         s.boxY = 4;
         s.boxZ = 6;
     },
     [](const Sample& s)
     {
         const int onFaces =
             int(std::fabs(s.position.x) == 1) + int(std::fabs(s.position.y) == 2) + int(std::fabs(s.position.z) == 3);
         return onFaces >= 2;
     }},
    {"circle area of 90 degrees in the first quadrant",
     [](ShapeModule& s)
     {
         s.type = kCircleArea;
         s.arc = 90;
         s.radius = 2;
     },
     [](const Sample& s)
     {
         const float degrees = std::atan2(s.position.y, s.position.x) * 180 / kPi;
         return s.position.z == 0 && degrees >= -0.01f && degrees <= 90.01f && Magnitude(s.position) <= 2.0001f &&
                Magnitude(s.position) >= 0.0049f;
     }},
    {"circle rim on the radius",
     [](ShapeModule& s)
     {
         s.type = kCircleRim;
         s.radius = 2;
     },
     [](const Sample& s) { return IsNear(Magnitude(s.position), 2, 2e-4f) && s.position.z == 0; }},
    {"line segment along x moving along y", [](ShapeModule& s) { s.type = kLineSegment; },
     [](const Sample& s)
     {
         return std::fabs(s.position.x) <= 1 && s.position.y == 0 && s.position.z == 0 &&
                Magnitude(s.velocity - Vector3f(0, 1, 0)) < 1e-6f;
     }},
};
} // namespace

TEST(ShapeSampling, AnalyticShapesPlaceParticlesWhereTheirGeometrySays)
{
    for (const ShapeCase& c : kShapeCases)
    {
        ShapeModule shape;
        c.set(shape);
        const std::vector<Sample> samples = Place(shape);
        EXPECT_EQ(Fraction(samples, c.always), 1.0f) << c.name;
    }
}

TEST(ShapeSampling, SpreadsFollowTheShapesDistributions)
{
    // The volume factor is the cube root of a uniform share between 0.005 and 1 of the ball's volume.
    ShapeModule sphere;
    sphere.type = kSphereVolume;
    EXPECT_NEAR(Fraction(Place(sphere), [](const Sample& s) { return Magnitude(s.position) < 0.5f; }),
                (0.125f - 0.005f) / 0.995f, 0.01f);
    // A cone's base disc is covered evenly by area.
    ShapeModule cone;
    cone.type = kConeBase;
    EXPECT_NEAR(Fraction(Place(cone), [](const Sample& s) { return Magnitude(s.position) < 0.5f; }),
                (0.25f - 0.005f) / 0.995f, 0.01f);
    // A circle's distance from the centre is spread evenly from 0.005 to the radius.
    ShapeModule circle;
    circle.type = kCircleArea;
    EXPECT_NEAR(Fraction(Place(circle), [](const Sample& s) { return Magnitude(s.position) < 0.5f; }),
                (0.5f - 0.005f) / 0.995f, 0.015f);
    // Each axis of the box surface is picked a third of the time, whatever the face areas.
    ShapeModule box;
    box.type = kBoxSurface;
    box.boxX = 10;
    EXPECT_NEAR(Fraction(Place(box), [](const Sample& s) { return std::fabs(s.position.x) == 5; }), 1.0f / 3, 0.015f);
    // Angle 90: a particle at the rim leaves in the xy plane.
    ShapeModule flat;
    flat.type = kConeBase;
    flat.angle = 90;
    const std::vector<Sample> samples = Place(flat);
    EXPECT_EQ(Fraction(samples, [](const Sample& s)
                       { return Magnitude(s.position) < 0.999f || std::fabs(s.velocity.z) < 1e-3f; }),
              1.0f);
    EXPECT_GT(Fraction(samples, [](const Sample& s) { return Magnitude(s.position) >= 0.999f; }), 0.0f);
}

TEST(ShapeSampling, EachBatchDrawsWhatItsShapeNeeds)
{
    struct Case
    {
        EmitterShapeType type;
        float randomAmount;
        int draws;
    };
    // Cones blend their own base point and pass nothing to the random blend; the rest draw two for it.
    const Case cases[] = {{kConeBase, 1, 4},      {kConeBase, 0, 2},     {kConeBaseRim, 1, 3},   {kConeVolume, 1, 5},
                          {kConeVolume, 0, 3},    {kSphereVolume, 0, 3}, {kSphereSurface, 0, 2}, {kBoxVolume, 0, 3},
                          {kBoxSurface, 0.5f, 6}, {kBoxEdges, 0, 4},     {kCircleArea, 0, 2},    {kCircleRim, 0, 1},
                          {kLineSegment, 0.5f, 3}};
    for (const Case& c : cases)
    {
        ShapeModule shape;
        shape.type = c.type;
        shape.randomDirectionAmount = c.randomAmount;
        Place(shape, 4, 9);
        Random4 expected;
        expected.Seed(9);
        uint32_t skip[4];
        for (int i = 0; i < c.draws; ++i)
            expected.Get(skip);
        EXPECT_TRUE(SameState(shape.random, expected)) << c.type << " " << c.randomAmount;
    }

    // One seed, the same particles.
    ShapeModule a;
    a.type = kSphereVolume;
    ShapeModule b;
    b.type = kSphereVolume;
    const std::vector<Sample> first = Place(a, 64, 3);
    const std::vector<Sample> second = Place(b, 64, 3);
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i].position, second[i].position) << i;
}

TEST(ShapeSampling, TheOutputStageBlendsScalesAndKeepsTheSpeed)
{
    // A particle moving at 3 in any direction leaves at 3 along the shape's direction.
    ParticleBuffer particles;
    Fill(particles, 4);
    particles.velocity.x[1] = 3;
    particles.velocity.z[1] = 0;
    ShapeModule box;
    box.type = kBoxVolume;
    box.PlaceParticles(particles, Matrix4x4f::identity, Vector3f(1, 1, 1), 0, true);
    EXPECT_FLOAT_EQ(particles.velocity.z[1], 3);
    EXPECT_EQ(particles.velocity.x[1], 0);

    // A direction too short to have one becomes +x.
    ShapeModule tiny;
    tiny.type = kSphereVolume;
    tiny.radius = 0.001f;
    EXPECT_EQ(Fraction(Place(tiny), [](const Sample& s) { return Magnitude(s.velocity - Vector3f(1, 0, 0)) < 1e-6f; }),
              1.0f);

    // A fully random direction is a unit vector spread over the sphere; half of it shortens the speed.
    ShapeModule random;
    random.type = kLineSegment;
    random.randomDirectionAmount = 1;
    const std::vector<Sample> spread = Place(random);
    Vector3f mean(0, 0, 0);
    for (const Sample& s : spread)
        mean = mean + s.velocity * (1.0f / spread.size());
    EXPECT_LT(Magnitude(mean), 0.03f);
    EXPECT_EQ(Fraction(spread, [](const Sample& s) { return std::fabs(Magnitude(s.velocity) - 1) < 1e-4f; }), 1.0f);
    random.randomDirectionAmount = 0.5f;
    EXPECT_GT(Fraction(Place(random), [](const Sample& s) { return Magnitude(s.velocity) < 0.9999f; }), 0.99f);

    // Fully spherical: out from the centre through the unscaled sample.
    ShapeModule spherical;
    spherical.type = kBoxVolume;
    spherical.sphericalDirectionAmount = 1;
    EXPECT_EQ(Fraction(Place(spherical),
                       [](const Sample& s) { return Magnitude(s.velocity - Normalize(s.position)) < 1e-4f; }),
              1.0f);

    // Scale first, then the emitter's turn: a segment of half-length 2 along y, moving along −x.
    Matrix4x4f turn = Matrix4x4f::identity;
    turn.Get(0, 0) = 0;
    turn.Get(1, 1) = 0;
    turn.Get(1, 0) = 1;
    turn.Get(0, 1) = -1;
    ParticleBuffer turned;
    Fill(turned, 64);
    ShapeModule line;
    line.type = kLineSegment;
    line.PlaceParticles(turned, turn, Vector3f(2, 1, 1), 0, true);
    float reach = 0;
    for (size_t i = 0; i < 64; ++i)
    {
        EXPECT_EQ(turned.position.x[i], 0);
        EXPECT_LE(std::fabs(turned.position.y[i]), 2);
        reach = std::max(reach, std::fabs(turned.position.y[i]));
        EXPECT_LT(
            Magnitude(Vector3f(turned.velocity.x[i], turned.velocity.y[i], turned.velocity.z[i]) - Vector3f(-1, 0, 0)),
            1e-6f);
    }
    EXPECT_GT(reach, 1.5f);
}

TEST(ShapeSampling, AlignmentAndRotationAxesFollowTheDirection)
{
    struct Case
    {
        EmitterShapeType type;
        float addX, addY;
        Vector3f axis;
    };
    // The box moves along +z from an offset of 0; the segment along +y.
    const Case cases[] = {{kBoxVolume, 0, kPi, Vector3f(0, 1, 0)},
                          {kLineSegment, -kPi / 2, -kPi / 2, Vector3f(-1, 0, 0)}};
    for (const Case& c : cases)
    {
        ParticleBuffer particles;
        particles.Ensure3DRotation();
        particles.EnsureAxisOfRotation();
        Fill(particles, 4);
        for (size_t i = 0; i < 4; ++i)
            particles.rotation.x[i] = particles.rotation.y[i] = 0.25f;
        ShapeModule shape;
        shape.type = c.type;
        shape.boxX = shape.boxY = shape.boxZ = 0;
        shape.alignToDirection = true;
        shape.PlaceParticles(particles, Matrix4x4f::identity, Vector3f(1, 1, 1), 0, true);
        for (size_t i = 0; i < 4; ++i)
        {
            EXPECT_NEAR(particles.rotation.x[i], 0.25f + c.addX, 1e-5f) << c.type;
            EXPECT_NEAR(particles.rotation.y[i], 0.25f + c.addY, 1e-5f) << c.type;
            EXPECT_NEAR(particles.axisOfRotation.x[i], c.axis.x, 1e-5f) << c.type;
            EXPECT_NEAR(particles.axisOfRotation.y[i], c.axis.y, 1e-5f) << c.type;
            EXPECT_EQ(particles.axisOfRotation.z[i], 0) << c.type;
        }
        // An axis the caller gave stays.
        particles.axisOfRotation.x[0] = 7;
        shape.PlaceParticles(particles, Matrix4x4f::identity, Vector3f(1, 1, 1), 0, false);
        EXPECT_EQ(particles.axisOfRotation.x[0], 7);
    }
}

TEST(ShapeSampling, ABatchStartingAnywhereTouchesNothingPastTheCount)
{
    ParticleBuffer particles;
    Fill(particles, 12);
    for (size_t i = 0; i < 12; ++i)
        particles.position.x[i] = 100;
    // Count 6 from a batch start of 5: the lanes for 6..8 lie past the count.
    particles.Resize(6);
    ShapeModule shape;
    shape.type = kSphereSurface;
    shape.PlaceParticles(particles, Matrix4x4f::identity, Vector3f(1, 1, 1), 5, true);
    particles.Resize(12);
    for (size_t i = 0; i < 12; ++i)
    {
        const bool placed = i == 5;
        EXPECT_EQ(particles.position.x[i] != 100, placed) << i;
        EXPECT_EQ(particles.velocity.z[i] == 1, !placed) << i;
    }
}

TEST(ShapeSampling, AnEmittingSystemBearsItsParticlesOnTheShape)
{
    ParticleSystem* system = NewParticleSystem();
    system->shape.type = kSphereSurface;
    system->shape.radius = 2;
    system->Emit(0, 40, 0, 1.0f / 32, 0);
    const ParticleBuffer& particles = system->GetParticles();
    ASSERT_EQ(particles.GetParticleCount(), 40u);
    for (size_t i = 0; i < 40; ++i)
        EXPECT_NEAR(Magnitude(Vector3f(particles.position.x[i], particles.position.y[i], particles.position.z[i])), 2,
                    1e-3f)
            << i;
    DestroyParticleSystem(system);
}

TEST(ShapeBounds, TheShapeAndItsDirectionsGrowTheBox)
{
    ShapeModule box;
    box.type = kBoxVolume;
    box.boxX = 2;
    box.boxY = 4;
    box.boxZ = 6;
    Vector3f lo(0, 0, 0), hi(0, 0, 0);
    float travel[2] = {0, 10};
    box.ExpandBounds(lo, hi, Vector3f(1, 1, 1), travel);
    EXPECT_EQ(lo, Vector3f(-1, -2, -3));
    EXPECT_EQ(hi, Vector3f(1, 2, 13));

    struct Case
    {
        EmitterShapeType type;
        float expectedStart;
    };
    // A random direction leaves the cones' travel signed, everything else's absolute.
    for (const Case& c : {Case{kConeBase, -2}, Case{kSphereVolume, 2}})
    {
        ShapeModule shape;
        shape.type = c.type;
        shape.randomDirectionAmount = 0.5f;
        float signedTravel[2] = {-2, 4};
        lo = hi = Vector3f(0, 0, 0);
        shape.ExpandBounds(lo, hi, Vector3f(1, 1, 1), signedTravel);
        EXPECT_EQ(signedTravel[0], c.expectedStart) << c.type;
        EXPECT_EQ(signedTravel[1], 4) << c.type;
    }

    // A scaled sphere reaches its scaled radius plus the travel along every axis.
    ShapeModule sphere;
    sphere.type = kSphereSurface;
    lo = hi = Vector3f(0, 0, 0);
    float out[2] = {0, 3};
    sphere.ExpandBounds(lo, hi, Vector3f(2, 1, 1), out);
    EXPECT_EQ(lo, Vector3f(-5, -4, -4));
    EXPECT_EQ(hi, Vector3f(5, 4, 4));
}
