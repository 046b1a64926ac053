#include <gtest/gtest.h>

#include <utility>

#include "Runtime/GfxDevice/RenderingAPISelection.h"
#include "Runtime/Player/FramePacing.h"
#include "Runtime/Player/Glue/ShellSettings.h"
#include "Runtime/Player/PlayerLoop.h"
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
} // namespace
