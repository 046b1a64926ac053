#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/RenderingAPISelection.h"
#include "Runtime/GfxDevice/tests/RenderingAPIForTests.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
TEST(RenderingAPITest, TheBuildSettingsListMapsToShellCodes)
{
    struct Case
    {
        std::vector<int> list;
        std::vector<TessalyRenderingAPI> codes;
    };
    const Case cases[] = {
        {{16, 99, 8, 11}, {kRenderingAPIMetal, kRenderingAPIOpenGLES2}},
        {{11, 8}, {kRenderingAPIOpenGLES3, kRenderingAPIOpenGLES2}},
        {{}, {kRenderingAPIOpenGLES2}},
        {{1, 2, 3}, {kRenderingAPIOpenGLES2}},
    };
    for (const Case& c : cases)
    {
        TessalyRenderingAPI out[3] = {};
        const int count = RenderingAPIsFromGraphicsAPIList(c.list.data(), static_cast<int>(c.list.size()), 3, out);
        EXPECT_EQ(std::vector<TessalyRenderingAPI>(out, out + count), c.codes);
    }
}

class FakeProbe : public RenderingAPIProbe
{
public:
    FakeProbe(bool metal, bool gles3, bool gles2) : m_Metal(metal), m_Gles3(gles3), m_Gles2(gles2) {}
    bool CreateOpenGLESContext(TessalyRenderingAPI api) override
    {
        tried.push_back(api);
        return api == kRenderingAPIOpenGLES3 ? m_Gles3 : m_Gles2;
    }
    bool CreateMetalDevice() override
    {
        tried.push_back(kRenderingAPIMetal);
        return m_Metal;
    }
    std::vector<TessalyRenderingAPI> tried;

private:
    bool m_Metal, m_Gles3, m_Gles2;
};

TEST(RenderingAPITest, TheFirstUsableAPIOfTheListIsSelected)
{
    const TessalyRenderingAPI list[] = {kRenderingAPIMetal, kRenderingAPIOpenGLES3, kRenderingAPIOpenGLES2};
    const std::vector<TessalyRenderingAPI> all(std::begin(list), std::end(list));
    struct Case
    {
        bool metal, gles3, gles2;
        TessalyRenderingAPI selected;
        std::vector<TessalyRenderingAPI> tried;
    };
    const Case cases[] = {
        {true, true, true, kRenderingAPIMetal, {kRenderingAPIMetal}},
        {false, true, true, kRenderingAPIOpenGLES3, {kRenderingAPIMetal, kRenderingAPIOpenGLES3}},
        {false, false, true, kRenderingAPIOpenGLES2, all},
        {false, false, false, kRenderingAPINone, all},
    };
    for (const Case& c : cases)
    {
        FakeProbe probe(c.metal, c.gles3, c.gles2);
        RenderingAPISelection selection;
        selection.Select(list, 3, &probe);
        LogCapture log;
        EXPECT_EQ(selection.Selected(), c.selected);
        EXPECT_EQ(probe.tried, c.tried);
        EXPECT_EQ(log.Contains("called before"), c.selected == kRenderingAPINone);
    }
}

TEST(RenderingAPITest, WithoutAProbeNothingIsUsableAndSelectingTwiceIsReported)
{
    const TessalyRenderingAPI list[] = {kRenderingAPIMetal, kRenderingAPIOpenGLES2};
    RenderingAPISelection selection;
    selection.Select(list, 2, nullptr);
    FakeProbe probe(true, true, true);
    LogCapture log;
    selection.Select(list, 2, &probe);
    EXPECT_TRUE(log.Contains("[TessalyAppController selectRenderingApi] called twice"));
    EXPECT_TRUE(probe.tried.empty());
    EXPECT_EQ(selection.Selected(), kRenderingAPINone);
    EXPECT_TRUE(
        log.Contains("[TessalyAppController renderingAPI] called before [TessalyAppController selectRenderingApi]"));
}

// Device creation and the backends read the shell's choice where it was made, and quietly before it.
TEST(RenderingAPITest, TheDeviceLayerReadsTheProcessSelection)
{
    LogCapture log;
    SelectRenderingAPIForTest(kRenderingAPINone);
    EXPECT_EQ(SelectedRenderingAPI(), kRenderingAPINone);
    EXPECT_EQ(RendererForRenderingAPI(SelectedRenderingAPI()), kGfxRendererNone);
    EXPECT_FALSE(log.Contains("called before"));
    const std::pair<TessalyRenderingAPI, GfxDeviceRenderer> cases[] = {
        {kRenderingAPIOpenGLES2, kGfxRendererOpenGLES20},
        {kRenderingAPIOpenGLES3, kGfxRendererOpenGLES3x},
        {kRenderingAPIMetal, kGfxRendererMetal},
    };
    for (const auto& [api, renderer] : cases)
    {
        SelectRenderingAPIForTest(api);
        EXPECT_EQ(SelectedRenderingAPI(), api);
        EXPECT_EQ(RendererForRenderingAPI(SelectedRenderingAPI()), renderer);
    }
    SelectRenderingAPIForTest(kRenderingAPINone);
}
} // namespace
