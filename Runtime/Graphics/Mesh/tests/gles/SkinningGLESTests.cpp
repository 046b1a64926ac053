#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "Runtime/Core/Math/VertexKernels/SkinVertices.h"
#include "Runtime/GfxDevice/GeometryJobs.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestMesh.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestProgram.h"
#include "Runtime/Graphics/Mesh/DeformSkinnedMesh.h"
#include "Runtime/Graphics/Mesh/SkinMeshInfo.h"

namespace
{
constexpr int kWidth = 80;
constexpr int kHeight = 120;

// The reference: the two bones' matrices blended by the weights in double precision, applied to the point.
void ReferenceSkin(const double (&bones)[2][2], const BoneInfluence2& influence, float x, float y, double& outX,
                   double& outY)
{
    outX = x;
    outY = y;
    for (int i = 0; i < 2; ++i)
    {
        outX += double(influence.weight[i]) * bones[influence.boneIndex[i]][0];
        outY += double(influence.weight[i]) * bones[influence.boneIndex[i]][1];
    }
}

// A quad of the colour program's vertices, skinned with two bones per vertex by a geometry job into the
// vertex buffer it is drawn from: bone 0 moves by (10, 20), bone 1 by (30, 20); the left corners follow
// bone 0, the right ones both bones half and half, which puts the quad at x 10..40, y 20..60.
TEST(SkinningGLES, ATwoBoneRecordSkinnedByAGeometryJobDrawsWhereTheReferencePutsIt)
{
    GfxDeviceGLES* device = glestest::DrawIntoMainTarget();
    ASSERT_NE(device, nullptr);
    const uint8_t red[4] = {255, 0, 0, 255};
    const std::vector<glestest::Vertex> source = {glestest::At(0, 0, red), glestest::At(20, 0, red),
                                                  glestest::At(20, 40, red), glestest::At(0, 40, red)};
    const BoneInfluence2 influences[4] = {
        {{1, 0}, {0, 1}}, {{0.5f, 0.5f}, {0, 1}}, {{0.5f, 0.5f}, {0, 1}}, {{1, 0}, {0, 1}}};
    const double bones[2][2] = {{10, 20}, {30, 20}};

    glestest::Mesh quad(source, glestest::kClockwiseQuad);
    const int64_t bytes = int64_t(source.size() * sizeof(glestest::Vertex));
    device->UpdateBufferData(quad.vertexBuffer, 1, 0, bytes, nullptr, 0);

    SkinMeshInfo* info = SkinMeshInfo::Allocate(2, 0, false);
    ASSERT_NE(info, nullptr);
    info->bonesPerVertex = 2;
    info->skin = influences;
    info->boneCount = 2;
    info->source = reinterpret_cast<const uint8_t*>(source.data());
    info->sourceStride = info->destinationStride = sizeof(glestest::Vertex);
    info->vertexCount = uint32_t(source.size());
    for (int b = 0; b < 2; ++b)
    {
        info->boneMatrices[b] = Matrix4x4f::identity;
        info->boneMatrices[b].Get(0, 3) = float(bones[b][0]);
        info->boneMatrices[b].Get(1, 3) = float(bones[b][1]);
    }
    GeometryJob job{
        device->AllocateGeometryJobFence(), &info->job, quad.vertexBuffer, 0, int32_t(bytes), nullptr, 0, 0};
    device->ScheduleGeometryJobs(&SkinningGeometryJob, &job, 1);
    device->EndGeometryJob(job.fence);

    const float black[4] = {0, 0, 0, 1};
    device->ClearTarget(kClearColor | kClearDepth, black, 1.0f, 0);
    glestest::Program program(glestest::kColoredSource, "Test/Skinned");
    program.Apply();
    quad.Draw(glestest::Layout(true, false));
    const std::vector<uint8_t> pixels = glestest::ReadBackMainTarget(*device);

    double left = 1e9, right = -1e9, bottom = 1e9, top = -1e9;
    for (size_t v = 0; v < source.size(); ++v)
    {
        double x, y;
        ReferenceSkin(bones, influences[v], source[v].x, source[v].y, x, y);
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
        {
            const double cx = x + 0.5, cy = y + 0.5;
            // A pixel centre within half a pixel of an edge may go either way.
            if (std::abs(cx - left) < 0.5 || std::abs(cx - right) < 0.5 || std::abs(cy - bottom) < 0.5 ||
                std::abs(cy - top) < 0.5)
                continue;
            const bool inside = cx > left && cx < right && cy > bottom && cy < top;
            const uint8_t* p = &pixels[(size_t(y) * kWidth + x) * 4];
            if (p[0] != (inside ? 255 : 0) || p[1] != 0 || p[2] != 0)
                ++wrong;
        }
    EXPECT_EQ(wrong, 0);
    if (wrong != 0)
        glestest::WriteMainTargetPNG(testing::TempDir() + "skinned-quad.png", pixels);
    EXPECT_TRUE(device->GL().CheckGLError("skinned draw", __FILE__, __LINE__));
    device->ResetCachedState();
}
} // namespace
