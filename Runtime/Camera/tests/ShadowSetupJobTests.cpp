#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "Runtime/Camera/Culling/CameraCullingOutput.h"
#include "Runtime/Camera/Lighting/SharedLightData.h"
#include "Runtime/Camera/Lighting/VisibleLight.h"
#include "Runtime/Camera/Shadows/PrepareShadowMapJob.h"
#include "Runtime/Camera/Shadows/ShadowSetupJob.h"
#include "Runtime/Core/Geometry/GeometryMath.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

namespace
{
using geometrymath::MultiplyPoint4;

Vector3f ToTexture(const Matrix4x4f& worldToShadow, const Vector3f& point)
{
    const Vector4f h = MultiplyPoint4(worldToShadow, point);
    return Vector3f(h.x / h.w, h.y / h.w, h.z / h.w);
}

// A camera at the origin looking down −z through a 60° square frustum from 0.3 to 50, shadows to 50.
ShadowCullingData MakeCamera()
{
    ShadowCullingData camera;
    Matrix4x4f projection;
    projection.MakePerspective(60.0f, 1.0f, 0.3f, 50.0f);
    camera.worldToClip = camera.shadowWorldToClip = projection;
    Matrix4x4f::InvertGeneral(projection, camera.shadowClipToWorld);
    camera.shadowRangeProjection = projection;
    camera.projectionNear = camera.nearClip = 0.3f;
    camera.projectionFar = camera.farClip = 50.0f;
    camera.shadowDistance = 50.0f;
    camera.fieldOfView = 60.0f;
    camera.pixelWidth = camera.pixelHeight = 512.0f;
    return camera;
}

// One light's header, built as the preparation builds it, without the scene and the scheduling.
class ShadowSetupJobTest : public testing::Test
{
protected:
    void SetUp() override { m_Light = std::make_unique<SharedLightData>(kMemDefault); }
    void TearDown() override
    {
        if (m_Header != nullptr)
            m_Header->DropReference(kMemTempJobAlloc);
        EXPECT_EQ(m_Light->GetRefCount(), 1);
    }

    // Straight down, its right axis x and its up axis z.
    void MakeDownwardDirectional()
    {
        m_Light->m_Type = kLightDirectional;
        m_Light->m_LocalToWorld.MakeFromAxes(Vector3f(1, 0, 0), Vector3f(0, 0, 1), Vector3f(0, -1, 0));
        Matrix4x4f::InvertAffine(m_Light->m_LocalToWorld, m_Light->m_WorldToLocal);
    }

    ShadowMapJobHeader& MakeHeader(int32_t cascadeCount, const float (&fractions)[5])
    {
        m_Header = ShadowMapJobHeader::Create(*m_Light, m_Receivers, MakeCamera());
        m_Header->width = 1024;
        m_Header->height = cascadeCount == 2 ? 512 : 1024;
        m_Header->cascadeCount = cascadeCount;
        m_Header->nearPlaneOffset = 0.0f;
        std::copy(std::begin(fractions), std::end(fractions), m_Header->splitFractions);
        CollectShadowCasters(*m_Header);
        return *m_Header;
    }

    void AddCaster(ShadowMapJobHeader& header, const MinMaxAABB& bounds)
    {
        m_CasterBounds = AABB((bounds.m_Min + bounds.m_Max) * 0.5f, (bounds.m_Max - bounds.m_Min) * 0.5f);
        header.casterBounds = bounds;
        header.casterRecords.push_back(ShadowCasterRecord{&m_CasterBounds, 0, 1u, 0, 1});
    }

    std::unique_ptr<SharedLightData> m_Light;
    MinMaxAABB m_Receivers = MinMaxAABB(Vector3f(-2, -1, -10), Vector3f(2, 0, -5));
    AABB m_CasterBounds;
    ShadowMapJobHeader* m_Header = nullptr;
};

TEST_F(ShadowSetupJobTest, ADownwardLightsSingleCascadeMapsTheReceiverBoxOntoTheWholeMap)
{
    MakeDownwardDirectional();
    ShadowMapJobHeader& header = MakeHeader(1, {0.0f, 1.0f, 1.01f, 1.0201f, 1.030301f});
    AddCaster(header, MinMaxAABB(Vector3f(-2, -1, -10), Vector3f(2, 3, -5)));
    ComputeShadowProjections(header);

    ASSERT_TRUE(header.splits[0].valid);
    EXPECT_EQ(header.atlasColumns, 1);
    EXPECT_EQ(header.atlasRows, 1);
    // No border around a single cascade: the 4 × 5 box spreads over 1024 texels.
    EXPECT_NEAR(header.splits[0].texelSizeX, 4.0f / 1024.0f, 1e-5f);
    EXPECT_NEAR(header.splits[0].texelSizeY, 5.0f / 1024.0f, 1e-5f);
    const float texel = 1.0f / 1024.0f;
    Vector3f corners[8];
    GetCorners(AABB((m_Receivers.m_Min + m_Receivers.m_Max) * 0.5f, (m_Receivers.m_Max - m_Receivers.m_Min) * 0.5f),
               corners);
    Vector3f low(1e9f, 1e9f, 1e9f), high(-1e9f, -1e9f, -1e9f);
    for (const Vector3f& corner : corners)
    {
        const Vector3f uv = ToTexture(header.worldToShadow[0], corner);
        low = geometrymath::Min(low, uv);
        high = geometrymath::Max(high, uv);
    }
    // Fitted closely, up to the texel snap.
    EXPECT_NEAR(low.x, 0.0f, 2 * texel);
    EXPECT_NEAR(high.x, 1.0f, 2 * texel);
    EXPECT_NEAR(low.y, 0.0f, 2 * texel);
    EXPECT_NEAR(high.y, 1.0f, 2 * texel);
    EXPECT_GT(low.z, 0.0f);
    EXPECT_LT(high.z, 1.0f);
    // The light looks down: higher receivers are nearer to it.
    EXPECT_LT(ToTexture(header.worldToShadow[0], Vector3f(0, 0, -7)).z,
              ToTexture(header.worldToShadow[0], Vector3f(0, -1, -7)).z);
    // The split without cascades keeps no sphere.
    EXPECT_FLOAT_EQ(header.splitSpheres[0].w, 1e18f);
}

TEST_F(ShadowSetupJobTest, TwoCascadesShareTheMapSideBySideAndOneThatMissesTheReceiversIsCleared)
{
    for (bool reversed : {false, true})
    {
        SCOPED_TRACE(reversed ? "reversed depth" : "standard depth");
        MakeDownwardDirectional();
        // The first cascade ends 10.24 deep; the receivers end at 10.
        ShadowMapJobHeader& header = MakeHeader(2, {0.0f, 0.2f, 1.0f, 1.01f, 1.0201f});
        header.reversedDepth = reversed;
        AddCaster(header, MinMaxAABB(Vector3f(-2, -1, -10), Vector3f(2, 3, -5)));
        m_Receivers = MinMaxAABB(Vector3f(-2, -1, -9), Vector3f(2, 0, -5));
        ComputeShadowProjections(header);

        EXPECT_EQ(header.atlasColumns, 2);
        EXPECT_EQ(header.atlasRows, 1);
        EXPECT_EQ(header.tileWidth, 512);
        EXPECT_EQ(header.tileHeight, 512);
        ASSERT_TRUE(header.splits[0].valid);
        EXPECT_FALSE(header.splits[1].valid);
        // A 10-texel border around each tile.
        EXPECT_GT(header.splits[0].texelSizeX * 512.0f, 4.0f * 1.0195f);
        const Vector3f uv = ToTexture(header.worldToShadow[0], Vector3f(0, -0.5f, -7));
        EXPECT_GT(uv.x, 0.0f);
        EXPECT_LT(uv.x, 0.5f);
        for (int i = 0; i < 16; ++i)
        {
            const float expected = reversed && i == 14 ? 1.0f : 0.0f;
            EXPECT_EQ(header.worldToShadow[1][i], expected) << "element " << i;
            EXPECT_EQ(header.worldToShadow[2][i], expected) << "element " << i;
        }
        m_Header->DropReference(kMemTempJobAlloc);
        m_Header = nullptr;
        m_Receivers = MinMaxAABB(Vector3f(-2, -1, -10), Vector3f(2, 0, -5));
    }
}

TEST_F(ShadowSetupJobTest, WithoutCasterBoundsEveryCascadeIsInvalid)
{
    MakeDownwardDirectional();
    ShadowMapJobHeader& header = MakeHeader(4, {0.0f, 0.067f, 0.2f, 0.467f, 1.0f});
    m_CasterBounds = AABB(Vector3f(0, 0, -7), Vector3f(1, 1, 1));
    header.casterRecords.push_back(ShadowCasterRecord{&m_CasterBounds, 0, 1u, 0, 1});
    ComputeShadowProjections(header);
    for (int s = 0; s < 4; ++s)
    {
        EXPECT_FALSE(header.splits[s].valid);
        EXPECT_EQ(header.splits[s].projection[0], 1.0f);
        EXPECT_EQ(header.worldToShadow[s][14], 0.0f);
    }
    EXPECT_EQ(header.casterRecords[0].splitMask, 0xFu);
}

TEST_F(ShadowSetupJobTest, StableFitCascadesNeverReachPastTheShadowDistance)
{
    MakeDownwardDirectional();
    ShadowMapJobHeader& header = MakeHeader(2, {0.0f, 0.2f, 1.0f, 1.01f, 1.0201f});
    header.projectionMode = kShadowProjectionStableFit;
    header.stableFitProjection = header.cameraShadowData.shadowRangeProjection;
    header.stableFitCameraToWorld = Matrix4x4f::identity;
    header.cameraShadowData.shadowDistance = 40.0f;
    AddCaster(header, MinMaxAABB(Vector3f(-2, -1, -10), Vector3f(2, 3, -5)));
    ComputeShadowProjections(header);
    for (int s = 0; s < 2; ++s)
    {
        ASSERT_TRUE(header.splits[s].valid);
        EXPECT_LE(header.splits[s].splitFar, 40.0f);
        EXPECT_GT(header.splitSpheres[s].w, 0.0f);
        EXPECT_LT(header.splitSpheres[s].w, 40.0f * 40.0f);
        // The sphere lies in front of the camera.
        EXPECT_LT(header.splitSpheres[s].z, 0.0f);
    }
    EXPECT_LT(header.splitSpheres[0].z, 0.0f);
    EXPECT_GT(header.splitSpheres[0].z, header.splitSpheres[1].z);
}

TEST_F(ShadowSetupJobTest, ANegativeNearPlaneOffsetLeavesTheNearPlaneAndAPositiveOneMovesItTenfold)
{
    MakeDownwardDirectional();
    float nearPlanes[2];
    const float offsets[2] = {-1.0f, 0.5f};
    for (int i = 0; i < 2; ++i)
    {
        ShadowMapJobHeader& header = MakeHeader(1, {0.0f, 1.0f, 1.01f, 1.0201f, 1.030301f});
        header.nearPlaneOffset = offsets[i];
        AddCaster(header, MinMaxAABB(Vector3f(-2, -1, -10), Vector3f(2, 3, -5)));
        ComputeShadowProjections(header);
        nearPlanes[i] = header.splits[0].projectionNear;
        const float halfDepth = header.splits[0].projectionFar / 2.3f;
        if (i == 0)
        {
            EXPECT_NEAR(nearPlanes[i], halfDepth * 0.1f, 1e-5f);
        }
        m_Header->DropReference(kMemTempJobAlloc);
        m_Header = nullptr;
    }
    EXPECT_NEAR(nearPlanes[1], nearPlanes[0] - 5.0f, 1e-4f);
}

TEST_F(ShadowSetupJobTest, ASpotLightsMapIsCentredOnItsAxis)
{
    for (bool reversed : {false, true})
    {
        SCOPED_TRACE(reversed ? "reversed depth" : "standard depth");
        m_Light->m_Type = kLightSpot;
        m_Light->m_Range = 10.0f;
        m_Light->m_LocalToWorld.MakeBasisAndPosition(Vector3f(1, 2, 3), Vector3f(0, 0, -1), Vector3f(0, 1, 0),
                                                     Vector3f(1, 0, 0));
        Matrix4x4f::InvertAffine(m_Light->m_LocalToWorld, m_Light->m_WorldToLocal);
        ShadowMapJobHeader& header = MakeHeader(1, {0.0f, 1.0f, 1.01f, 1.0201f, 1.030301f});
        header.reversedDepth = reversed;
        AddCaster(header, MinMaxAABB(Vector3f(4, 1, 2), Vector3f(5, 3, 4)));
        ComputeShadowProjections(header);

        EXPECT_EQ(header.lightDirection, Vector3f(1, 0, 0));
        const Vector3f near = ToTexture(header.worldToShadow[0], Vector3f(2, 2, 3));
        const Vector3f far = ToTexture(header.worldToShadow[0], Vector3f(10, 2, 3));
        EXPECT_NEAR(near.x, 0.5f, 1e-5f);
        EXPECT_NEAR(near.y, 0.5f, 1e-5f);
        EXPECT_NEAR(far.x, 0.5f, 1e-5f);
        EXPECT_NEAR(far.y, 0.5f, 1e-5f);
        // Depth grows away from the light, or shrinks under reversed depth.
        EXPECT_EQ(near.z < far.z, !reversed);
        // Off the axis towards the light's right, the map's x grows.
        EXPECT_GT(ToTexture(header.worldToShadow[0], Vector3f(5, 2, 2)).x, 0.5f);
        m_Header->DropReference(kMemTempJobAlloc);
        m_Header = nullptr;
    }
}

TEST_F(ShadowSetupJobTest, EachCubeFaceLooksAlongItsAxisFromThePointLight)
{
    m_Light->m_Type = kLightPoint;
    m_Light->m_Range = 20.0f;
    m_Light->m_Shadows.m_NearPlane = 0.05f;
    m_Light->m_LocalToWorld.MakeTranslation(Vector3f(1, 2, 3));
    ShadowMapJobHeader& header = MakeHeader(1, {0.0f, 1.0f, 1.01f, 1.0201f, 1.030301f});
    AddCaster(header, MinMaxAABB(Vector3f(4, 1, 2), Vector3f(5, 3, 4)));
    ComputeShadowProjections(header);

    const Vector3f looks[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int f = 0; f < 6; ++f)
    {
        EXPECT_EQ(header.cubeFaceAxes[f], -looks[f]) << "face " << f;
        const Vector3f view =
            geometrymath::MultiplyPoint3(header.cubeFaceViews[f], Vector3f(1, 2, 3) + looks[f] * 4.0f);
        EXPECT_NEAR(view.x, 0.0f, 1e-5f) << "face " << f;
        EXPECT_NEAR(view.y, 0.0f, 1e-5f) << "face " << f;
        EXPECT_NEAR(view.z, -4.0f, 1e-5f) << "face " << f;
    }
    // Near: max(0.05, min(0.1, 0.2)); far: 1.01 × 20.
    Matrix4x4f expected;
    expected.MakePerspective(90.0f, 1.0f, 0.1f, 20.2f);
    EXPECT_TRUE(header.cubeFaceProjections[0].ApproximatelyEqual(expected, 1e-6f));
}

TEST_F(ShadowSetupJobTest, CasterBoundsCoverTheVisibleCastersOrAllWhenNoneIsVisible)
{
    MakeDownwardDirectional();
    m_Header = ShadowMapJobHeader::Create(*m_Light, m_Receivers, MakeCamera());
    // Only what lies at negative x is in view.
    m_Header->cameraShadowData.viewPlanes[0] = Plane(Vector3f(-1, 0, 0), 0.0f);
    for (int p = 1; p < ShadowCullingData::kFrustumPlaneCount; ++p)
        m_Header->cameraShadowData.viewPlanes[p] = Plane(Vector3f(0, 1, 0), 1000.0f);
    auto addNode = [&](const Vector3f& center)
    {
        RenderNode node;
        node.worldAABB = AABB(center, Vector3f(1, 1, 1));
        m_Header->casterNodes.nodes.push_back(node);
    };
    addNode(Vector3f(5, 0, 0));
    addNode(Vector3f(9, 0, 0));
    CollectShadowCasters(*m_Header);
    // Nodes without drawable materials make no records.
    EXPECT_EQ(m_Header->casterRecords.size(), 0u);
    EXPECT_EQ(m_Header->casterBounds.m_Min, Vector3f(4, -1, -1));
    EXPECT_EQ(m_Header->casterBounds.m_Max, Vector3f(10, 1, 1));

    m_Header->DropReference(kMemTempJobAlloc);
    m_Header = ShadowMapJobHeader::Create(*m_Light, m_Receivers, MakeCamera());
    m_Header->cameraShadowData.viewPlanes[0] = Plane(Vector3f(-1, 0, 0), 0.0f);
    for (int p = 1; p < ShadowCullingData::kFrustumPlaneCount; ++p)
        m_Header->cameraShadowData.viewPlanes[p] = Plane(Vector3f(0, 1, 0), 1000.0f);
    addNode(Vector3f(-5, 0, 0));
    addNode(Vector3f(9, 0, 0));
    CollectShadowCasters(*m_Header);
    EXPECT_EQ(m_Header->casterBounds.m_Min, Vector3f(-6, -1, -1));
    EXPECT_EQ(m_Header->casterBounds.m_Max, Vector3f(-4, 1, 1));
}

TEST(ShadowCasterSplitMasks, StableFitDropsTheCascadesWhoseCircleACasterMisses)
{
    const Vector3f right(1, 0, 0), up(0, 0, 1);
    ShadowSplit splits[2];
    splits[0].valid = splits[1].valid = true;
    splits[0].sphereCenter = Vector3f(0, 0, 0);
    splits[0].sphereRadius = 2.0f;
    splits[1].sphereCenter = Vector3f(10, 0, 0);
    splits[1].sphereRadius = 4.0f;
    const AABB nearFirst(Vector3f(0, 5, 1), Vector3f(0.5f, 0.5f, 0.5f));
    const AABB between(Vector3f(4, -3, 0), Vector3f(2, 2, 2));
    dynamic_array<ShadowCasterRecord> records(kMemTempJobAlloc);
    records.push_back(ShadowCasterRecord{&nearFirst, 0, 1u, 0, 1});
    records.push_back(ShadowCasterRecord{&between, 1, 1u, 1, 2});

    ComputeCasterSplitMasks(records, splits, 2, right, up, kShadowProjectionStableFit);
    // Height along the light does not matter, only the light plane.
    EXPECT_EQ(records[0].splitMask, 0x1u);
    EXPECT_EQ(records[1].splitMask, 0x3u);

    ComputeCasterSplitMasks(records, splits, 2, right, up, kShadowProjectionCloseFit);
    EXPECT_EQ(records[0].splitMask, 0x3u);
    records[0].splitMask = 1u;
    ComputeCasterSplitMasks(records, splits, 1, right, up, kShadowProjectionCloseFit);
    EXPECT_EQ(records[0].splitMask, 1u);
}

TEST(ShadowReversedDepth, OnlyTheDepthRowIsNegated)
{
    Matrix4x4f projection;
    projection.MakePerspective(60.0f, 1.5f, 0.3f, 100.0f);
    Matrix4x4f out;
    AdjustProjectionForReversedDepth(false, projection, out);
    EXPECT_TRUE(out.ApproximatelyEqual(projection, 0.0f));
    AdjustProjectionForReversedDepth(true, projection, out);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(out[i], i % 4 == 2 ? -projection[i] : projection[i]) << "element " << i;
}

struct FormatCase
{
    bool openGLES;
    std::vector<int> supported;
    std::optional<ShadowMapFormat> cube;
    ShadowMapFormat flat;
};

TEST(ShadowMapFormat, CubeMapsTakeRGBAOnOpenGLESAndTheFirstFloatFormatElsewhere)
{
    const FormatCase cases[] = {
        {true, {0, 14, 3}, kShadowMapFormatRGBA32, kShadowMapFormatShadowMap},
        // No fallback on OpenGL ES.
        {true, {14, 12}, std::nullopt, kShadowMapFormatDepth},
        {false, {0, 14, 12, 15}, kShadowMapFormatRFloat, kShadowMapFormatDepth},
        {false, {12, 15}, kShadowMapFormatRGFloat, kShadowMapFormatDepth},
        {false, {15, 3}, kShadowMapFormatRHalf, kShadowMapFormatShadowMap},
        {false, {0}, std::nullopt, kShadowMapFormatDepth},
    };
    for (const FormatCase& c : cases)
    {
        GraphicsCaps caps;
        caps.isOpenGLES = c.openGLES;
        for (bool& supported : caps.supportsRenderTextureFormat)
            supported = false;
        for (int format : c.supported)
            caps.supportsRenderTextureFormat[format] = true;
        EXPECT_EQ(SelectCubeShadowMapFormat(caps), c.cube) << "OpenGL ES " << c.openGLES;
        EXPECT_EQ(SelectFlatShadowMapFormat(caps), c.flat) << "OpenGL ES " << c.openGLES;
    }
}

TEST(PrepareShadowMapJob, NoReceiversOrNoCastersGiveNoHeaderAndKeepNoLightReference)
{
    SharedLightData light(kMemDefault);
    light.m_Type = kLightDirectional;
    CameraCullingOutput output;
    output.shadowedLights.push_back(ShadowedLightRecord{});
    VisibleLight visible;
    visible.light = &light;
    visible.shadowIndex = 0;
    const float inf = std::numeric_limits<float>::infinity();

    EXPECT_EQ(PrepareShadowMapJob(output, visible, MinMaxAABB(Vector3f(inf, inf, inf), Vector3f(1, 1, 1))), nullptr);
    EXPECT_EQ(PrepareShadowMapJob(output, visible, MinMaxAABB(Vector3f(0, 0, 0), Vector3f(-inf, -inf, -inf))), nullptr);
    const MinMaxAABB receivers(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    // The record's caster lists are empty.
    EXPECT_EQ(PrepareShadowMapJob(output, visible, receivers), nullptr);
    EXPECT_EQ(light.GetRefCount(), 1);
    // A shadow index without a record.
    visible.shadowIndex = 1;
    EXPECT_EQ(PrepareShadowMapJob(output, visible, receivers), nullptr);
}
} // namespace

namespace
{
// A stable fit snaps the map to whole texels: when the camera moves by part of a texel, a fixed world
// point keeps its texel, or moves by whole texels, never by a fraction.
TEST_F(ShadowSetupJobTest, StableFitMovesTheMapByWholeTexelsOnly)
{
    MakeDownwardDirectional();
    const auto pointOnMap = [&](float cameraX)
    {
        if (m_Header != nullptr)
            m_Header->DropReference(kMemTempJobAlloc);
        ShadowMapJobHeader& header = MakeHeader(1, {0.0f, 1.0f, 1.01f, 1.0201f, 1.030301f});
        header.projectionMode = kShadowProjectionStableFit;
        header.stableFitProjection = header.cameraShadowData.shadowRangeProjection;
        header.stableFitCameraToWorld.MakeTranslation(Vector3f(cameraX, 0.0f, 0.0f));
        AddCaster(header, MinMaxAABB(Vector3f(-2, -1, -10), Vector3f(2, 3, -5)));
        ComputeShadowProjections(header);
        EXPECT_TRUE(header.splits[0].valid);
        return std::pair{ToTexture(header.worldToShadow[0], Vector3f(0.7f, 0.0f, -7.0f)), header.splits[0].texelSizeX};
    };
    const auto [origin, texel] = pointOnMap(0.0f);
    ASSERT_GT(texel, 0.0f);
    for (float move : {0.1f, 0.45f, 0.8f, 1.3f, 2.6f})
    {
        const Vector3f moved = pointOnMap(move * texel).first;
        const float texels = (moved.x - origin.x) * float(m_Header->width);
        EXPECT_NEAR(texels, std::round(texels), 1e-2f) << "a move of " << move << " texels";
        // The map follows the camera: the point moves the other way, by the whole texels of the move.
        EXPECT_GE(std::fabs(texels), std::floor(move) - 1e-2f);
        EXPECT_LE(std::fabs(texels), std::ceil(move) + 1e-2f);
        EXPECT_NEAR(moved.y, origin.y, 1e-2f / float(m_Header->height));
    }
}
} // namespace
