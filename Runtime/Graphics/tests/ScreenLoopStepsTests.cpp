#include <gtest/gtest.h>

#include "Runtime/Graphics/ScreenLoopSteps.h"
#include "Runtime/Graphics/ScreenManager.h"

namespace
{
class FixedSizeScreen : public ScreenManager
{
public:
    int GetWidth() const override { return width; }
    int GetHeight() const override { return 200; }
    int width = 100;
};

TEST(ScreenLoopStepsTest, TheCursorIsInsideUpToTheEdgesAndTheUpdateReportsSizeChanges)
{
    ReleaseScreenManager();
    UpdateCursorInsideWindow(Vector2f(1.0f, 1.0f));
    EXPECT_FALSE(ScreenManagerUpdate()) << "no screen manager";

    auto* screen = new FixedSizeScreen;
    InitScreenManager(screen);
    struct Case
    {
        Vector2f pointer;
        bool inside;
    };
    for (const Case& c : {Case{{0.0f, 0.0f}, true}, Case{{100.0f, 200.0f}, true}, Case{{100.5f, 10.0f}, false},
                          Case{{10.0f, -0.5f}, false}, Case{{-1.0f, -1.0f}, false}})
    {
        UpdateCursorInsideWindow(c.pointer);
        EXPECT_EQ(screen->GetCursorInsideWindow(), c.inside) << c.pointer.x << ", " << c.pointer.y;
    }
    EXPECT_TRUE(ScreenManagerUpdate());
    EXPECT_FALSE(ScreenManagerUpdate());
    screen->width = 120;
    EXPECT_TRUE(ScreenManagerUpdate());
    ReleaseScreenManager();
}
} // namespace
