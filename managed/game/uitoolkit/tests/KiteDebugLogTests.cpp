#include <gtest/gtest.h>

#include <string>

#include "managed/engine/GameObject.h"
#include "managed/game/uitoolkit/tests/UiToolkitTestWorld.h"
#include "managed/game/uitoolkit/tools/KiteDebugLog.h"
#include "managed/game/uitoolkit/tools/KiteUnscaledClock.h"

namespace Game
{
namespace
{
class KiteDebugLogTest : public UiToolkitTest
{
protected:
    KiteDebugLogTest() { KiteDebugLog::Clear(); }
    ~KiteDebugLogTest() override
    {
        KiteDebugLog::Clear();
        KiteDebugLog::debugEnabled = false;
        if (TessalyEngine::Object::IsAlive(KiteDebugLog::instance.Get()))
            TessalyEngine::Object::DestroyImmediate(KiteDebugLog::instance->GetGameObject());
    }
};

TEST_F(KiteDebugLogTest, KeepsTwentyOneLinesAndSplitsTextsAtLineFeeds)
{
    for (int i = 0; i < 25; i++)
        KiteDebugLog::AddLine(pravix::Str(std::to_string(i).c_str()));
    ASSERT_EQ(KiteDebugLog::lines->Count(), 21);
    EXPECT_EQ((*KiteDebugLog::lines)[0]->ToUTF8(), "4");
    EXPECT_EQ((*KiteDebugLog::lines)[20]->ToUTF8(), "24");

    KiteDebugLog::Clear();
    KiteDebugLog::LogText(pravix::Str("one\n\nthree"));
    ASSERT_EQ(KiteDebugLog::lines->Count(), 3);
    EXPECT_EQ((*KiteDebugLog::lines)[1]->ToUTF8(), "");
    KiteDebugLog::LogText(nullptr);
    EXPECT_EQ(KiteDebugLog::lines->Count(), 3);

    auto* values = pravix::Array<pravix::Ref<pravix::Object>>::New(2);
    values->Data()[0] = pravix::Str("a");
    values->Data()[1] = pravix::Str("b");
    KiteDebugLog::LogValues(values);
    EXPECT_EQ((*KiteDebugLog::lines)[3]->ToUTF8(), std::string("a") + KiteDebugLog::kValueSeparator + "b");
}

TEST_F(KiteDebugLogTest, SwitchingOnTwiceMakesOneObjectThatSwitchingOffKeeps)
{
    KiteDebugLog::SetDebugEnabled(true);
    KiteDebugLog* first = KiteDebugLog::instance.Get();
    ASSERT_TRUE(TessalyEngine::Object::IsAlive(first));
    KiteDebugLog::SetDebugEnabled(true);
    EXPECT_EQ(KiteDebugLog::instance.Get(), first);
    KiteDebugLog::SetDebugEnabled(false);
    EXPECT_FALSE(KiteDebugLog::GetDebugEnabled());
    EXPECT_TRUE(TessalyEngine::Object::IsAlive(first));
}

TEST_F(KiteDebugLogTest, TheClockReadsTheEngineTimeAtEveryCall)
{
    StepClock(0.1);
    const float before = KiteUnscaledClock::GetTime();
    StepClock(0.35);
    EXPECT_FLOAT_EQ(KiteUnscaledClock::GetTime(), before + 0.25f);
    EXPECT_FLOAT_EQ(KiteUnscaledClock::GetDeltaTime(), 0.25f);
}
} // namespace
} // namespace Game
