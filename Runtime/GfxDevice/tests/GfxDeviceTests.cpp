#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/DisplayEntryPoints.h"
#include "Runtime/GfxDevice/DisplaySurfaceGlue.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/tests/NullGfxDevice.h"
#include "Runtime/GfxDevice/tests/RenderingAPIForTests.h"
#include "Runtime/GfxDevice/tests/TestGfxDevice.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
std::vector<std::string>& s_Calls = TestGfxDevice::Calls();

// Metal's device takes the shell's rebuilt surfaces as its back buffer after they become the target.
GfxDevice* CreateRecordingDevice(GfxDeviceRenderer renderer)
{
    GraphicsCapsInstance()->takesBackBufferAfterTargetSet = renderer == kGfxRendererMetal;
    return new TestGfxDevice(renderer);
}

const GfxDeviceRenderer kRenderers[] = {kGfxRendererOpenGLES20, kGfxRendererOpenGLES3x, kGfxRendererMetal};

class GfxDeviceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        s_Calls.clear();
        SelectRenderingAPIForTest(kRenderingAPIOpenGLES3);
    }

    void TearDown() override
    {
        DestroyGfxDevice();
        for (GfxDeviceRenderer renderer : kRenderers)
        {
            RegisterGfxDeviceFactory(renderer, nullptr);
            RegisterGfxSurfaceGlue(renderer, nullptr);
        }
        GraphicsCapsInstance()->takesBackBufferAfterTargetSet = false;
        SelectRenderingAPIForTest(kRenderingAPINone);
    }

    static void RegisterRecordingFactories()
    {
        for (GfxDeviceRenderer renderer : kRenderers)
            RegisterGfxDeviceFactory(renderer, &CreateRecordingDevice);
    }
};
} // namespace

// The interface builds no device of its own: each API's device comes from the factory registered for
// the renderer that serves it, and the accessors answer it until it is destroyed.
TEST_F(GfxDeviceTest, EachAPIsDeviceComesFromTheFactoryRegisteredForItsRenderer)
{
    const std::pair<int, GfxDeviceRenderer> cases[] = {
        {2, kGfxRendererOpenGLES20}, {3, kGfxRendererOpenGLES3x}, {4, kGfxRendererMetal}};
    for (const auto& [api, renderer] : cases)
    {
        SCOPED_TRACE(api);
        SelectRenderingAPIForTest(TessalyRenderingAPI(api));
        EXPECT_EQ(CreateGfxDevice(0), nullptr);
        EXPECT_FALSE(HasGfxDevice());
        RegisterGfxDeviceFactory(renderer, &CreateRecordingDevice);
        GfxDevice* device = CreateGfxDevice(0);
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(device->GetRenderer(), renderer);
        EXPECT_TRUE(HasGfxDevice());
        EXPECT_EQ(GfxDeviceInstance(), device);
        EXPECT_EQ(ExecutingGfxDeviceInstance(), device);
        DestroyGfxDevice();
        EXPECT_EQ(GfxDeviceInstance(), nullptr);
        EXPECT_EQ(ExecutingGfxDeviceInstance(), nullptr);
        RegisterGfxDeviceFactory(renderer, nullptr);
    }
}

TEST_F(GfxDeviceTest, NoDeviceIsCreatedForAnUnknownRenderingAPI)
{
    RegisterRecordingFactories();
    GfxDevice* installed = CreateGfxDevice(0);
    ASSERT_NE(installed, nullptr);
    SelectRenderingAPIForTest(TessalyRenderingAPI(1));
    EXPECT_EQ(CreateGfxDevice(0), nullptr);
    EXPECT_EQ(GfxDeviceInstance(), installed);
    EXPECT_EQ(ExecutingGfxDeviceInstance(), installed);
}

TEST_F(GfxDeviceTest, TextureIdsAreNeverReused)
{
    RegisterRecordingFactories();
    ASSERT_NE(CreateGfxDevice(0), nullptr);
    const TextureID first = GfxDeviceInstance()->AllocateTextureId();
    EXPECT_GT(first, 10u);
    EXPECT_EQ(GfxDeviceInstance()->AllocateTextureId(), first + 1);
}

namespace
{
// Which backend's glue the interface reached, and with what.
std::vector<std::string> s_GlueCalls;
RenderSurfaceBase s_GlueSurface{};

template <const char* Name> struct RecordingGlue
{
    static RenderSurfaceBase* CreateEmpty(bool, const RenderSurfaceDesc& desc)
    {
        s_GlueCalls.push_back(std::string(Name) + " create " + std::to_string(desc.width));
        return &s_GlueSurface;
    }
    static void Blit(RenderSurfaceBase*, RenderSurfaceBase*, RenderSurfaceBase*)
    {
        s_GlueCalls.push_back(std::string(Name) + " blit");
    }
    static void SetBackbuffer(const RenderTargetSetup& setup)
    {
        s_GlueCalls.push_back(std::string(Name) + " backbuffer " + std::to_string(setup.colorCount));
    }
    static void Adopt(RenderSurfaceBase*, RenderSurfaceBase*) { s_GlueCalls.push_back(std::string(Name) + " adopt"); }
    static constexpr GfxSurfaceGlue kGlue = {&CreateEmpty, &Blit, &SetBackbuffer, &Adopt};
};
constexpr char kGLESName[] = "gles";
constexpr char kMetalName[] = "metal";
using GLESGlue = RecordingGlue<kGLESName>;
using MetalGlue = RecordingGlue<kMetalName>;
} // namespace

// The display glue hands each call to the glue of the backend that serves the selected API (the
// back-buffer change to the executing device's), and does nothing for an API without one.
TEST_F(GfxDeviceTest, DisplayGlueCallsReachTheSelectedBackendsGlue)
{
    RegisterRecordingFactories();
    for (GfxDeviceRenderer renderer : {kGfxRendererOpenGLES20, kGfxRendererOpenGLES3x})
        RegisterGfxSurfaceGlue(renderer, &GLESGlue::kGlue);
    RegisterGfxSurfaceGlue(kGfxRendererMetal, &MetalGlue::kGlue);
    RenderSurfaceBase color{};
    RenderSurfaceBase depth{};
    const RenderSurfaceDesc desc{16, 8, 1, 1, 1};
    struct Case
    {
        int api;
        std::vector<std::string> glueCalls;
        std::vector<std::string> deviceCalls;
    };
    const Case cases[] = {
        {2, {"gles create 16", "gles blit", "gles backbuffer 1", "gles adopt"}, {"Targets"}},
        {3, {"gles create 16", "gles blit", "gles backbuffer 1", "gles adopt"}, {"Targets"}},
        // Metal takes the rebuilt pair as its back buffer once more after the target change.
        {4,
         {"metal create 16", "metal blit", "metal backbuffer 1", "metal adopt"},
         {"Targets", "BackBuffer", "Targets"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.api);
        SelectRenderingAPIForTest(TessalyRenderingAPI(c.api));
        ASSERT_NE(CreateGfxDevice(0), nullptr);
        s_GlueCalls.clear();
        s_Calls.clear();
        EXPECT_EQ(EngineInitRenderSurface(nullptr, true, desc), &s_GlueSurface);
        EngineBlitToSystemSurface(&color, &color, &depth);
        EngineSetBackbufferSurface(&color, &depth);
        EngineRecreateGLESSurface(&color, &depth);
        EXPECT_EQ(s_GlueCalls, c.glueCalls);
        EXPECT_EQ(s_Calls, c.deviceCalls);
        DestroyGfxDevice();
    }

    SelectRenderingAPIForTest(kRenderingAPIOpenGLES3);
    ASSERT_NE(CreateGfxDevice(0), nullptr);
    SelectRenderingAPIForTest(TessalyRenderingAPI(1));
    s_GlueCalls.clear();
    EXPECT_EQ(EngineInitRenderSurface(nullptr, true, desc), nullptr);
    EngineBlitToSystemSurface(&color, &color, &depth);
    EngineSetBackbufferSurface(&color, &depth);
    EXPECT_TRUE(s_GlueCalls.empty());
}

namespace
{
class QualitySettings : public DisplaySurfaceSettings
{
public:
    explicit QualitySettings(int antiAliasing) : m_AntiAliasing(antiAliasing) {}
    bool HasQualitySettings() const override { return true; }
    int QualityAntiAliasing() const override { return m_AntiAliasing; }
    bool DisableDepthAndStencilBuffers() const override { return true; }

private:
    int m_AntiAliasing;
};
} // namespace

TEST(DisplaySurfaceGlue, QualityAntiAliasingIsClampedAndDefaultsWithoutSettings)
{
    EXPECT_EQ(EngineQualityAntiAliasing(2), 2);
    EXPECT_FALSE(EngineDisableDepthAndStencilBuffers());
    const std::pair<int, int> cases[] = {{8, 4}, {-1, 0}, {2, 2}, {4, 4}};
    for (const auto& [setting, expected] : cases)
    {
        QualitySettings settings(setting);
        SetDisplaySurfaceSettings(&settings);
        EXPECT_EQ(EngineQualityAntiAliasing(0), expected) << setting;
        EXPECT_TRUE(EngineDisableDepthAndStencilBuffers());
        SetDisplaySurfaceSettings(nullptr);
    }
}

// A device that lacks an operation says so once for that operation and hands the caller the failure value.
TEST(GfxDeviceDefaults, AnUnsupportedOperationIsNamedOnceAndAnswersItsFailureValue)
{
    NullGfxDevice device(kGfxRendererMetal);
    LogCapture log;
    const uint8_t code[4] = {};
    EXPECT_EQ(device.CreateComputeProgram({code, sizeof(code)}), nullptr);
    EXPECT_EQ(device.CreateComputeProgram({code, sizeof(code)}), nullptr);
    device.UploadSparseTextureTile(TextureID(11), 0, 0, 0, {code, sizeof(code)}, 4);
    EXPECT_EQ(log.Count("GfxDevice operation CreateComputeProgram is not supported by the Metal device"), 1);
    EXPECT_EQ(log.Count("GfxDevice operation UploadSparseTextureTile is not supported by the Metal device"), 1);
    EXPECT_EQ(log.Entries().size(), 2u);
}
