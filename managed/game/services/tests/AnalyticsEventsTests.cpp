#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/List.h"
#include "managed/engine/Analytics.h"
#include "managed/engine/GameObject.h"
#include "managed/game/content/AnalyticsEvents.h"
#include "managed/game/core/tests/support/AnalyticsStandIn.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/services/tests/ServicesTestWorld.h"

namespace Game
{
namespace
{
using pravix::String;

// The analytics events as the game's reach the recorder, each line its name and its values, which a
// dictionary hands over in no fixed order, sorted.
std::vector<RecordedAnalyticsEvent>& g_Events = RecordedAnalyticsEvents();

std::string Line(const RecordedAnalyticsEvent& event)
{
    RecordedAnalyticsEvent sorted = event;
    std::sort(sorted.values.begin(), sorted.values.end());
    return sorted.Line();
}

std::string Text(String* s)
{
    return s == nullptr ? "<null>" : s->ToUTF8();
}

class AnalyticsEventsTest : public ServicesTest
{
protected:
    void SetUp() override
    {
        g_Events.clear();
        TessalyEngine::Analytics::AnalyticsFacade::s_Handler = nullptr;
    }
    void TearDown() override { TessalyEngine::Analytics::AnalyticsFacade::s_Handler = nullptr; }

    static TeamMember* Member(const char* name)
    {
        TeamMember* member =
            pravix::NewObject<TessalyEngine::GameObject>(pravix::Str(name))->AddComponent<TeamMember>();
        member->SetName(pravix::Str(name));
        member->traitName = pravix::Str("Brave");
        member->actorName = pravix::Str("Knight");
        member->SetColor(1.0f, 0.5f, 0.0f, 1.0f);
        return member;
    }
};

TEST_F(AnalyticsEventsTest, TheSettingsGoOutOnceWhenTheReporterIsMade)
{
    AnalyticsEvents::Instance();
    AnalyticsEvents::Instance();
    ASSERT_EQ(g_Events.size(), 1u);
    EXPECT_EQ(g_Events[0].name, "settings");
    EXPECT_EQ(g_Events[0].values.size(), 6u) << Line(g_Events[0]);
}

TEST_F(AnalyticsEventsTest, TheSettingsNameTheResolutionAndItsAspectInSinglePrecision)
{
    TessalyEngine::Analytics::EventParameters* values = AnalyticsEvents::SettingsValues({2048, 1536, 60});
    pravix::Ref<pravix::Object> resolution;
    pravix::Ref<pravix::Object> aspect;
    ASSERT_TRUE(values->TryGetValue(pravix::Str("resolution"), resolution));
    ASSERT_TRUE(values->TryGetValue(pravix::Str("aspect"), aspect));
    EXPECT_EQ(Text(static_cast<String*>(resolution.Get())), "2048x1536");
    EXPECT_EQ(pravix::Unbox<float>(aspect.Get()), 1.3333334f);

    TessalyEngine::Analytics::AnalyticsFacade::SendCustomEvent(pravix::Str("settings"), values);
    ASSERT_EQ(g_Events.size(), 1u);
    EXPECT_NE(Line(g_Events[0]).find(" aspect=1.3333334 "), std::string::npos) << Line(g_Events[0]);
}

TEST_F(AnalyticsEventsTest, EachRosterMemberIsOneEventInListOrder)
{
    PlayerProfile* profile = PlayerProfile::Instance();
    profile->roster = pravix::NewObject<pravix::List<pravix::Ref<TeamMember>>>();
    AnalyticsEvents::SendRoster();
    EXPECT_TRUE(g_Events.empty()) << "an empty roster sends nothing";

    for (const char* name : {"Ann", "Bo", "Cy"})
        profile->roster->Add(Member(name));
    AnalyticsEvents::SendRoster();
    ASSERT_EQ(g_Events.size(), 3u);
    const std::string colour = (*profile->roster)[0]->GetDisplayColor().ToString()->ToUTF8();
    EXPECT_EQ(Line(g_Events[0]), "rosterMember: actor=Knight colour=" + colour + " member=Ann trait=Brave");
    EXPECT_NE(Line(g_Events[1]).find("member=Bo"), std::string::npos);
    EXPECT_NE(Line(g_Events[2]).find("member=Cy"), std::string::npos);
}

TEST_F(AnalyticsEventsTest, TheTwoRunEventsDifferOnlyInNameAndTheRewardedInts)
{
    AnalyticsEvents::SendRun(pravix::Str("Road"), 3, true, false, 2.5f, 0.75f);
    AnalyticsEvents::SendRewardedRun(pravix::Str("Road"), 3, true, false, 40, 120, 2.5f, 0.75f);
    ASSERT_EQ(g_Events.size(), 2u);
    EXPECT_EQ(Line(g_Events[0]), "run: active=false mode=true name=Road score=0.75 stage=stage_3 value=2.5");
    EXPECT_EQ(Line(g_Events[1]), "runRewarded: active=false counterGain=40 mode=true name=Road reward=120 "
                                 "score=0.75 stage=stage_3 value=2.5");
}
} // namespace
} // namespace Game
