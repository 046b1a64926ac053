#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/tests/RenderingAPIForTests.h"
#include "Runtime/GfxDevice/tests/TestGfxDevice.h"
#include "Runtime/Graphics/Renderer/ClearActiveTarget.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/tests/support/ShaderAssetFile.h"

namespace
{
// Records device clears, and which buffers the applied pass writes when a quad is drawn.
class ClearRecordingDevice : public TestGfxDevice
{
public:
    using TestGfxDevice::TestGfxDevice;

    GpuProgram* CreateGpuProgram(GpuProgramType, const GpuProgramSource&, GpuProgramCreateOutput&) override
    {
        return new GpuProgram();
    }
    void DestroyGpuProgram(GpuProgram* program) override { delete program; }
    void ClearTarget(uint32_t flags, const float*, float, int) override { deviceClears.push_back(flags); }
    void SetBlendState(const DeviceBlendState* state) override { blend = state; }
    void SetDepthState(const DeviceDepthState* state) override { depth = state; }
    void ImmediateEnd() override
    {
        if (blend == nullptr || depth == nullptr)
        {
            quads.push_back("no state");
            return;
        }
        using BlendState = State<DeviceBlendState, BlendStateDesc>;
        using DepthState = State<DeviceDepthState, DepthStateDesc>;
        const bool color = static_cast<const BlendState*>(blend)->desc.targets[0].writeMask != 0;
        const bool writesDepth = static_cast<const DepthState*>(depth)->desc.write != 0;
        quads.push_back(std::string(color ? "colour" : "") + (writesDepth ? "depth" : ""));
    }

    const DeviceBlendState* blend = nullptr;
    const DeviceDepthState* depth = nullptr;
    std::vector<uint32_t> deviceClears;
    std::vector<std::string> quads;
};

Shader* s_ClearShader = nullptr;
Object* FindClearShader(const ClassTypeRecord&, const char* name)
{
    return std::strcmp(name, Shader::kClearShaderName) == 0 ? s_ClearShader : nullptr;
}

// The content-built clear shader on a recording device whose target is 64 x 32.
class ClearActiveTargetTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (FileSystemRootInstance() == nullptr)
            CreateFileSystemRoot();
        SelectRenderingAPIForTest(kRenderingAPIOpenGLES3);
        RegisterGfxDeviceFactory(kGfxRendererOpenGLES3x,
                                 [](GfxDeviceRenderer r) -> GfxDevice* { return new ClearRecordingDevice(r); });
        m_Device = static_cast<ClearRecordingDevice*>(CreateGfxDevice(0));
        ASSERT_NE(m_Device, nullptr);
        GraphicsCapsInstance()->gpuProgramTypeMask = 0x1FC;
        GlobalShaderState::Create();
        s_ClearShader = LoadShader("Internal-Clear.shader");
        Shader::SetBuiltinAssetLookup(&FindClearShader);
        m_Target.width = 64;
        m_Target.height = 32;
        m_Target.isColor = 1;
        m_Device->active = &m_Target;
        m_Device->SetViewport(RectInt{0, 0, 64, 32});
    }
    void TearDown() override
    {
        Shader::SetBuiltinAssetLookup(nullptr);
        Object::DestroyAndFree(s_ClearShader);
        s_ClearShader = nullptr;
        Shader::DeleteDefaultRuntimeShader();
        GlobalShaderState::Destroy();
        m_Device->active = nullptr;
        DestroyGfxDevice();
        RegisterGfxDeviceFactory(kGfxRendererOpenGLES3x, nullptr);
        SelectRenderingAPIForTest(kRenderingAPINone);
        *GraphicsCapsInstance() = GraphicsCaps();
    }
    static Shader* LoadShader(const char* name)
    {
        const std::string path = std::string(TESSALY_SHADER_ASSETS_DIR) + "/" + name;
        return ReadShaderAssetFile(path);
    }
    void Clear(uint32_t flags)
    {
        ClearActiveTarget(flags, ColorRGBAf(0.25f, 0.5f, 0.75f, 1.0f), 0, *GlobalShaderStateInstance(), 1.0f);
    }

    ClearRecordingDevice* m_Device = nullptr;
    RenderSurfaceBase m_Target{};
};

TEST_F(ClearActiveTargetTest, AViewportOfPartOfTheTargetIsClearedByThePassOfTheFlags)
{
    GraphicsCapsInstance()->clearHonoursViewport = false;
    Clear(kClearDepth);
    EXPECT_EQ(m_Device->deviceClears, std::vector<uint32_t>{kClearDepth});
    EXPECT_TRUE(m_Device->quads.empty());

    // The left half.
    m_Device->SetViewport(RectInt{0, 0, 32, 32});
    m_Device->deviceClears.clear();
    for (uint32_t flags : {uint32_t(kClearDepth), uint32_t(kClearColor), uint32_t(kClearColor | kClearDepth)})
        Clear(flags);
    EXPECT_TRUE(m_Device->deviceClears.empty());
    EXPECT_EQ(m_Device->quads, (std::vector<std::string>{"depth", "colour", "colourdepth"}));

    // The stencil cannot be drawn: the device clears it.
    Clear(kClearStencil);
    EXPECT_EQ(m_Device->deviceClears, std::vector<uint32_t>{kClearStencil});

    // A device whose clears keep to the viewport clears it itself.
    GraphicsCapsInstance()->clearHonoursViewport = true;
    Clear(kClearDepth);
    EXPECT_EQ(m_Device->deviceClears.size(), 2u);
    EXPECT_EQ(m_Device->quads.size(), 3u);
}

TEST_F(ClearActiveTargetTest, TheBoundMipLevelIsTheWholeTargetAndADrawingOnlyDeviceAlwaysDraws)
{
    GraphicsCapsInstance()->clearHonoursViewport = false;
    RenderTargetSetup setup = SingleTargetSetup(&m_Target, nullptr, kLoadActionLoad);
    setup.mipLevel = 1;
    m_Device->SetRenderTargetsWithSelectors(setup);
    m_Device->SetViewport(RectInt{0, 0, 32, 16});
    Clear(kClearColor);
    EXPECT_EQ(m_Device->deviceClears, std::vector<uint32_t>{kClearColor});

    GraphicsCapsInstance()->clearsWithQuadOnly = true;
    Clear(kClearColor);
    EXPECT_EQ(m_Device->quads, std::vector<std::string>{"colour"});
}
} // namespace
