#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Files/ReportMessageOnce.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/opengles/DrawBufferGLES.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"
#include "Runtime/GfxDevice/opengles/TextureBlitterGLES.h"
#include "Runtime/GfxDevice/opengles/tests/GLCallCounter.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestMesh.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestProgram.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
// The matrix sources each program reads, for the upload tests.
const char* const kAllMatricesSource = R"(#version 300 es
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 tessaly_ObjectToWorld;
uniform highp mat4 tessaly_WorldToObject;
#ifdef VERTEX
in highp vec4 _glesVertex;
void main()
{
    gl_Position = glstate_matrix_mvp * glstate_matrix_modelview0 * tessaly_ObjectToWorld * tessaly_WorldToObject *
                  _glesVertex;
}
#endif
#ifdef FRAGMENT
out lowp vec4 fragment;
void main() { fragment = vec4(1.0); }
#endif
)";

constexpr int kWidth = 80;
constexpr int kHeight = 120;
constexpr int32_t kTexFormatRGBA32Code = 4;

using glestest::At;
using glestest::kClockwiseQuad;
using glestest::kColoredSource;
using glestest::kTexturedSource;
using glestest::Layout;
using glestest::MaskOf;
using glestest::Mesh;
using glestest::Program;
using glestest::Vertex;

Matrix4x4f Moved()
{
    Matrix4x4f moved = Matrix4x4f::identity;
    moved[12] = 5.0f;
    return moved;
}

class DrawPathGLES : public testing::Test
{
protected:
    void SetUp() override
    {
        // Each test expects its own once-reports.
        ClearReportedMessages();
        device = glestest::DrawIntoMainTarget();
    }
    void TearDown() override
    {
        EXPECT_TRUE(device->GL().CheckGLError("draw path", __FILE__, __LINE__));
        // The other tests of the binary start from the context's defaults.
        device->ResetCachedState();
    }

    std::vector<uint8_t> ReadBack() { return glestest::ReadBackMainTarget(*device); }

    GfxDeviceGLES* device = nullptr;
};

TEST_F(DrawPathGLES, AScriptedFrameReadsBackAsItsAnalyticPixels)
{
    const float clear[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    device->ClearTarget(kClearColor | kClearDepth, clear, 1.0f, 0);

    // A flat red rectangle over the lower left quarter through the vertex colours.
    Program colored(kColoredSource);
    ASSERT_TRUE(colored.program->IsSupported());
    const uint8_t red[4] = {255, 0, 0, 255};
    Mesh flat({At(0, 0, red), At(40, 0, red), At(40, 60, red), At(0, 60, red)}, kClockwiseQuad);
    colored.Apply();
    const GfxDeviceStats before = device->GetFrameStats();
    flat.Draw(Layout(true, false));
    EXPECT_EQ(device->GetFrameStats().drawCalls, before.drawCalls + 1);
    EXPECT_EQ(device->GetFrameStats().primitives, before.primitives + 2);
    EXPECT_EQ(device->GetFrameStats().vertices, before.vertices + 4);

    // A triangle whose colour runs from black at x = 0 to green at x = 40, over the upper left quarter.
    const uint8_t black[4] = {0, 0, 0, 255};
    const uint8_t green[4] = {0, 255, 0, 255};
    Mesh gradient({At(0, 60, black), At(40, 60, green), At(40, 120, green), At(0, 120, black)}, kClockwiseQuad);
    gradient.Draw(Layout(true, false));

    // A 2x2 texture sampled at its texel centres over the right half below y = 100: each quarter of it is
    // one texel. Above it the clear colour stays.
    Program textured(kTexturedSource);
    ASSERT_TRUE(textured.program->IsSupported());
    const TextureID texture = device->AllocateTextureId();
    const uint8_t texels[16] = {255, 255, 0, 255, 0, 255, 255, 255, 255, 0, 255, 255, 255, 255, 255, 255};
    device->UploadTexture2D(
        texture, TextureUpload2DDesc{kTexDim2D, texels, sizeof(texels), 2, 2, kTexFormatRGBA32Code, 1, 0, 0, 0});
    device->SetTextureSamplingParams(texture,
                                     TextureSamplingDesc{kTexDim2D, TextureFilterMode::kPoint, 1, 0, 0.0f, false, 0});
    Mesh quad({At(40, 0, black, 0, 0), At(80, 0, black, 1, 0), At(80, 100, black, 1, 1), At(40, 100, black, 0, 1)},
              kClockwiseQuad);
    textured.Apply(texture);
    quad.Draw(Layout(false, true));

    const std::vector<uint8_t> pixels = ReadBack();
    // Green of the gradient at the centre of column x.
    const auto ramp = [](int x) { return int(std::lround((x + 0.5) / 40.0 * 255.0)); };
    struct Expected
    {
        int x, y;
        int r, g, b;
        int tolerance; // flat regions are exact, interpolated ones within 1
    } expected[] = {
        {5, 5, 255, 0, 0, 0},        {35, 55, 255, 0, 0, 0},       {0, 62, 0, ramp(0), 0, 1},
        {20, 90, 0, ramp(20), 0, 1}, {39, 118, 0, ramp(39), 0, 1}, {45, 5, 255, 255, 0, 0},
        {75, 45, 0, 255, 255, 0},    {45, 55, 255, 0, 255, 0},     {75, 95, 255, 255, 255, 0},
        {60, 110, 64, 128, 191, 1},
    };
    bool matched = true;
    for (const Expected& e : expected)
    {
        const uint8_t* p = &pixels[(size_t(e.y) * kWidth + e.x) * 4];
        const bool same = std::abs(p[0] - e.r) <= e.tolerance && std::abs(p[1] - e.g) <= e.tolerance &&
                          std::abs(p[2] - e.b) <= e.tolerance && p[3] == 255;
        EXPECT_TRUE(same) << "pixel " << e.x << "," << e.y << " is " << int(p[0]) << "," << int(p[1]) << ","
                          << int(p[2]) << "," << int(p[3]) << ", not " << e.r << "," << e.g << "," << e.b;
        matched = matched && same;
    }
    if (!matched)
    {
        const std::string path = testing::TempDir() + "draw-path-frame.png";
        glestest::WriteMainTargetPNG(path, pixels);
        ADD_FAILURE() << "the frame is in " << path;
    }
    device->DeleteTexture(texture);
}

// Which built-in matrices reach GL: only those whose values differ from what the program holds, whatever
// was recorded or applied since its last draw; after a reset of the cached state, all of them.
TEST_F(DrawPathGLES, BuiltinMatricesAreUploadedWhenTheProgramDoesNotHoldThem)
{
    Program program(kAllMatricesSource);
    Program other(kAllMatricesSource);
    ASSERT_TRUE(program.program->IsSupported());
    ASSERT_TRUE(other.program->IsSupported());
    Mesh triangle({At(0, 0), At(0, 10), At(10, 0)}, {0, 1, 2});
    program.Apply();
    triangle.Draw(Layout(false, false));

    const struct
    {
        const char* change;
        void (*apply)(GfxDeviceGLES&, Program& program, Program& other);
        int uploads;
    } cases[] = {
        {"nothing", [](GfxDeviceGLES&, Program&, Program&) {}, 0},
        {"the same projection again",
         [](GfxDeviceGLES& d, Program&, Program&) { d.RecordProjectionMatrix(d.GetProjectionMatrix()); }, 0},
        {"the program applied again", [](GfxDeviceGLES&, Program& p, Program&) { p.Apply(); }, 0},
        {"a moved world", [](GfxDeviceGLES& d, Program&, Program&) { d.RecordWorldMatrix(Moved()); }, 4},
        {"the same world again", [](GfxDeviceGLES& d, Program&, Program&) { d.RecordWorldMatrix(Moved()); }, 0},
        // The view takes the world's move and the world goes back to identity: the products stay.
        {"the move in the view", [](GfxDeviceGLES& d, Program&, Program&) { d.RecordViewMatrix(Moved()); }, 2},
        {"a moved projection", [](GfxDeviceGLES& d, Program&, Program&) { d.RecordProjectionMatrix(Moved()); }, 1},
        {"another program", [](GfxDeviceGLES&, Program&, Program& o) { o.Apply(); }, 4},
        {"the first program back", [](GfxDeviceGLES&, Program& p, Program&) { p.Apply(); }, 0},
        {"the cached state reset",
         [](GfxDeviceGLES& d, Program& p, Program&)
         {
             d.ResetCachedState();
             p.Apply();
         },
         4},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.change);
        TESSALY_COUNT_GL_CALLS(device->GL(), glUniformMatrix4fv);
        c.apply(*device, program, other);
        triangle.Draw(Layout(false, false));
        EXPECT_EQ(glUniformMatrix4fvCounter.calls, c.uploads);
    }

    // A world matrix without inverse gives an all-zero world-to-object matrix.
    Matrix4x4f flat = Matrix4x4f::identity;
    flat[10] = 0.0f;
    device->RecordWorldMatrix(flat);
    triangle.Draw(Layout(false, false));
    const GLint location = glGetUniformLocation(program.program->Program(), "tessaly_WorldToObject");
    float inverse[16];
    glGetUniformfv(program.program->Program(), location, inverse);
    for (float value : inverse)
        EXPECT_EQ(value, 0.0f);
}

TEST_F(DrawPathGLES, StatisticsCountOneDrawCallPerCallAndEveryRangeByItsInstances)
{
    Program program(kColoredSource);
    Mesh mesh({At(0, 0), At(0, 10), At(10, 0), At(10, 10), At(20, 0), At(20, 10)},
              {0, 1, 2, 2, 1, 3, 2, 3, 4, 4, 3, 5});
    program.Apply();
    const struct
    {
        GfxPrimitiveType topology;
        uint32_t indexCount;
        uint32_t instances;
        int primitives; // per instance
    } ranges[] = {
        {kPrimitiveTriangles, 12, 0, 4}, // no instance count draws one
        {kPrimitiveTriangleStrip, 6, 2, 4},
        {kPrimitiveLineStrip, 5, 3, 4},
        {kPrimitivePoints, 3, 1, 3},
    };
    std::vector<DrawBuffersRange> draws;
    int primitives = 0;
    int vertices = 0;
    for (const auto& r : ranges)
    {
        draws.push_back({r.topology, 0, r.indexCount, 0, 0, 6, r.instances, 0});
        primitives += int(std::max(r.instances, 1u)) * r.primitives;
        vertices += int(std::max(r.instances, 1u)) * 6;
    }
    const GfxDeviceStats before = device->GetFrameStats();
    const VertexStreamSource stream{mesh.vertexBuffer, sizeof(Vertex)};
    const VertexDeclarationKey layout = Layout(true, false);
    device->DrawBuffers(mesh.indexBuffer, &stream, 1, draws.data(), int(draws.size()),
                        device->LookupVertexDeclaration(layout), MaskOf(layout));
    const GfxDeviceStats& after = device->GetFrameStats();
    EXPECT_EQ(after.drawCalls - before.drawCalls, 1);
    EXPECT_EQ(after.drawRanges - before.drawRanges, 4);
    EXPECT_EQ(after.primitives - before.primitives, primitives);
    EXPECT_EQ(after.primitivesCopy - before.primitivesCopy, primitives);
    EXPECT_EQ(after.vertices - before.vertices, vertices);
    // Points leave no program point size behind them.
    EXPECT_FALSE(device->GL().IsEnabled(kGLCapProgramPointSize));

    // Without a declaration nothing is drawn or counted; procedural draws are not counted either.
    device->DrawBuffers(mesh.indexBuffer, &stream, 1, draws.data(), 1, nullptr, MaskOf(layout));
    device->DrawProcedural(kPrimitiveTriangles, 3, 1);
    device->DrawProceduralIndexed(kPrimitiveTriangles, mesh.indexBuffer, 3, 1, 0);
    EXPECT_EQ(device->GetFrameStats().drawCalls, after.drawCalls);
    EXPECT_EQ(device->GetFrameStats().drawRanges, after.drawRanges);
}

std::vector<uint8_t> BufferContents(GfxBuffer* buffer)
{
    const DataBufferGLES* data = static_cast<VertexBufferGLES*>(buffer)->Data();
    std::vector<uint8_t> bytes(size_t(buffer->size));
    glBindBuffer(GL_COPY_READ_BUFFER, data->Name());
    const void* mapped = glMapBufferRange(GL_COPY_READ_BUFFER, 0, GLsizeiptr(bytes.size()), GL_MAP_READ_BIT);
    std::memcpy(bytes.data(), mapped, bytes.size());
    glUnmapBuffer(GL_COPY_READ_BUFFER);
    glBindBuffer(GL_COPY_READ_BUFFER, 0);
    return bytes;
}

// Writes land at their offset whether the device maps GL memory or writes through its CPU copy; a range
// outside the buffer gets no pointer at all.
TEST_F(DrawPathGLES, BufferWritesLandAtTheirOffsetAndRangesOutsideTheBufferAreRefused)
{
    GraphicsCapsGLES& caps = GetGraphicsCapsGLES();
    const bool mapping = caps.hasMapBufferRange;
    for (bool mapped : {true, false})
    {
        SCOPED_TRACE(mapped ? "mapped" : "CPU copy");
        caps.hasMapBufferRange = mapped;
        GfxBuffer* buffer = device->CreateVertexBuffer();
        const std::vector<uint8_t> zeros(512, 0);
        device->UpdateBufferData(buffer, 1, 0, 512, zeros.data(), 0);

        uint8_t* write = static_cast<uint8_t*>(device->BeginBufferWrite(buffer, 256, 16));
        ASSERT_NE(write, nullptr);
        for (int i = 0; i < 16; ++i)
            write[i] = uint8_t(i + 1);
        device->EndBufferWrite(buffer, 16);
        const std::vector<uint8_t> bytes = BufferContents(buffer);
        EXPECT_EQ(bytes[255], 0);
        EXPECT_EQ(bytes[256], 1);
        EXPECT_EQ(bytes[271], 16);
        EXPECT_EQ(bytes[272], 0);

        const struct
        {
            int64_t offset, size;
        } outside[] = {{-1, 4}, {512, 1}, {500, 13}, {0, -4}, {513, 0}};
        for (const auto& range : outside)
            EXPECT_EQ(device->BeginBufferWrite(buffer, range.offset, range.size), nullptr)
                << range.offset << "+" << range.size;
        // A buffer deleted in the middle of a write leaves nothing mapped for the pool's next user.
        ASSERT_NE(device->BeginBufferWrite(buffer, 0, 0), nullptr);
        device->DeleteBuffer(buffer);
        GfxBuffer* next = device->CreateVertexBuffer();
        device->UpdateBufferData(next, 1, 0, 512, zeros.data(), 0);
        EXPECT_NE(device->BeginBufferWrite(next, 0, 64), nullptr);
        device->EndBufferWrite(next, 64);
        device->DeleteBuffer(next);
    }
    caps.hasMapBufferRange = mapping;
}

TEST_F(DrawPathGLES, ReadBackReadsOnlyThePartOfTheRectangleOnTheTarget)
{
    const float clear[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    device->ClearTarget(kClearColor, clear, 1.0f, 0);
    std::vector<uint8_t> pixels(20 * 20 * 4, 7);
    ASSERT_TRUE(device->ReadbackPixels(kWidth - 10, -10, 20, 20, pixels.data()));
    const auto at = [&pixels](int x, int y) { return &pixels[(size_t(y) * 20 + x) * 4]; };
    EXPECT_EQ(at(0, 10)[0], 255); // on the target
    EXPECT_EQ(at(9, 19)[0], 255);
    EXPECT_EQ(at(10, 10)[0], 7); // right of it
    EXPECT_EQ(at(0, 9)[0], 7);   // below it
    EXPECT_FALSE(device->ReadbackPixels(kWidth, 0, 4, 4, pixels.data()));
}

// A geometry stage that takes triangles, fed with lines: reported once, drawn anyway.
TEST_F(DrawPathGLES, ATopologyTheGeometryStageDoesNotTakeIsReportedOnceAndDrawn)
{
    Program program(R"(#version 320 es
uniform highp mat4 glstate_matrix_mvp;
#ifdef VERTEX
in highp vec4 _glesVertex;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef GEOMETRY
layout(triangles) in;
layout(triangle_strip, max_vertices = 3) out;
void main()
{
    for (int i = 0; i < 3; ++i)
    {
        gl_Position = gl_in[i].gl_Position;
        EmitVertex();
    }
    EndPrimitive();
}
#endif
#ifdef FRAGMENT
out lowp vec4 fragment;
void main() { fragment = vec4(1.0); }
#endif
)");
    ASSERT_TRUE(program.program->IsSupported());
    ASSERT_TRUE(program.program->HasGeometryStage());
    program.Apply();
    for (int32_t stage : {1, 2, 3})
        EXPECT_TRUE(device->HasActiveShaderStage(stage)) << stage;
    EXPECT_FALSE(device->HasActiveShaderStage(4));
    Mesh mesh({At(0, 0), At(0, 10), At(10, 0)}, {0, 1, 2});
    LogCapture log;
    const GfxDeviceStats before = device->GetFrameStats();
    mesh.Draw(Layout(false, false));
    EXPECT_FALSE(log.Contains("geometry shader"));
    mesh.Draw(Layout(false, false), kPrimitiveLines);
    mesh.Draw(Layout(false, false), kPrimitiveLines);
    EXPECT_EQ(log.Count("The given primitive topology does not match with the topology expected by the geometry "
                        "shader"),
              1);
    EXPECT_EQ(device->GetFrameStats().drawCalls, before.drawCalls + 3);
    // GL refuses lines into a triangle stage; that error is the caller's to avoid.
    EXPECT_EQ(glGetError(), GLenum(GL_INVALID_OPERATION));
}

// A pass into a render texture, then the texture copied over the back buffer with the shared blitter: the back buffer
// shows the pass, its clear colour and its triangle.
TEST_F(DrawPathGLES, ARenderTexturePassBlittedToTheBackBufferShowsThePass)
{
    constexpr int32_t kRenderTextureARGB32 = 0;
    constexpr int kSide = 16;
    RenderSurfaceBase* texture = device->CreateRenderColorSurface(device->AllocateTextureId(), kSide, kSide, 1, 1,
                                                                  kTexDim2D, kRenderTextureARGB32, 0);
    ASSERT_NE(device->FindTextureRecord(texture->textureId), nullptr);
    device->SetRenderTargetsWithSelectors(SingleTargetSetup(texture, nullptr, kLoadActionDontCare));
    const float blue[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    device->ClearTarget(kClearColor, blue, 1.0f, 0);
    Matrix4x4f projection;
    projection.MakeOrthographic(0, kSide, 0, kSide, -1, 1);
    device->RecordProjectionMatrix(projection);
    Program colored(kColoredSource);
    colored.Apply();
    const uint8_t white[4] = {255, 255, 255, 255};
    // The lower half of the texture.
    Mesh half({At(0, 0, white), At(kSide, 0, white), At(kSide, kSide / 2, white), At(0, kSide / 2, white)},
              kClockwiseQuad);
    half.Draw(Layout(true, false));

    const glestest::Target& target = glestest::MainTarget();
    device->SetRenderTargetsWithSelectors(SingleTargetSetup(target.color, target.depth, kLoadActionDontCare));
    SharedTextureBlitter(*device).Blit(*device, texture->textureId);

    const std::vector<uint8_t> pixels = ReadBack();
    const auto at = [&pixels](int x, int y)
    { return std::vector<uint8_t>(&pixels[(size_t(y) * kWidth + x) * 4], &pixels[(size_t(y) * kWidth + x) * 4 + 4]); };
    EXPECT_EQ(at(10, 10), (std::vector<uint8_t>{255, 255, 255, 255}));
    EXPECT_EQ(at(70, 50), (std::vector<uint8_t>{255, 255, 255, 255}));
    EXPECT_EQ(at(10, 70), (std::vector<uint8_t>{0, 0, 255, 255}));
    EXPECT_EQ(at(70, 110), (std::vector<uint8_t>{0, 0, 255, 255}));
    if (HasFailure())
    {
        const std::string path = testing::TempDir() + "draw-path-render-texture.png";
        glestest::WriteMainTargetPNG(path, pixels);
        ADD_FAILURE() << "the frame is in " << path;
    }

    device->DestroyRenderSurface(texture);
}
// The back buffer's depth and stencil clear is held until something draws into the target: a frame that
// draws nothing never fills them.
class HeldDepthClearGLES : public DrawPathGLES
{
protected:
    static constexpr uint8_t kCompareLess = 2;

    // A quad over the whole target at depth 0.5, in the given colour, through a depth test of less without
    // depth writes.
    void DrawAtMidDepth(const uint8_t (&rgba)[4])
    {
        device->SetDepthState(device->CreateDepthState({0, kCompareLess}));
        Program colored(kColoredSource);
        colored.Apply();
        Mesh quad({At(0, 0, rgba), At(kWidth, 0, rgba), At(kWidth, kHeight, rgba), At(0, kHeight, rgba)},
                  kClockwiseQuad);
        quad.Draw(Layout(true, false));
    }

    // The whole depth buffer at `value`, made before the test's own clears.
    void FillDepth(float value)
    {
        const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        device->DisableScissor();
        device->ClearTarget(kClearColor | kClearDepth | kClearStencil, black, value, 0);
        ReadBack();
    }

    std::vector<uint8_t> PixelAt(const std::vector<uint8_t>& pixels, int x, int y)
    {
        const uint8_t* p = &pixels[(size_t(y) * kWidth + x) * 4];
        return std::vector<uint8_t>(p, p + 4);
    }

    const uint8_t kRedPixel[4] = {255, 0, 0, 255};
    const uint8_t kGreenPixel[4] = {0, 255, 0, 255};
    const std::vector<uint8_t> kBlack{0, 0, 0, 255};
    const std::vector<uint8_t> kRed{255, 0, 0, 255};
    const std::vector<uint8_t> kGreen{0, 255, 0, 255};
};

TEST_F(HeldDepthClearGLES, ClearsNothingDrawsIntoNeverReachTheDepthBuffer)
{
    const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    device->DisableScissor();
    TESSALY_COUNT_GL_CALLS(device->GL(), glClear);
    device->ClearTarget(kClearColor | kClearDepth | kClearStencil, black, 1.0f, 0);
    device->ClearTarget(kClearColor | kClearDepth | kClearStencil, black, 1.0f, 0);
    // Two colour clears; the second depth clear replaced the first, which was never made.
    EXPECT_EQ(glClearCounter.calls, 2);
    EXPECT_EQ(std::get<0>(glClearCounter.last), GLbitfield(GL_COLOR_BUFFER_BIT));

    // The first draw makes the held clear, depth and stencil at once, before itself.
    DrawAtMidDepth(kRedPixel);
    EXPECT_EQ(glClearCounter.calls, 3);
    EXPECT_EQ(std::get<0>(glClearCounter.last), GLbitfield(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT));
    EXPECT_EQ(PixelAt(ReadBack(), 40, 60), kRed);
    DrawAtMidDepth(kRedPixel);
    EXPECT_EQ(glClearCounter.calls, 3);
}

// A 2D frame over a camera's depth clear: its draws pass whatever the depth holds and write none, so the clear
// stays held through them and is made by the first draw that tests depth.
TEST_F(HeldDepthClearGLES, DrawsThatNeitherTestNorWriteDepthLeaveTheClearHeld)
{
    FillDepth(0.0f);
    const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    TESSALY_COUNT_GL_CALLS(device->GL(), glClear);
    device->ClearTarget(kClearDepth | kClearStencil, black, 1.0f, 0);
    EXPECT_EQ(glClearCounter.calls, 0);

    struct Case
    {
        const char* name;
        uint8_t write;
        uint8_t function;
        bool makesTheClear;
    };
    const Case cases[] = {
        {"always, no writes", 0, kCompareAlways, false},
        {"disabled, no writes", 0, kCompareDisabled, false},
        {"always with writes", 1, kCompareAlways, true},
    };
    Program colored(kColoredSource);
    colored.Apply();
    Mesh quad({At(0, 0, kGreenPixel), At(kWidth, 0, kGreenPixel), At(kWidth, kHeight, kGreenPixel),
               At(0, kHeight, kGreenPixel)},
              kClockwiseQuad);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        device->SetDepthState(device->CreateDepthState({c.write, c.function}));
        quad.Draw(Layout(true, false));
        EXPECT_EQ(glClearCounter.calls, c.makesTheClear ? 1 : 0);
        if (c.makesTheClear)
        {
            EXPECT_EQ(std::get<0>(glClearCounter.last), GLbitfield(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT));
        }
    }
    EXPECT_EQ(PixelAt(ReadBack(), 40, 60), kGreen);
}

TEST_F(HeldDepthClearGLES, ATestingDrawAfterUntestedOnesSeesTheHeldClear)
{
    FillDepth(0.0f);
    const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    device->ClearTarget(kClearDepth, black, 1.0f, 0);
    device->SetDepthState(device->CreateDepthState({0, kCompareAlways}));
    Program colored(kColoredSource);
    colored.Apply();
    Mesh quad({At(0, 0, kGreenPixel), At(kWidth, 0, kGreenPixel), At(kWidth, kHeight, kGreenPixel),
               At(0, kHeight, kGreenPixel)},
              kClockwiseQuad);
    quad.Draw(Layout(true, false));
    // Depth 1 from the held clear, not the 0 filled before it: the mid-depth quad passes a test of less.
    DrawAtMidDepth(kRedPixel);
    EXPECT_EQ(PixelAt(ReadBack(), 40, 60), kRed);
}

TEST_F(HeldDepthClearGLES, TheHeldClearKeepsItsScissorAndLeavesTheDrawsStatesAsTheyWere)
{
    FillDepth(0.0f);
    // Depth 1 on the left half only; the draws after it are not scissored.
    const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    device->SetScissorRect({0, 0, kWidth / 2, kHeight});
    device->ClearTarget(kClearDepth, black, 1.0f, 0);
    device->DisableScissor();

    DrawAtMidDepth(kRedPixel);
    // Without depth writes the first draw left depth 1 on the left, where the second draw passes too.
    DrawAtMidDepth(kGreenPixel);
    const std::vector<uint8_t> pixels = ReadBack();
    EXPECT_EQ(PixelAt(pixels, 5, 5), kGreen);
    EXPECT_EQ(PixelAt(pixels, kWidth / 2 - 1, kHeight - 1), kGreen);
    EXPECT_EQ(PixelAt(pixels, kWidth / 2, 5), kBlack);
    EXPECT_EQ(PixelAt(pixels, kWidth - 1, kHeight - 1), kBlack);
    GLboolean write = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &write);
    EXPECT_EQ(write, GL_FALSE);
    EXPECT_EQ(glIsEnabled(GL_SCISSOR_TEST), GL_FALSE);
}

TEST_F(HeldDepthClearGLES, AClearThatDoesNotCoverTheHeldOneComesAfterIt)
{
    FillDepth(0.0f);
    const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    device->ClearTarget(kClearDepth, black, 1.0f, 0);
    // Depth 0 again on the left half: the whole clear to 1 is made first, so the right half keeps 1.
    device->SetScissorRect({0, 0, kWidth / 2, kHeight});
    device->ClearTarget(kClearDepth, black, 0.0f, 0);
    device->DisableScissor();

    DrawAtMidDepth(kRedPixel);
    const std::vector<uint8_t> pixels = ReadBack();
    EXPECT_EQ(PixelAt(pixels, 5, 5), kBlack);
    EXPECT_EQ(PixelAt(pixels, kWidth - 5, kHeight - 5), kRed);
}
} // namespace
