#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/tests/RecordingDynamicVBO.h"
#include "Runtime/Graphics/Mesh/StaticVertexLayout.h"
#include "Runtime/Shaders/ShaderVariantCollection.h"
#include "Runtime/Shaders/tests/IntShaderFixture.h"

namespace warmuptests
{
// A recording device that keeps its frame state and records its frames, with a recording dynamic buffer.
class WarmUpDevice : public PassRecordingDevice
{
public:
    explicit WarmUpDevice(GfxDeviceRenderer renderer) : PassRecordingDevice(renderer) {}

    void BeginFrame() override
    {
        Record("BeginFrame");
        m_InsideFrame = s_FramesStart;
    }
    void EndFrame() override
    {
        Record("EndFrame");
        m_InsideFrame = false;
    }
    DynamicVBO* CreateDynamicVertexBuffer() override { return new RecordingDynamicVBO; }
    RecordingDynamicVBO& Dynamic() { return *static_cast<RecordingDynamicVBO*>(AcquireDynamicVertexBuffer(*this)); }
    void EnterFrame() { m_InsideFrame = true; }

    static bool s_FramesStart;
};
bool WarmUpDevice::s_FramesStart = true;

GfxDeviceRenderer s_Renderer = kGfxRendererOpenGLES3x;

// The recording device replaced by the frame-keeping one, on the renderer the test picks, with the
// warm-up's vertex layout resolved as graphics start-up resolves it.
class WarmUpTest : public IntShaderTest
{
protected:
    void SetUp() override
    {
        IntShaderTest::SetUp();
        UseDevice(kGfxRendererOpenGLES3x);
        StaticVertexLayout::ResolveAll();
    }
    void TearDown() override
    {
        WarmUpDevice::s_FramesStart = true;
        Shader::SetGlobalMaximumLOD(m_SavedLOD);
        IntShaderTest::TearDown();
    }

    void UseDevice(GfxDeviceRenderer renderer)
    {
        DestroyGfxDevice();
        s_Renderer = renderer;
        RegisterGfxDeviceFactory(kGfxRendererOpenGLES3x,
                                 [](GfxDeviceRenderer) -> GfxDevice* { return new WarmUpDevice(s_Renderer); });
        m_Device = static_cast<WarmUpDevice*>(CreateGfxDevice(0));
        device = m_Device;
        GraphicsCaps& caps = *GraphicsCapsInstance();
        caps.gpuProgramTypeMask = kGLESProgramTypes;
        caps.graphicsTier = 2;
        TestGfxDevice::Calls().clear();
    }

    // Forward base and shadow caster passes that run, and a grab pass for the meta light mode.
    Shader& LitShader(int32_t lod = 100)
    {
        SerializedPass grab;
        grab.m_Type = kSerializedPassGrab;
        Tag(grab.m_Tags, "LightMode", "Meta");
        SerializedPass forward = Pass("FORWARD", "ForwardBase");
        SerializedPass shadow = Pass("SHADOW", "ShadowCaster");
        Tag(forward.m_Tags, "LightMode", "ForwardBase");
        Tag(shadow.m_Tags, "LightMode", "ShadowCaster");
        return Load(Form("Warm/Lit", {Sub({forward, shadow, grab}, lod)}));
    }

    static ShaderVariantCollection::Variant Variant(int32_t passType)
    {
        return ShaderVariantCollection::Variant{KeywordBitSet(), passType};
    }

    std::vector<std::string> Frames() const
    {
        std::vector<std::string> frames;
        for (const std::string& call : TestGfxDevice::Calls())
            if (call == "BeginFrame" || call == "EndFrame")
                frames.push_back(call);
        return frames;
    }

    WarmUpDevice* m_Device = nullptr;
    int32_t m_SavedLOD = Shader::GetGlobalMaximumLOD();
};
} // namespace warmuptests

using namespace warmuptests;

TEST_F(WarmUpTest, EveryNormalPassVariantDrawsOnceOnAZeroedTriangleInAFrameOfItsOwn)
{
    Shader& shader = LitShader();
    ShaderVariantCollection collection;
    collection.m_Shaders[shader.GetInstanceID()] = {Variant(kLightModeForwardBase),  Variant(-1),
                                                    Variant(kLightModeCount),        Variant(kLightModeMeta),
                                                    Variant(kLightModeShadowCaster), Variant(kLightModeDeferred)};
    collection.m_Shaders[987654] = {Variant(kLightModeForwardBase)};
    RecordingDynamicVBO& buffer = m_Device->Dynamic();
    std::fill(buffer.vertexStorage.begin(), buffer.vertexStorage.end(), uint8_t(0xAB));
    Matrix4x4f world;
    world.MakeTranslation(Vector3f(1.0f, 2.0f, 3.0f));
    m_Device->SetWorldMatrixWithCullFlip(world, 0);

    collection.WarmUp();
    EXPECT_TRUE(collection.IsWarmedUp());
    ASSERT_EQ(buffer.requests.size(), 1u);
    EXPECT_EQ(buffer.requests[0].stride, 60u);
    EXPECT_EQ(buffer.requests[0].maxVertices, 3u);
    EXPECT_EQ(buffer.requests[0].maxIndices, 0u);
    EXPECT_EQ(buffer.requests[0].topology, kPrimitiveTriangleStrip);
    EXPECT_EQ(buffer.releases, (std::vector<std::pair<uint32_t, uint32_t>>{{3, 0}}));
    // Forward base and shadow caster; not the pass types outside the light modes, the grab pass, the
    // light mode without a pass or the shader that is not there.
    ASSERT_EQ(buffer.draws.size(), 2u);
    for (const RecordingDynamicVBO::Draw& draw : buffer.draws)
    {
        EXPECT_EQ(draw.value, 159u) << "the layout's channels";
        EXPECT_EQ(draw.vertexCount, 3u);
        EXPECT_TRUE(std::all_of(draw.vertices, draw.vertices + 180, [](uint8_t b) { return b == 0; }));
    }
    EXPECT_EQ(Frames(), (std::vector<std::string>{"BeginFrame", "EndFrame"}));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(m_Device->GetWorldMatrix()[i], world[i]) << "the device's matrices are put back";
    EXPECT_FALSE(m_Device->IsInsideFrame());

    collection.WarmUp();
    EXPECT_EQ(buffer.draws.size(), 2u) << "once per collection";
    EXPECT_EQ(Frames().size(), 2u);
}

TEST_F(WarmUpTest, TheNullDeviceDrawsNothingButEndsTheFrameItBegan)
{
    UseDevice(kGfxRendererNone);
    Shader& shader = LitShader();
    ShaderVariantCollection collection;
    collection.m_Shaders[shader.GetInstanceID()] = {Variant(kLightModeForwardBase)};
    collection.WarmUp();
    EXPECT_EQ(Frames(), (std::vector<std::string>{"BeginFrame", "EndFrame"}));
    EXPECT_TRUE(m_Device->Dynamic().requests.empty());
    EXPECT_TRUE(m_Device->Dynamic().draws.empty());
}

TEST_F(WarmUpTest, FramesAreBegunOnlyWhenNeededAndSubShadersAboveTheLODAreSkipped)
{
    Shader& shader = LitShader();
    ShaderVariantCollection inFrame;
    inFrame.m_Shaders[shader.GetInstanceID()] = {Variant(kLightModeForwardBase)};
    m_Device->EnterFrame();
    inFrame.WarmUp();
    EXPECT_TRUE(Frames().empty()) << "a frame that is running is left to its owner";
    EXPECT_EQ(m_Device->Dynamic().draws.size(), 1u);
    EXPECT_TRUE(m_Device->IsInsideFrame());
    m_Device->EndFrame();
    TestGfxDevice::Calls().clear();

    // A device that cannot begin a frame gets its EndFrame and nothing else.
    WarmUpDevice::s_FramesStart = false;
    ShaderVariantCollection refused;
    refused.m_Shaders[shader.GetInstanceID()] = {Variant(kLightModeForwardBase)};
    refused.WarmUp();
    EXPECT_EQ(Frames(), (std::vector<std::string>{"BeginFrame", "EndFrame"}));
    EXPECT_EQ(m_Device->Dynamic().requests.size(), 1u);
    WarmUpDevice::s_FramesStart = true;

    Shader& detailed = LitShader(300);
    Shader::SetGlobalMaximumLOD(200);
    ShaderVariantCollection beyondLOD;
    beyondLOD.m_Shaders[detailed.GetInstanceID()] = {Variant(kLightModeForwardBase)};
    beyondLOD.WarmUp();
    EXPECT_EQ(m_Device->Dynamic().draws.size(), 1u) << "nothing more drawn";
}
