#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/BatchVertexTransform.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestProgram.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
constexpr int kWidth = 80;
constexpr int kHeight = 120;
// The channels the program reads: position and colour.
const uint32_t kProgramChannels = (1u << kVertexChannelPosition) | (1u << kVertexChannelColor);

// Vertices in target pixels through the built-in matrix, coloured by their vertex colour.
struct ColoredProgram : glestest::Program
{
    ColoredProgram() : glestest::Program(glestest::kColoredSource, "Test/Dynamic") {}
};

// A mesh vertex as the dynamic batch reads it: position and 8-bit colour.
struct MeshVertex
{
    float x, y, z;
    uint8_t r, g, b, a;
};

class DynamicVBOGLES : public testing::Test
{
protected:
    void SetUp() override
    {
        device = glestest::DrawIntoMainTarget();
        const float clear[4] = {0.0f, 0.0f, 1.0f, 1.0f};
        device->ClearTarget(kClearColor | kClearDepth, clear, 1.0f, 0);
    }
    void TearDown() override
    {
        EXPECT_TRUE(device->GL().CheckGLError("dynamic buffer", __FILE__, __LINE__));
        // The frame's chunks are done with, as at the end of a player frame.
        device->AdvanceDynamicBufferFrame(int32_t(DynamicVBO::NextMainFrame()));
        device->ResetCachedState();
    }

    // Exact RGBA at a pixel, with the pixel's value in the failure message.
    void ExpectPixel(const std::vector<uint8_t>& pixels, int x, int y, const uint8_t (&rgba)[4])
    {
        const uint8_t* p = &pixels[(size_t(y) * kWidth + x) * 4];
        EXPECT_TRUE(p[0] == rgba[0] && p[1] == rgba[1] && p[2] == rgba[2] && p[3] == rgba[3])
            << "pixel " << x << "," << y << " is " << int(p[0]) << "," << int(p[1]) << "," << int(p[2]) << ","
            << int(p[3]);
    }
    std::vector<uint8_t> ReadBack() { return glestest::ReadBackMainTarget(*device); }
    void DrawImmediateTriangle()
    {
        // Clockwise on the screen, the engine's front face: the lower left half of the target.
        device->ImmediateBegin(kPrimitiveTriangles, &kProgramChannels);
        device->ImmediateColor(1.0f, 0.0f, 0.0f, 1.0f);
        device->ImmediateVertex(0.0f, 0.0f, 0.0f);
        device->ImmediateVertex(0.0f, float(kHeight), 0.0f);
        device->ImmediateVertex(float(kWidth), 0.0f, 0.0f);
        device->ImmediateEnd();
    }

    GfxDeviceGLES* device = nullptr;
    const uint8_t kRed[4] = {255, 0, 0, 255};
    const uint8_t kGreen[4] = {0, 255, 0, 255};
    const uint8_t kBlue[4] = {0, 0, 255, 255};
};
} // namespace

TEST_F(DynamicVBOGLES, AnImmediateTriangleAndADynamicBatchQuadReadBackAsDrawn)
{
    ColoredProgram colored;
    ASSERT_TRUE(colored.program->IsSupported());
    colored.Apply();
    DrawImmediateTriangle();

    // A 40x60 quad at the origin, moved by the batch's matrix into the upper right quarter.
    const MeshVertex corners[4] = {
        {0, 0, 0, 0, 255, 0, 255}, {0, 60, 0, 0, 255, 0, 255}, {40, 60, 0, 0, 255, 0, 255}, {40, 0, 0, 0, 255, 0, 255}};
    BatchVertexSource source{};
    source.streams[0] = reinterpret_cast<const uint8_t*>(corners);
    source.strides[0] = sizeof(MeshVertex);
    source.channels[kVertexChannelPosition] = {0, 0, 0, 3};
    source.channels[kVertexChannelColor] = {0, 12, 2, 4};
    VertexDeclarationKey packed{};
    packed.channels[kVertexChannelPosition] = {0, 0, 0, 3};
    packed.channels[kVertexChannelColor] = {0, 12, 2, 4};
    const uint16_t quad[4] = {0, 1, 2, 3};
    Matrix4x4f moved;
    moved.MakeIdentity();
    moved.GetPtr()[12] = 40.0f;
    moved.GetPtr()[13] = 60.0f;
    const GfxDeviceStats before = device->GetFrameStats();
    device->BeginDynamicBatch(&kProgramChannels, kProgramChannels, 16, device->LookupVertexDeclaration(packed), 4, 4,
                              kPrimitiveQuads);
    ASSERT_TRUE(device->IsDynamicBatchOpen());
    device->AddDynamicBatchGeometry(moved, source, 0, 4, quad, 4);
    device->EndDynamicBatch(0);
    EXPECT_EQ(device->GetFrameStats().drawCalls, before.drawCalls + 1);
    EXPECT_EQ(device->GetFrameStats().dynamicBatchedPrimitives, before.dynamicBatchedPrimitives + 2);

    const std::vector<uint8_t> pixels = ReadBack();
    ExpectPixel(pixels, 5, 5, kRed);
    ExpectPixel(pixels, 60, 5, kRed);
    ExpectPixel(pixels, 5, 100, kRed);
    ExpectPixel(pixels, 70, 50, kBlue);
    ExpectPixel(pixels, 20, 110, kBlue);
    ExpectPixel(pixels, 50, 70, kGreen);
    ExpectPixel(pixels, 79, 119, kGreen);
}

TEST_F(DynamicVBOGLES, AChunkLargerThanTheDeviceCanHoldFailsAndTheNextOneDraws)
{
    DynamicVBO* dynamic = AcquireDynamicVertexBuffer(*device);
    ASSERT_NE(dynamic, nullptr);
    {
        LogCapture log;
        // 2.6 GB of immediate-sized vertices: more than a GL buffer of this device takes.
        DynamicVBOChunkHandle chunk;
        EXPECT_FALSE(dynamic->GetChunk(88, 30000000, 0, kPrimitiveTriangles, chunk));
        EXPECT_EQ(chunk.vertices, nullptr);
        EXPECT_EQ(chunk.indices, nullptr);
        EXPECT_TRUE(log.Contains("cannot be stored"));
        const GfxDeviceStats before = device->GetFrameStats();
        dynamic->ReleaseChunk(chunk, 3, 0);
        dynamic->DrawChunk(chunk, &kProgramChannels, kProgramChannels, nullptr, nullptr, 0);
        EXPECT_EQ(device->GetFrameStats().drawCalls, before.drawCalls);
    }
    ColoredProgram colored;
    colored.Apply();
    DrawImmediateTriangle();
    const std::vector<uint8_t> pixels = ReadBack();
    ExpectPixel(pixels, 5, 5, kRed);
    ExpectPixel(pixels, 75, 115, kBlue);
}
