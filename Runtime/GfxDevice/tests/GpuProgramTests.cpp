#include <gtest/gtest.h>

#include <memory>

#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/tests/RenderingAPIForTests.h"
#include "Runtime/GfxDevice/tests/TestGfxDevice.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
constexpr const char* kUnrecognised = "GpuProgram creation error: shader program type is unrecognised.";
// What the OpenGL ES 3 backend of these tests runs (types 4 and 5), and Metal's two.
constexpr uint32_t kGLESTypes = (1u << 4) | (1u << 5);
constexpr uint32_t kMetalTypes = (1u << kGpuProgramTypeMetalVertex) | (1u << kGpuProgramTypeMetalFragment);

int s_FactoryCalls = 0;

class FakeGlslProgram : public GpuProgram
{
public:
    explicit FakeGlslProgram(GpuProgramCreateOutput& output)
    {
        stage = kGpuProgramStageVertexFragment;
        EnsureParameters(output)->AddVectorParam("_Color", 0, 0, 0, 4, -1, output.usedNames);
        notSupported = true; // as when linking fails
    }
};

class GpuProgramTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CreateBuiltinParamNames();
        GraphicsCapsInstance()->gpuProgramTypeMask = kGLESTypes;
        s_FactoryCalls = 0;
        RegisterGpuProgramFactory(
            kGpuProgramFamilyGLSL,
            [](GpuProgramType, const GpuProgramSource&, GpuProgramCreateOutput& output) -> GpuProgram*
            {
                ++s_FactoryCalls;
                return new FakeGlslProgram(output);
            });
    }
    void TearDown() override
    {
        RegisterExecutingDevice(nullptr);
        RegisterGpuProgramFactory(kGpuProgramFamilyGLSL, nullptr);
        GraphicsCapsInstance()->gpuProgramTypeMask = 0;
    }

    // Creates through the device slot on a device of the renderer, with the program types its backend
    // runs; the output is destroyed here.
    GpuProgram* Create(GfxDeviceRenderer renderer, GpuProgramType type)
    {
        GraphicsCapsInstance()->gpuProgramTypeMask = renderer == kGfxRendererMetal ? kMetalTypes : kGLESTypes;
        device = std::make_unique<TestGfxDevice>(renderer);
        RegisterExecutingDevice(device.get());
        GpuProgramCreateOutput output;
        GpuProgram* program = device->CreateGpuProgram(type, GpuProgramSource{}, output);
        DestroyCreateOutput(output);
        return program;
    }

    std::unique_ptr<TestGfxDevice> device;
};
} // namespace

TEST_F(GpuProgramTest, CreationDispatchesByTypeAndRenderer)
{
    struct Case
    {
        GfxDeviceRenderer renderer;
        int32_t type;
        bool created;
        bool message;
    };
    const Case cases[] = {
        {kGfxRendererOpenGLES3x, 4, true, false},   {kGfxRendererOpenGLES3x, 3, false, false},
        {kGfxRendererOpenGLCore, 5, true, false},   {kGfxRendererMetal, 4, false, false},
        {kGfxRendererOpenGLES20, 23, false, false}, {kGfxRendererOpenGLES3x, 12, false, false},
        {kGfxRendererOpenGLES3x, 25, false, false}, {kGfxRendererOpenGLES3x, 1, false, false},
        {kGfxRendererOpenGLES3x, 0, false, true},   {kGfxRendererMetal, 26, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "renderer " << c.renderer << " type " << c.type);
        LogCapture log;
        GpuProgram* program = Create(c.renderer, GpuProgramType(c.type));
        EXPECT_EQ(program != nullptr, c.created);
        EXPECT_EQ(log.Contains(kUnrecognised), c.message);
        device->DestroyGpuProgram(program);
        device.reset();
    }
}

TEST_F(GpuProgramTest, AFailedBuildStillYieldsAProgramThatIsNotSupported)
{
    device = std::make_unique<TestGfxDevice>(kGfxRendererOpenGLES3x);
    RegisterExecutingDevice(device.get());
    GpuProgramParameters::UsedNames used;
    GpuProgramCreateOutput output;
    output.usedNames = &used;
    GpuProgram* program = device->CreateGpuProgram(GpuProgramType(4), GpuProgramSource{}, output);
    ASSERT_NE(program, nullptr);
    EXPECT_FALSE(program->IsSupported());
    EXPECT_EQ(program->stage, kGpuProgramStageVertexFragment);
    EXPECT_EQ(program->channelBindings[7], -1);
    ASSERT_NE(output.parameters, nullptr);
    EXPECT_EQ(output.parameters->GetValueParams().size(), 1u);
    EXPECT_EQ(used.size(), 1u);
    EXPECT_EQ(*EnsureStatusCell(output), 0);
    DestroyCreateOutput(output);
    EXPECT_EQ(output.parameters, nullptr);
    device->DestroyGpuProgram(program);
    device->DestroyGpuProgram(nullptr);
}

TEST_F(GpuProgramTest, SupportTestFollowsTheMainDevice)
{
    // Without a main device (the null device) every type passes.
    for (int32_t type : {0, 1, 4, 12, 23, 25, 99})
        EXPECT_EQ(IsGpuProgramTypeSupported(GpuProgramType(type)), kGpuProgramCanCreate) << type;

    SelectRenderingAPIForTest(kRenderingAPIOpenGLES3);
    RegisterGfxDeviceFactory(kGfxRendererOpenGLES3x,
                             [](GfxDeviceRenderer r) -> GfxDevice* { return new TestGfxDevice(r); });
    ASSERT_NE(CreateGfxDevice(0), nullptr);
    GraphicsCapsInstance()->gpuProgramTypeMask = 1u << 4;
    const std::pair<int32_t, GpuProgramSupport> cases[] = {
        {0, kGpuProgramCanCreate},    {4, kGpuProgramCanCreate},    {3, kGpuProgramOtherFamily},
        {1, kGpuProgramOtherFamily},  {12, kGpuProgramOtherFamily}, {23, kGpuProgramOtherFamily},
        {25, kGpuProgramOtherFamily}, {30, kGpuProgramCanCreate},
    };
    for (const auto& [type, expected] : cases)
        EXPECT_EQ(IsGpuProgramTypeSupported(GpuProgramType(type)), expected) << type;
    DestroyGfxDevice();
    RegisterGfxDeviceFactory(kGfxRendererOpenGLES3x, nullptr);
    SelectRenderingAPIForTest(kRenderingAPINone);
}
