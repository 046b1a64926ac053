#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Culling/SharedRendererScene.h"
#include "Runtime/Camera/LightProbes/FindTetrahedron.h"
#include "Runtime/Camera/LightProbes/LightProbeContext.h"
#include "Runtime/Camera/LightProbes/LightProbes.h"
#include "Runtime/Camera/Lighting/SharedLightData.h"
#include "Runtime/Camera/tests/ProbeTetrahedralizationBuilder.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
struct Walk
{
    float weights[4] = {};
    float t = 0.0f;
    int32_t hint = -1;
};

Walk Find(const LightProbeTetrahedralization& data, const Vector3f& point, int32_t hint)
{
    Walk walk;
    walk.hint = hint;
    FindTetrahedron(data, point, walk.hint, walk.weights, walk.t);
    return walk;
}

Vector3f Weighted(const Vector3f* points, const float* weights, int count)
{
    Vector3f sum(0.0f, 0.0f, 0.0f);
    for (int k = 0; k < count; ++k)
        sum += points[k] * weights[k];
    return sum;
}

void ExpectNearPoint(const Vector3f& actual, const Vector3f& expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
} // namespace

TEST(FindTetrahedronTest, InnerWeightsReproduceThePoint)
{
    const LightProbeTetrahedralization grid = BuildProbeGrid(3);
    const Vector3f points[] = {Vector3f(0.5f, 0.5f, 0.5f), Vector3f(2.9f, 0.1f, 1.7f), Vector3f(1.25f, 2.5f, 0.75f),
                               Vector3f(0.01f, 2.99f, 2.99f), Vector3f(1.5f, 1.5f, 1.5f)};
    int32_t hint = -1;
    for (const Vector3f& point : points)
    {
        const Walk walk = Find(grid, point, hint);
        hint = walk.hint;
        const Tetrahedron& cell = grid.tetrahedra[size_t(walk.hint)];
        ASSERT_FALSE(cell.IsOuterCell());
        Vector3f vertices[4];
        for (int k = 0; k < 4; ++k)
        {
            vertices[k] = grid.positions[size_t(cell.indices[k])];
            EXPECT_GE(walk.weights[k], 0.0f);
        }
        ExpectNearPoint(Weighted(vertices, walk.weights, 4), point, 1e-5f);
        EXPECT_NEAR(walk.weights[0] + walk.weights[1] + walk.weights[2] + walk.weights[3], 1.0f, 1e-6f);
    }
}

TEST(FindTetrahedronTest, OutsideTheHullEndsInAnOuterCellOnTheExtrudedFace)
{
    const LightProbeTetrahedralization probes = BuildUnitTetrahedronProbes();
    const Vector3f points[] = {Vector3f(0.2f, 0.2f, -0.5f), Vector3f(0.1f, -3.0f, 0.3f), Vector3f(1.0f, 1.0f, 1.0f),
                               Vector3f(-0.4f, 0.3f, 0.2f)};
    for (const Vector3f& point : points)
    {
        const Walk walk = Find(probes, point, 0);
        const Tetrahedron& cell = probes.tetrahedra[size_t(walk.hint)];
        ASSERT_TRUE(cell.IsOuterCell());
        EXPECT_EQ(walk.weights[3], 0.0f);
        EXPECT_GE(walk.t, 0.0f) << point.x << " " << point.y << " " << point.z << " cell " << walk.hint;
        Vector3f extruded[3];
        for (int k = 0; k < 3; ++k)
        {
            EXPECT_GE(walk.weights[k], 0.0f);
            extruded[k] = probes.positions[size_t(cell.indices[k])] + probes.hullRays[size_t(cell.indices[k])] * walk.t;
        }
        ExpectNearPoint(Weighted(extruded, walk.weights, 3), point, 1e-4f);
    }
}

TEST(FindTetrahedronTest, BehindAHullFaceTheOuterCellGivesMinusOne)
{
    const LightProbeTetrahedralization probes = BuildUnitTetrahedronProbes();
    const Tetrahedron& cell = probes.tetrahedra[1];
    ASSERT_TRUE(cell.IsOuterCell());
    Vector3f vertices[3];
    Vector3f rays[3];
    for (int k = 0; k < 3; ++k)
    {
        vertices[k] = probes.positions[size_t(cell.indices[k])];
        rays[k] = probes.hullRays[size_t(cell.indices[k])];
    }
    float weights[4];
    float t = 0.0f;
    GetOuterCellWeights(cell, vertices, rays, Vector3f(0.2f, 0.2f, 0.2f), weights, t);
    EXPECT_EQ(weights[0], 0.0f);
    EXPECT_EQ(weights[1], 0.0f);
    EXPECT_EQ(weights[2], 0.0f);
    EXPECT_EQ(weights[3], -1.0f);
    EXPECT_LT(t, 0.0f);

    // From that outer cell the walk crosses back into the inner tetrahedron.
    EXPECT_EQ(Find(probes, Vector3f(0.2f, 0.2f, 0.2f), 1).hint, 0);
}

// The hull triangle (0,0,0), (1,0,0), (0,1,0) pushed down -z: along equal rays its plane at depth t holds
// the point when t + z = 0 (linear); with the second ray leaning out along +x, t^2 + (z + 1) t + z = 0, whose
// root the quadratic formula takes is -z.
TEST(FindTetrahedronTest, LinearAndQuadraticOuterCellsFindTheExtrudedTriangleThroughThePoint)
{
    const Vector3f vertices[3] = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0)};
    struct Case
    {
        const char* name;
        Vector3f rays[3];
        float offsets[3];
        float zCoefficientOfB;
    };
    const Case cases[] = {
        {"linear", {Vector3f(0, 0, -1), Vector3f(0, 0, -1), Vector3f(0, 0, -1)}, {0.0f, 1.0f, 0.0f}, 0.0f},
        {"quadratic", {Vector3f(0, 0, -1), Vector3f(1, 0, -1), Vector3f(0, 0, -1)}, {1.0f, 1.0f, 0.0f}, 1.0f},
    };
    const Vector3f point(0.1f, 0.2f, -2.0f);
    for (const Case& c : cases)
    {
        Tetrahedron cell{};
        cell.indices[0] = 0;
        cell.indices[1] = 1;
        cell.indices[2] = 2;
        cell.indices[3] = -2;
        cell.offsets[0] = c.offsets[0];
        cell.offsets[1] = c.offsets[1];
        cell.offsets[2] = c.offsets[2];
        cell.matrix[7] = c.zCoefficientOfB;
        cell.matrix[8] = 1.0f;
        float weights[4];
        float t = 0.0f;
        GetOuterCellWeights(cell, vertices, c.rays, point, weights, t);
        EXPECT_NEAR(t, 2.0f, 1e-5f) << c.name;
        EXPECT_EQ(weights[3], 0.0f) << c.name;
        Vector3f extruded[3];
        for (int k = 0; k < 3; ++k)
            extruded[k] = vertices[k] + c.rays[k] * t;
        ExpectNearPoint(Weighted(extruded, weights, 3), point, 1e-5f);
    }
}

// Cells 0 and 1 hold the same corners in other orders and name each other across every face; cells 2 to
// 4 are never reached. A point outside both swings the walk between them.
TEST(FindTetrahedronTest, ABouncingWalkStopsAndAHintThatNamesNoCellStartsAtZero)
{
    LightProbeTetrahedralization data = BuildUnitTetrahedronProbes();
    Tetrahedron first = data.tetrahedra[0];
    LightProbeTetrahedralization swapped = BuildProbeTetrahedralization(
        {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, 1)}, {{3, 2, 1, 0}});
    Tetrahedron second = swapped.tetrahedra[0];
    for (int k = 0; k < 4; ++k)
    {
        first.neighbors[k] = 1;
        second.neighbors[k] = 0;
    }
    data.tetrahedra.clear();
    for (const Tetrahedron& cell : {first, second, first, first, first})
        data.tetrahedra.push_back(cell);
    const Vector3f outside(2.0f, 2.0f, 2.0f);

    struct Case
    {
        int32_t hint;
        int32_t expectedEnd;
    };
    for (const Case& c : {Case{0, 0}, Case{-1, 0}, Case{5, 0}, Case{99, 0}, Case{1, 1}})
    {
        const Walk walk = Find(data, outside, c.hint);
        EXPECT_EQ(walk.hint, c.expectedEnd) << "hint " << c.hint;
        const Tetrahedron& end = data.tetrahedra[size_t(c.expectedEnd)];
        Vector3f vertices[4];
        for (int k = 0; k < 4; ++k)
            vertices[k] = data.positions[size_t(end.indices[k])];
        ExpectNearPoint(Weighted(vertices, walk.weights, 4), outside, 1e-5f);
    }
}

TEST(SolveOuterCellCubicTest, TakesTheSmallestNonNegativeRootOrTheLargestNegativeOne)
{
    struct Case
    {
        const char* name;
        double a, b, c;
        double expected;
    };
    const Case cases[] = {
        {"roots 1, 2, 3", -6.0, 11.0, -6.0, 1.0},
        {"roots -1, 0.5, 4", -3.5, -2.5, 2.0, 0.5},
        {"roots -1, -2, -3", 6.0, 11.0, 6.0, -1.0},
        {"one real root 1", 0.0, 1.0, -2.0, 1.0},
        {"one real root 2, no t and t^2 terms", 0.0, 0.0, -8.0, 2.0},
        {"triple root 2", -6.0, 12.0, -8.0, 2.0},
        {"triple root 0", 0.0, 0.0, 0.0, 0.0},
        {"triple root -1.5", 4.5, 6.75, 3.375, -1.5},
    };
    for (const Case& c : cases)
    {
        const double t = SolveOuterCellCubic(c.a, c.b, c.c);
        EXPECT_NEAR(t, c.expected, 1e-6) << c.name;
    }
}

namespace
{
dynamic_array<SphericalHarmonicsL2> ConstantCoefficients(size_t count, float value)
{
    dynamic_array<SphericalHarmonicsL2> coefficients;
    for (size_t i = 0; i < count; ++i)
    {
        SphericalHarmonicsL2 sh{};
        for (float& f : sh.sh)
            f = value + float(i);
        coefficients.push_back(sh);
    }
    return coefficients;
}
} // namespace

TEST(LightProbesTest, LoadRefusesIndicesThatNameNoProbeOrCellAndKeepsWhatItHeld)
{
    LightProbes probes;
    ASSERT_TRUE(probes.Load(BuildUnitTetrahedronProbes(), ConstantCoefficients(4, 0.0f), {}));

    struct Case
    {
        const char* name;
        void (*damage)(LightProbeTetrahedralization&);
        const char* message;
    };
    const Case cases[] = {
        {"negative probe", [](LightProbeTetrahedralization& d) { d.tetrahedra[0].indices[1] = -3; },
         "Light probe data refused: a tetrahedron names a probe that does not exist"},
        {"probe past the count", [](LightProbeTetrahedralization& d) { d.tetrahedra[0].indices[3] = 8; },
         "Light probe data refused: a tetrahedron names a probe that does not exist"},
        {"outer cell's probe past the count", [](LightProbeTetrahedralization& d) { d.tetrahedra[7].indices[2] = 9; },
         "Light probe data refused: a tetrahedron names a probe that does not exist"},
        {"negative neighbour", [](LightProbeTetrahedralization& d) { d.tetrahedra[3].neighbors[0] = -1; },
         "Light probe data refused: a tetrahedron names a neighbour that does not exist"},
        {"neighbour past the count", [](LightProbeTetrahedralization& d) { d.tetrahedra[0].neighbors[2] = 18; },
         "Light probe data refused: a tetrahedron names a neighbour that does not exist"},
        {"hull rays missing", [](LightProbeTetrahedralization& d) { d.hullRays.resize(3); },
         "Light probe data refused: the hull rays do not match the probes"},
    };
    for (const Case& c : cases)
    {
        LightProbeTetrahedralization data = BuildProbeGrid(1);
        c.damage(data);
        LogCapture log;
        EXPECT_FALSE(probes.Load(std::move(data), ConstantCoefficients(8, 0.0f), {})) << c.name;
        EXPECT_EQ(log.Count(c.message), 1) << c.name;
        EXPECT_EQ(probes.ProbeCount(), 4) << c.name;
        EXPECT_EQ(probes.TetrahedronCount(), 5) << c.name;
    }
}

TEST(LightProbesTest, FindProbeSetOffsetFindsOnlyEqualHashes)
{
    auto hash = [](uint64_t first, uint64_t second)
    {
        Hash128 h;
        std::memcpy(h.bytes, &first, 8);
        std::memcpy(h.bytes + 8, &second, 8);
        return h;
    };
    dynamic_array<LightProbeSetEntry> sets;
    sets.push_back(LightProbeSetEntry{hash(7, 1), 30, 4});
    sets.push_back(LightProbeSetEntry{hash(2, 9), 10, 5});
    sets.push_back(LightProbeSetEntry{hash(7, 0), 20, 6});
    LightProbes probes;
    ASSERT_TRUE(probes.Load(BuildUnitTetrahedronProbes(), {}, std::move(sets)));
    EXPECT_EQ(probes.FindProbeSetOffset(hash(2, 9)), -1) << "the index is empty until rebuilt";
    probes.RebuildProbeSetIndex();
    EXPECT_EQ(probes.FindProbeSetOffset(hash(2, 9)), 10);
    EXPECT_EQ(probes.FindProbeSetOffset(hash(7, 0)), 20);
    EXPECT_EQ(probes.FindProbeSetOffset(hash(7, 1)), 30);
    EXPECT_EQ(probes.FindProbeSetOffset(hash(7, 2)), -1);
    EXPECT_EQ(probes.FindProbeSetOffset(hash(3, 0)), -1) << "a larger key exists";
    EXPECT_EQ(probes.FindProbeSetOffset(hash(0, 0)), -1);
}

namespace
{
int s_ChangedCount = 0;
void CountChange()
{
    ++s_ChangedCount;
}
} // namespace

TEST(LightProbesTest, RealtimeDataForAnotherProbeCountChangeNothing)
{
    std::vector<Vector3f> positions;
    for (int i = 0; i < 99; ++i)
        positions.push_back(Vector3f(float(i % 5), float((i / 5) % 5), float(i / 25)));
    LightProbeTetrahedralization data = BuildProbeTetrahedralization(positions, {{0, 1, 5, 25}});
    LightProbes probes;
    ASSERT_TRUE(probes.Load(std::move(data), {}, {}));
    ASSERT_EQ(probes.ProbeCount(), 99);

    EngineCallbacks::Get().lightingDataChanged.Register(&CountChange);
    s_ChangedCount = 0;
    LightProbesRealtimeData tooMany;
    tooMany.coefficients.resize_fill(100, SphericalHarmonicsL2{});
    probes.SetRealtimeProbeData(&tooMany);
    probes.SetRealtimeProbeData(nullptr);
    EXPECT_EQ(probes.GetRealtimeProbeData(), nullptr);
    EXPECT_EQ(s_ChangedCount, 0);

    LightProbesRealtimeData matching;
    matching.coefficients.resize_fill(99, SphericalHarmonicsL2{});
    probes.SetRealtimeProbeData(&matching);
    EXPECT_EQ(probes.GetRealtimeProbeData(), &matching);
    EXPECT_EQ(s_ChangedCount, 1);

    LightProbes empty;
    empty.SetRealtimeProbeData(nullptr);
    EXPECT_EQ(s_ChangedCount, 2) << "no probes take no data";
    EngineCallbacks::Get().lightingDataChanged.Unregister(&CountChange);
}

TEST(LightProbeContextTest, InterpolationWeighsBakedAndScaledRealtimeSetsOfTheCellsProbes)
{
    LightProbes probes;
    // Three baked sets for four probes: the last one has none.
    ASSERT_TRUE(probes.Load(BuildUnitTetrahedronProbes(), ConstantCoefficients(3, 1.0f), {}));
    LightProbesRealtimeData realtime;
    realtime.coefficients = ConstantCoefficients(4, 10.0f);
    probes.SetRealtimeProbeData(&realtime);
    const LightProbeContext context = MakeLightProbeContext(&probes, 0.5f);

    SphericalHarmonicsL2 sh;
    GetProbeSH(context, 3, sh);
    EXPECT_FLOAT_EQ(sh.sh[0], 6.5f) << "only the realtime set, halved";
    GetProbeSH(context, 1, sh);
    EXPECT_FLOAT_EQ(sh.sh[26], 2.0f + 5.5f);

    LightProbeInterpolation inner;
    inner.tetrahedronIndex = 0;
    const float weights[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    std::memcpy(inner.weights, weights, sizeof(weights));
    InterpolateProbeSH(context, inner, sh);
    const float expected = 0.1f * 6.0f + 0.2f * 7.5f + 0.3f * 9.0f + 0.4f * 6.5f;
    EXPECT_NEAR(sh.sh[13], expected, 1e-5f);

    LightProbeInterpolation outer = inner;
    outer.tetrahedronIndex = 1;
    InterpolateProbeSH(context, outer, sh);
    const Tetrahedron& cell = probes.GetTetrahedralization().tetrahedra[1];
    float outerExpected = 0.0f;
    for (int k = 0; k < 3; ++k)
    {
        SphericalHarmonicsL2 probe;
        GetProbeSH(context, cell.indices[k], probe);
        outerExpected += weights[k] * probe.sh[0];
    }
    EXPECT_NEAR(sh.sh[0], outerExpected, 1e-5f) << "an outer cell weighs its three hull probes";

    for (int32_t index : {5, -1})
    {
        LightProbeInterpolation none = inner;
        none.tetrahedronIndex = index;
        InterpolateProbeSH(context, none, sh);
        for (float f : sh.sh)
            EXPECT_EQ(f, 0.0f) << "cell " << index;
    }
    EXPECT_FALSE(MakeLightProbeContext(nullptr, 1.0f).HasProbes());
}

namespace
{
// Whether a renderer blending probes at the origin keeps a baked point light in its forward list.
bool ProbeLitNodeListsTheBakedLight()
{
    SharedRendererScene* scene = SharedRendererScene::Create();
    RenderNode node = {};
    node.worldMatrix.MakeIdentity();
    node.worldAABB = AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.5f, 0.5f, 0.5f));
    node.localAABB = node.worldAABB;
    node.lightmapIndex = 0xFFFF;
    node.dynamicLightmapIndex = 0xFFFF;
    node.lightProbeUsage = RendererData::kBlendProbes;
    scene->visibleNodes.nodes.push_back(node);
    SharedLightData light(kMemDefault);
    VisibleLight record;
    record.light = &light;
    record.lightType = kLightPoint;
    record.position = Vector3f(1.0f, 0.0f, 0.0f);
    record.range = 5.0f;
    record.cullingMask = ~0u;
    record.luminance = 1.0f;
    record.bakeState = 1;
    record.bounds = AABB(record.position, Vector3f(5.0f, 5.0f, 5.0f));
    scene->visibleLights.lights.push_back(record);
    scene->visibleLights.pointCount = 1;
    scene->ScheduleLightLists(kRenderPathForward);
    scene->WaitForLightLists();
    const bool listed = scene->lightLists.lightIndices.size() == 1;
    scene->visibleLights.lights.clear();
    scene->DropReference(kMemTempJobAlloc);
    return listed;
}
} // namespace

TEST(LightProbeContextTest, ProbeLitRenderersLeaveBakedLightsOutOfTheirForwardLists)
{
    EXPECT_TRUE(ProbeLitNodeListsTheBakedLight()) << "without probes the light still lights the renderer";
    LightProbes probes;
    ASSERT_TRUE(probes.Load(BuildUnitTetrahedronProbes(), ConstantCoefficients(4, 1.0f), {}));
    SetCurrentLightProbes(&probes);
    EXPECT_FALSE(ProbeLitNodeListsTheBakedLight()) << "its baked share comes from the probes";
    SetCurrentLightProbes(nullptr);
}
