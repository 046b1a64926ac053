#include <gtest/gtest.h>

#include <utility>

#include "Runtime/Player/FramePacing.h"
#include "Runtime/Player/Glue/ShellSettings.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/RenderingAPISelection.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
TEST(FramePacingTest, TheDisplayLinkIntervalFollowsTheTargetFrameRate)
{
    struct Case
    {
        int framesPerSecond;
        int interval;
    };
    for (const Case& c : {Case{30, 2}, Case{60, 1}, Case{20, 3}, Case{45, 1}, Case{-1, 1}, Case{0, 1}, Case{1, 60},
                          Case{7, 8}, Case{120, 1}})
        EXPECT_EQ(DisplayLinkFrameInterval(c.framesPerSecond), c.interval) << c.framesPerSecond;
    // At start-up the display link follows the scripts' target clamped first: 0 or -1 count as 30.
    const int target = GetTargetFrameRate();
    for (const auto& [stored, started] : {std::pair{-1, 30}, std::pair{0, 30}, std::pair{90, 60}, std::pair{24, 24}})
    {
        SetTargetFrameRateValue(stored);
        EXPECT_EQ(EngineTargetFrameRate(), started) << stored;
    }
    SetTargetFrameRateValue(target);
}

TEST(RenderingAPITest, TheBuildSettingsListMapsToShellCodes)
{
    struct Case
    {
        std::vector<int> list;
        std::vector<int> codes;
    };
    const Case cases[] = {
        {{16, 99, 8, 11}, {4, 2}},
        {{11, 8}, {3, 2}},
        {{}, {2}},
        {{1, 2, 3}, {2}},
    };
    for (const Case& c : cases)
    {
        int out[3] = {};
        const int count = RenderingAPIsFromGraphicsAPIList(c.list.data(), static_cast<int>(c.list.size()), 3, out);
        EXPECT_EQ(std::vector<int>(out, out + count), c.codes);
    }
}

class FakeProbe : public RenderingAPIProbe
{
public:
    FakeProbe(bool metal, bool gles3, bool gles2) : m_Metal(metal), m_Gles3(gles3), m_Gles2(gles2) {}
    bool CreateOpenGLESContext(int api) override
    {
        tried.push_back(api);
        return api == 3 ? m_Gles3 : m_Gles2;
    }
    bool CreateMetalDevice() override
    {
        tried.push_back(4);
        return m_Metal;
    }
    std::vector<int> tried;

private:
    bool m_Metal, m_Gles3, m_Gles2;
};

TEST(RenderingAPITest, TheFirstUsableAPIOfTheListIsSelected)
{
    const int list[] = {4, 3, 2};
    struct Case
    {
        bool metal, gles3, gles2;
        int selected;
        std::vector<int> tried;
    };
    const Case cases[] = {
        {true, true, true, 4, {4}},
        {false, true, true, 3, {4, 3}},
        {false, false, true, 2, {4, 3, 2}},
        {false, false, false, 0, {4, 3, 2}},
    };
    for (const Case& c : cases)
    {
        FakeProbe probe(c.metal, c.gles3, c.gles2);
        RenderingAPISelection selection;
        selection.Select(list, 3, &probe);
        LogCapture log;
        EXPECT_EQ(selection.Selected(), c.selected);
        EXPECT_EQ(probe.tried, c.tried);
        EXPECT_EQ(log.Contains("called before"), c.selected == 0);
    }
}

TEST(RenderingAPITest, WithoutAProbeNothingIsUsableAndSelectingTwiceIsReported)
{
    const int list[] = {4, 2};
    RenderingAPISelection selection;
    selection.Select(list, 2, nullptr);
    FakeProbe probe(true, true, true);
    LogCapture log;
    selection.Select(list, 2, &probe);
    EXPECT_TRUE(log.Contains("[TessalyAppController selectRenderingApi] called twice"));
    EXPECT_TRUE(probe.tried.empty());
    EXPECT_EQ(selection.Selected(), 0);
    EXPECT_TRUE(
        log.Contains("[TessalyAppController renderingAPI] called before [TessalyAppController selectRenderingApi]"));
}
} // namespace
