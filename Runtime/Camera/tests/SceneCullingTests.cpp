#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "Runtime/Camera/Culling/CameraCullingParameters.h"
#include "Runtime/Camera/Culling/SceneCulling.h"
#include "Runtime/Camera/tests/PlainRenderer.h"
#include "Runtime/Core/Geometry/PlaneCulling.h"

namespace
{
// A box camera at the origin looking down -z: |x|, |y| <= 10, 1 <= -z <= 100.
CameraCullingParameters BoxFrustum()
{
    const Plane planes[6] = {
        Plane(Vector3f(1, 0, 0), 10),  Plane(Vector3f(-1, 0, 0), 10), Plane(Vector3f(0, 1, 0), 10),
        Plane(Vector3f(0, -1, 0), 10), Plane(Vector3f(0, 0, -1), -1), Plane(Vector3f(0, 0, 1), 100),
    };
    CameraCullingParameters parameters;
    parameters.SetCullingPlanes(planes, 6);
    return parameters;
}

AABB BoxAt(float z, float x = 0.0f)
{
    return AABB(Vector3f(x, 0.0f, z), Vector3f(0.5f, 0.5f, 0.5f));
}

TEST(SceneCullingTest, EntryTestsOfTheTable)
{
    PlainRenderer renderer;
    const uint8_t groupLevels[4] = {0, 0, 0, 0b10};
    const uint8_t* lodData[1] = {groupLevels};
    CameraCullingParameters parameters = BoxFrustum();
    parameters.cullingMask = ~(1u << 5);
    parameters.lodVisibility = LodVisibility{lodData, 1};

    RendererSceneItem entry;
    entry.renderer = &renderer;
    entry.layer = 5;
    EXPECT_FALSE(IsEntryCullable(entry, parameters)) << "layer 5 masked";
    entry.layer = 4;
    EXPECT_TRUE(IsEntryCullable(entry, parameters));
    entry.flags = RendererSceneItem::kRemovalPending;
    EXPECT_FALSE(IsEntryCullable(entry, parameters));
    entry.flags = 0;

    entry.lodGroupIndex = 3;
    entry.lodMask = 0b10;
    EXPECT_TRUE(IsEntryCullable(entry, parameters));
    entry.lodMask = 0b01;
    EXPECT_FALSE(IsEntryCullable(entry, parameters));
    entry.lodGroupIndex = 0;
    EXPECT_TRUE(IsEntryCullable(entry, parameters)) << "outside a LOD group";

    // Layer 3 at 50: spherical beyond 50 from the camera, planar behind a plane 50 in front of it.
    entry.layer = 3;
    parameters.layerCullDistances[3] = 50.0f;
    parameters.layerCullMode = kLayerCullSpherical;
    EXPECT_TRUE(IsWithinLayerCullDistance(entry, BoxAt(-49.0f), parameters));
    EXPECT_FALSE(IsWithinLayerCullDistance(entry, BoxAt(-51.0f, 0.0f), parameters));
    EXPECT_FALSE(IsWithinLayerCullDistance(entry, AABB(Vector3f(40, 0, -40), Vector3f(0.5f, 0.5f, 0.5f)), parameters));
    parameters.layerCullMode = kLayerCullPlanar;
    EXPECT_TRUE(IsWithinLayerCullDistance(entry, AABB(Vector3f(40, 0, -40), Vector3f(0.5f, 0.5f, 0.5f)), parameters));
    EXPECT_TRUE(IsWithinLayerCullDistance(entry, BoxAt(-50.4f), parameters)) << "touching the plane";
    EXPECT_FALSE(IsWithinLayerCullDistance(entry, BoxAt(-51.0f), parameters));
    parameters.layerCullDistances[3] = 0.0f;
    parameters.layerCullMode = kLayerCullSpherical;
    EXPECT_TRUE(IsWithinLayerCullDistance(entry, BoxAt(-5000.0f), parameters)) << "spherical distance 0";
    parameters.layerCullMode = kLayerCullNone;
    parameters.layerCullDistances[3] = 1.0f;
    EXPECT_TRUE(IsWithinLayerCullDistance(entry, BoxAt(-90.0f), parameters));
}

TEST(SceneCullingTest, RandomBoxesPassTheListTestsAsTheyPassABruteForceLoop)
{
    std::mt19937 random(64);
    std::uniform_real_distribution<float> across(-20.0f, 20.0f);
    std::uniform_real_distribution<float> depth(-150.0f, 10.0f);
    std::uniform_real_distribution<float> distance(1.0f, 150.0f);
    std::uniform_real_distribution<float> extent(0.1f, 8.0f);
    std::uniform_int_distribution<int> small(0, 31);
    PlainRenderer renderer;
    constexpr size_t kCount = 20000;
    std::vector<RendererSceneItem> entries(kCount);
    std::vector<AABB> bounds(kCount);
    uint8_t levels[2][8];
    for (auto& data : levels)
        for (uint8_t& group : data)
            group = static_cast<uint8_t>(small(random) & 0x7);
    const uint8_t* lodData[2] = {levels[0], levels[1]};
    for (size_t i = 0; i < kCount; ++i)
    {
        RendererSceneItem& entry = entries[i];
        entry.renderer = small(random) == 0 ? nullptr : &renderer;
        entry.layer = static_cast<uint32_t>(small(random));
        entry.flags = small(random) == 1 ? RendererSceneItem::kRemovalPending : 0;
        entry.lodDataIndex = static_cast<uint16_t>(small(random) & 1);
        entry.lodGroupIndex = static_cast<uint16_t>(small(random) & 7);
        entry.lodMask = 1u << (small(random) & 3);
        bounds[i] = AABB(Vector3f(across(random), across(random), depth(random)),
                         Vector3f(extent(random), extent(random), extent(random)));
    }

    for (const LayerCullMode mode : {kLayerCullNone, kLayerCullPlanar, kLayerCullSpherical})
    {
        CameraCullingParameters parameters = BoxFrustum();
        parameters.cullingMask = static_cast<uint32_t>(random());
        parameters.layerCullMode = mode;
        parameters.lodVisibility = LodVisibility{lodData, 2};
        for (float& layerDistance : parameters.layerCullDistances)
            layerDistance = small(random) < 8 ? 0.0f : distance(random);

        std::vector<int32_t> indices(kCount);
        VisibleIndexList list{indices.data(), CullEntryRange(entries.data(), 0, kCount, parameters, indices.data()),
                              kCount};
        CullByFrustum(list, bounds.data(), parameters);
        CullByLayerDistance(list, entries.data(), bounds.data(), parameters);

        std::vector<int32_t> expected;
        for (size_t i = 0; i < kCount; ++i)
        {
            const RendererSceneItem& entry = entries[i];
            bool keep =
                entry.renderer != nullptr && entry.flags == 0 && ((1u << entry.layer) & parameters.cullingMask) != 0 &&
                (entry.lodGroupIndex == 0 || (levels[entry.lodDataIndex][entry.lodGroupIndex] & entry.lodMask) != 0) &&
                IntersectAABBPlanes(bounds[i], parameters.cullingPlanes, 6);
            const float d = parameters.layerCullDistances[entry.layer];
            if (mode == kLayerCullSpherical && d != 0.0f)
                keep = keep && SqrMagnitude(bounds[i].m_Center) <= d * d;
            if (mode == kLayerCullPlanar)
            {
                const Plane plane(Vector3f(0, 0, 1), d);
                keep = keep && IntersectAABBPlanes(bounds[i], &plane, 1);
            }
            if (keep)
                expected.push_back(static_cast<int32_t>(i));
        }
        EXPECT_EQ(std::vector<int32_t>(indices.begin(), indices.begin() + static_cast<ptrdiff_t>(list.count)), expected)
            << "mode " << mode;
        EXPECT_GT(expected.size(), 200u);

        // The one-pass form over the frustum survivors gives the same list.
        std::vector<int32_t> again(kCount);
        VisibleIndexList inFrustum{again.data(), CullRangeByFrustum(bounds.data(), 0, kCount, parameters, again.data()),
                                   kCount};
        CullByCullableAndDistance(inFrustum, entries.data(), bounds.data(), parameters);
        EXPECT_EQ(std::vector<int32_t>(again.begin(), again.begin() + static_cast<ptrdiff_t>(inFrustum.count)),
                  expected);
    }
}
} // namespace
