#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Runtime/Bindings/tests/ApplicationServicesTestSupport.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "Runtime/Time/TimeManager.h"
#include "managed/engine/Screen.h"
#include "managed/engine/Time.h"

namespace
{
using TessalyEngine::Cursor;
using TessalyEngine::Screen;
using TessalyEngine::Time;

// A screen of a set size that keeps the last resolution request.
class FixedScreen : public ScreenManager
{
public:
    int GetWidth() const override { return 640; }
    int GetHeight() const override { return 960; }
    float GetDPI() const override { return 326.0f; }
    Resolution GetCurrentResolution() const override { return {640, 960, 60}; }
};

class TimeScreenSystemApi : public ApplicationServicesTest
{
protected:
    void SetUp() override
    {
        ApplicationServicesTest::SetUp();
        InitScreenManager(new FixedScreen);
    }
    void TearDown() override
    {
        ReleaseScreenManager();
        ApplicationServicesTest::TearDown();
    }
    void Frame(double realSeconds)
    {
        s_RealTime += realSeconds;
        m_Time->Update();
    }
};
} // namespace

TEST_F(TimeScreenSystemApi, TheClockReadsTheTimeManagerScaledAndUnscaled)
{
    Frame(0.0);
    Frame(0.25);
    m_Time->SetTimeScale(0.5f);
    Frame(0.2);
    EXPECT_EQ(Time::GetFrameCount(), m_Time->GetFrameCount());
    EXPECT_FLOAT_EQ(Time::GetTime(), static_cast<float>(m_Time->GetFrameTime()));
    EXPECT_FLOAT_EQ(Time::GetDeltaTime(), 0.1f) << "half of the real time";
    EXPECT_FLOAT_EQ(Time::GetUnscaledDeltaTime(), 0.2f);
    EXPECT_FLOAT_EQ(Time::GetUnscaledTime(), static_cast<float>(m_Time->GetUnscaledTime()));
    EXPECT_FLOAT_EQ(Time::GetTimeScale(), 0.5f);
    EXPECT_FLOAT_EQ(Time::GetRealtimeSinceStartup(), static_cast<float>(m_Time->GetRealtimeSinceStartup()));

    m_Time->DidFinishLoadingLevel();
    EXPECT_EQ(Time::GetTimeSinceLevelLoad(), 0.0f);
    Frame(0.3);
    EXPECT_FLOAT_EQ(Time::GetTimeSinceLevelLoad(), 0.15f);
}

TEST_F(TimeScreenSystemApi, ATimeScaleOutsideZeroToHundredIsRefusedWithAnError)
{
    ExpectLoggedLine("Time.timeScale is out of range. Needs to be between 0 and 100.");
    struct Case
    {
        float scale;
        float expected;
    };
    const Case cases[] = {{100.0f, 100.0f}, {100.5f, 100.0f}, {0.0f, 0.0f}, {-0.01f, 0.0f}, {NAN, 0.0f}};
    for (const Case& c : cases)
    {
        LogCapture log;
        Time::SetTimeScale(c.scale);
        EXPECT_EQ(Time::GetTimeScale(), c.expected) << c.scale;
        EXPECT_EQ(log.Contains("Time.timeScale is out of range. Needs to be between 0 and 100."),
                  c.scale != c.expected || std::isnan(c.scale))
            << c.scale;
    }
}

TEST_F(TimeScreenSystemApi, TheScreenAnswersFromTheScreenManagerAndTheCursorNeverLocks)
{
    EXPECT_EQ(Screen::GetWidth(), 640);
    EXPECT_EQ(Screen::GetHeight(), 960);
    EXPECT_EQ(Screen::GetDpi(), 326.0f);
    const TessalyEngine::Resolution current = Screen::GetCurrentResolution();
    EXPECT_EQ(current.GetWidth(), 640);
    EXPECT_EQ(current.m_RefreshRate, 60);
    EXPECT_EQ(current.ToString()->ToUTF8(), "640 x 960 @ 60Hz");

    Screen::SetResolution(320, 480, true, 30);
    EXPECT_EQ(GetScreenManager().GetRequestedRefreshRate(), 30);
    EXPECT_EQ(GetScreenManager().GetRequestedFullscreen(), 1);
    Screen::SetResolution(1024, 768, false);
    EXPECT_EQ(GetScreenManager().GetRequestedWidth(), 1024);
    EXPECT_EQ(GetScreenManager().GetRequestedRefreshRate(), 0) << "the short form asks for no refresh rate";
    EXPECT_EQ(GetScreenManager().GetRequestedFullscreen(), 0);
    EXPECT_FALSE(Screen::GetFullScreen()) << "a request changes the screen only once a frame applies it";

    Cursor::SetLockState(TessalyEngine::kCursorLockModeLocked);
    EXPECT_EQ(Cursor::GetLockState(), TessalyEngine::kCursorLockModeNone);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    Screen::SetLockCursor(true);
#pragma GCC diagnostic pop
    EXPECT_EQ(Cursor::GetLockState(), TessalyEngine::kCursorLockModeNone);
}
