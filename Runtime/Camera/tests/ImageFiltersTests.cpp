#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraList.h"
#include "Runtime/Camera/Culling/CameraCullingOutput.h"
#include "Runtime/Camera/Rendering/CameraRenderFlags.h"
#include "Runtime/Camera/Rendering/ImageFilters.h"
#include "Runtime/Camera/tests/CameraTestSupport.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/tests/RenderingAPIForTests.h"
#include "Runtime/GfxDevice/tests/TestGfxDevice.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
// What one filter was given, and whether the pool still lent the chain's first texture at the time.
struct FilterCall
{
    RenderTexture* source;
    RenderTexture* destination;
    bool firstStillLent;
};
std::vector<FilterCall> s_Calls;
RenderTexture* s_First = nullptr;

bool IsLent(const RenderTexture* texture)
{
    return TemporaryRenderTexturePoolInstance()->GetLent().count(texture->GetInstanceID()) != 0;
}

void RecordFilter(Behaviour*, RenderTexture* source, RenderTexture* destination)
{
    s_Calls.push_back({source, destination, s_First != nullptr && IsLent(s_First)});
}

// Chains of recording filters through the pool, for the test camera made current (its pixel size sizes
// the temporaries) on a device that records.
class ImageFilterChainTest : public CameraTest
{
protected:
    void SetUp() override
    {
        CameraTest::SetUp();
        CreateBuiltinParamNames();
        TestGfxDevice* device = InstallTestDevice<TestGfxDevice>(kRenderingAPIMetal, kGfxRendererMetal);
        ASSERT_NE(device, nullptr);
        device->AllocateBackBufferRecords();
        GraphicsCaps& caps = *GraphicsCapsInstance();
        caps.npotRenderTextureLevel = 1;
        caps.maxRenderTextureSize = 1024;
        caps.supportsRenderTextureFormat[GfxDeviceInstance()->ResolveDefaultColorFormat()] = true;
        caps.supportsRenderTextureFormat[GfxDeviceInstance()->ResolveDefaultHDRFormat()] = true;
        GlobalShaderState::Create();
        m_OwnPool = TemporaryRenderTexturePoolInstance() == nullptr;
        if (m_OwnPool)
            CreateTemporaryRenderTexturePool();
        CameraListInstance()->SetCurrentCamera(m_Camera);
        m_Final = static_cast<RenderTexture*>(
            Object::Produce(RenderTexture::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        m_Final->SetWidth(200);
        m_Final->SetHeight(100);
        ASSERT_TRUE(m_Final->CreateIfNeeded());
    }
    void TearDown() override
    {
        s_Calls.clear();
        s_First = nullptr;
        TemporaryRenderTexturePoolInstance()->Clear();
        if (m_OwnPool)
            DestroyTemporaryRenderTexturePool();
        Object::DestroyAndFree(m_Final);
        CameraListInstance()->SetCurrentCamera(nullptr);
        GlobalShaderState::Destroy();
        static_cast<TestGfxDevice*>(GfxDeviceInstance())->FreeBackBufferRecords();
        RemoveTestDevice(kGfxRendererMetal);
        *GraphicsCapsInstance() = GraphicsCaps();
        CameraTest::TearDown();
    }

    // The temporaries as the camera's set-up acquires them.
    void AcquireTemporaries(bool hdr)
    {
        m_State.temporaryA = AcquireImageFilterTemporary(hdr, true, 1);
        m_State.temporaryB = AcquireImageFilterTemporary(hdr, false, 1);
        ASSERT_NE(m_State.temporaryA, nullptr);
        ASSERT_NE(m_State.temporaryB, nullptr);
        s_First = m_State.temporaryA;
    }
    static ImageFilter Filter(bool toLDR = false) { return ImageFilter{nullptr, &RecordFilter, toLDR, false}; }
    void RunPostChain(bool usesIntermediate, bool hdr)
    {
        RenderImageFilters(m_State, *GlobalShaderStateInstance(), m_Final, usesIntermediate,
                           CameraRenderLoop::kFinalFilters, false, hdr);
    }

    ImageFilterState m_State;
    RenderTexture* m_Final = nullptr;
    bool m_OwnPool = false;
};

// The one filter draws the camera's image into the final target itself; the temporaries go back.
TEST_F(ImageFilterChainTest, ASingleFilterDrawsFromTheTemporaryIntoTheFinalTargetWithoutACopy)
{
    AcquireTemporaries(false);
    RenderTexture* first = m_State.temporaryA;
    EXPECT_STREQ(first->GetName(), "ImageEffects Temp");
    EXPECT_EQ(first->GetWidth(), 200);
    m_State.postFilters.push_back(Filter());
    LogCapture log;
    RunPostChain(true, false);
    ASSERT_EQ(s_Calls.size(), 1u);
    EXPECT_EQ(s_Calls[0].source, first);
    EXPECT_EQ(s_Calls[0].destination, m_Final);
    // No copy tried: these tests have no blit shaders, and a copy would say so.
    EXPECT_EQ(log.Count("Unable to use Blit."), 0);
    EXPECT_EQ(m_State.lastTarget, m_Final);
    EXPECT_EQ(m_State.temporaryA, nullptr);
    EXPECT_EQ(m_State.temporaryB, nullptr);
    EXPECT_TRUE(TemporaryRenderTexturePoolInstance()->GetLent().empty());
}

TEST_F(ImageFilterChainTest, WithoutFiltersTheIntermediateImageIsCopiedIntoTheFinalTarget)
{
    AcquireTemporaries(false);
    LogCapture log;
    RunPostChain(true, false);
    EXPECT_TRUE(log.Contains("Unable to use Blit. Shader is not yet initialized!"));
    EXPECT_EQ(m_State.lastTarget, m_Final);
    EXPECT_TRUE(TemporaryRenderTexturePoolInstance()->GetLent().empty());

    // Without an intermediate target the camera drew straight into its own: nothing to copy.
    AcquireTemporaries(false);
    log.Clear();
    RunPostChain(false, false);
    EXPECT_EQ(log.Count("Unable to use Blit."), 0);
}

// The LDR filter writes into an LDR temporary, the HDR image goes back to the pool once it returned, and
// the filter after it gets a spare of its own instead of drawing into its own source.
TEST_F(ImageFilterChainTest, AFilterToLDRInAnHDRChainWritesAnLDRTemporaryAndReleasesTheHDRSource)
{
    AcquireTemporaries(true);
    const int32_t hdrFormat = GfxDeviceInstance()->ResolveDefaultHDRFormat();
    const int32_t ldrFormat = GfxDeviceInstance()->ResolveDefaultColorFormat();
    ASSERT_NE(hdrFormat, ldrFormat);
    EXPECT_EQ(m_State.temporaryA->m_ColorFormat, hdrFormat);
    RenderTexture* hdrSource = m_State.temporaryA;
    m_State.postFilters.push_back(Filter(true));
    m_State.postFilters.push_back(Filter());
    m_State.postFilters.push_back(Filter());
    RunPostChain(false, true);

    ASSERT_EQ(s_Calls.size(), 3u);
    EXPECT_EQ(s_Calls[0].source, hdrSource);
    EXPECT_TRUE(s_Calls[0].firstStillLent);
    RenderTexture* ldr = s_Calls[0].destination;
    ASSERT_NE(ldr, nullptr);
    EXPECT_EQ(ldr->m_ColorFormat, ldrFormat);
    EXPECT_EQ(s_Calls[1].source, ldr);
    EXPECT_FALSE(s_Calls[1].firstStillLent);
    ASSERT_NE(s_Calls[1].destination, nullptr);
    EXPECT_NE(s_Calls[1].destination, ldr);
    EXPECT_EQ(s_Calls[1].destination->m_ColorFormat, ldrFormat);
    EXPECT_EQ(s_Calls[2].source, s_Calls[1].destination);
    EXPECT_EQ(s_Calls[2].destination, m_Final);
    EXPECT_TRUE(TemporaryRenderTexturePoolInstance()->GetLent().empty());
}

// Three filters ping-pong through one spare, which goes back to the pool with the chain.
TEST_F(ImageFilterChainTest, FiltersPingPongThroughASpare)
{
    AcquireTemporaries(false);
    for (int i = 0; i < 3; ++i)
        m_State.postFilters.push_back(Filter());
    RunPostChain(false, false);
    ASSERT_EQ(s_Calls.size(), 3u);
    RenderTexture* spare = s_Calls[0].destination;
    EXPECT_NE(spare, s_First);
    EXPECT_EQ(s_Calls[1].source, spare);
    EXPECT_EQ(s_Calls[1].destination, s_First);
    EXPECT_EQ(s_Calls[2].source, s_First);
    EXPECT_EQ(s_Calls[2].destination, m_Final);
    EXPECT_TRUE(TemporaryRenderTexturePoolInstance()->GetLent().empty());
}

// The camera's render acquires the temporaries and draws into the first; its final chain runs the filter
// into the camera's target. A disabled camera culled and rendered all the same runs no final chain, and
// its end gives the temporaries back.
TEST_F(ImageFilterChainTest, ACamerasRenderRunsItsFiltersAndGivesTheTemporariesBack)
{
    m_Camera->m_TargetTexture = m_Final;
    m_Camera->AddImageFilter(Filter());
    const auto render = [&]
    {
        CameraCullingOutput output;
        m_Camera->Cull(output, CullingRequest::kForce);
        ASSERT_TRUE(output.isCulled);
        m_Camera->Render(output, GlobalShaderStateInstance()->properties, nullptr, kRenderSetsTargetAndViewport);
    };
    render();
    ASSERT_EQ(s_Calls.size(), 1u);
    EXPECT_STREQ(s_Calls[0].source->GetName(), "ImageEffects Temp");
    EXPECT_EQ(s_Calls[0].destination, m_Final);
    EXPECT_EQ(m_Camera->GetCurrentTarget(), m_Final);
    EXPECT_TRUE(TemporaryRenderTexturePoolInstance()->GetLent().empty());

    m_Camera->SetEnabled(false);
    render();
    EXPECT_EQ(s_Calls.size(), 1u);
    EXPECT_EQ(TemporaryRenderTexturePoolInstance()->GetReleased().size(), 2u) << "A and B, lent once more";
    EXPECT_TRUE(TemporaryRenderTexturePoolInstance()->GetLent().empty());
    m_Camera->m_TargetTexture = nullptr;
}

struct AfterOpaqueCase
{
    const char* name;
    bool usesIntermediate;
    bool postFilters;
    bool keepFinal;
    // The after-opaque filter's destination: temporary B, else the camera's target.
    bool intoSecondTemporary;
    // Where the post chain then starts: temporary B, else temporary A.
    bool postFromSecondTemporary;
};

class AfterOpaqueChainTest : public ImageFilterChainTest, public testing::WithParamInterface<AfterOpaqueCase>
{
};

// The after-opaque chain leaves the image where the post chain (or its copy) picks it up.
TEST_P(AfterOpaqueChainTest, WritesWhereThePostChainStarts)
{
    const AfterOpaqueCase& c = GetParam();
    AcquireTemporaries(false);
    m_State.afterOpaqueFilters.push_back(Filter());
    if (c.postFilters)
        m_State.postFilters.push_back(Filter());
    RenderImageFilters(m_State, *GlobalShaderStateInstance(), m_Final, c.usesIntermediate,
                       CameraRenderLoop::kAfterOpaqueFilters, c.keepFinal, false);
    ASSERT_EQ(s_Calls.size(), 1u);
    EXPECT_EQ(s_Calls[0].source, m_State.temporaryA);
    EXPECT_EQ(s_Calls[0].destination, c.intoSecondTemporary ? m_State.temporaryB : m_Final);
    EXPECT_EQ(m_State.lastTarget, s_Calls[0].destination);
    EXPECT_EQ(GetImageFilterChainSource(m_State, CameraRenderLoop::kFinalFilters, c.usesIntermediate, c.keepFinal),
              c.postFromSecondTemporary ? m_State.temporaryB : m_State.temporaryA);
    EXPECT_EQ(TemporaryRenderTexturePoolInstance()->GetLent().size(), 2u) << "only A and B stay out";
}

INSTANTIATE_TEST_SUITE_P(Chains, AfterOpaqueChainTest,
                         testing::Values(AfterOpaqueCase{"Intermediate", true, false, false, true, true},
                                         AfterOpaqueCase{"IntermediateKeepingTheTarget", true, true, true, true, true},
                                         AfterOpaqueCase{"PostFilters", false, true, false, true, true},
                                         // The image was grabbed from the target, and goes back there.
                                         AfterOpaqueCase{"PostFiltersKeepingTheTarget", false, true, true, false,
                                                         false},
                                         AfterOpaqueCase{"NothingAfter", false, false, false, false, false}),
                         [](const testing::TestParamInfo<AfterOpaqueCase>& info)
                         { return std::string(info.param.name); });
} // namespace
