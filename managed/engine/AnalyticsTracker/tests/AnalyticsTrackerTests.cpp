#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/InternalCalls.h"
#include "Platform/Pravix/SystemType.h"
#include "managed/engine/AnalyticsTracker/AnalyticsTracker.h"
#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/tests/ScriptMessageTable.h"

namespace trackertest
{
// A scene object with members of every kind a path meets.
class Scoreboard : public TessalyEngine::Object
{
    PRAVIX_OBJECT(Scoreboard, TessalyEngine::Object)
public:
    Scoreboard() = default;
    PRAVIX_GETTER(pravix::String*, title, GetTitle) const { return title; }
    PRAVIX_GETTER(pravix::String*, broken, GetBroken) const { pravix::ThrowNullReference(); }
    PRAVIX_GETTER(static pravix::String*, version, GetVersion) { return pravix::Str("v2"); }

    int32_t score = 0;
    float ratio = 0.0f;
    pravix::Ref<pravix::String> title;
    pravix::Ref<Scoreboard> next;
    pravix::Ref<pravix::String> broken;
    int32_t secret = 5;
};
} // namespace trackertest

PRAVIX_DEFINE_CLASS(trackertest::Scoreboard, TessalyEngine::Object, "Game.dll", "Game", "Scoreboard")
{
    using trackertest::Scoreboard;
    c.Field("score", &Scoreboard::score, pravix::kFieldPublic);
    c.Field("ratio", &Scoreboard::ratio, pravix::kFieldPublic);
    c.Field("title", &Scoreboard::title, pravix::kFieldPrivate);
    c.Field("next", &Scoreboard::next, pravix::kFieldPublic);
    c.Field("broken", &Scoreboard::broken, pravix::kFieldPublic);
    c.Field("secret", &Scoreboard::secret, pravix::kFieldPrivate);
}

namespace
{
using namespace TessalyEngine::Analytics;
using trackertest::Scoreboard;
using Calls = std::vector<std::string>;

// What reached the analytics service: each send as its name and its parameters, sorted.
Calls g_Sent;
Calls g_Pending;

std::string Text(pravix::String* s)
{
    return s == nullptr ? "<null>" : s->ToUTF8();
}

void RegisterService()
{
    using pravix::Object;
    using pravix::String;
    pravix::RegisterInternalCall("TessalyEngine.Analytics.CustomEventData::InternalCreate",
                                 reinterpret_cast<const void*>(+[](Object* self, String* name)
                                                               {
                                                                   static_cast<CustomEventData*>(self)->m_Ptr = 1;
                                                                   g_Pending = {Text(name)};
                                                               }));
    pravix::RegisterInternalCall(
        "TessalyEngine.Analytics.CustomEventData::InternalDestroy",
        reinterpret_cast<const void*>(+[](Object* self) { static_cast<CustomEventData*>(self)->m_Ptr = 0; }));
    pravix::RegisterInternalCall("TessalyEngine.Analytics.CustomEventData::AddString",
                                 reinterpret_cast<const void*>(+[](Object*, String* key, String* value)
                                                               {
                                                                   g_Pending.push_back(Text(key) + "=" + Text(value));
                                                                   return true;
                                                               }));
    pravix::RegisterInternalCall(
        "TessalyEngine.Analytics.TessalyAnalyticsHandler::InternalCreate",
        reinterpret_cast<const void*>(+[](Object* self) { static_cast<TessalyAnalyticsHandler*>(self)->m_Ptr = 1; }));
    pravix::RegisterInternalCall(
        "TessalyEngine.Analytics.TessalyAnalyticsHandler::InternalDestroy",
        reinterpret_cast<const void*>(+[](Object* self) { static_cast<TessalyAnalyticsHandler*>(self)->m_Ptr = 0; }));
    pravix::RegisterInternalCall("TessalyEngine.Analytics.TessalyAnalyticsHandler::SendCustomEvent",
                                 reinterpret_cast<const void*>(+[](Object*, Object*)
                                                               {
                                                                   std::sort(g_Pending.begin() + 1, g_Pending.end());
                                                                   std::string sent = g_Pending[0];
                                                                   for (size_t i = 1; i < g_Pending.size(); i++)
                                                                       sent += " " + g_Pending[i];
                                                                   g_Sent.push_back(sent);
                                                                   return 0;
                                                               }));
}

int g_NativeStandIn;

Scoreboard* LiveScoreboard()
{
    auto* board = pravix::NewObject<Scoreboard>();
    board->nativePtr = &g_NativeStandIn;
    return board;
}

TrackedParameter* Tracked(const char* name, TessalyEngine::Object* target, const char* path)
{
    auto* item = pravix::NewObject<TrackedParameter>();
    item->name = pravix::Str(name);
    item->target = target;
    item->memberPath = pravix::Str(path);
    return item;
}

TrackedParameter* Fixed(const char* name, const char* value)
{
    auto* item = pravix::NewObject<TrackedParameter>();
    item->name = pravix::Str(name);
    item->useFixedValue = true;
    item->fixedValue = pravix::Str(value);
    return item;
}

class AnalyticsTrackerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterService();
        g_Sent.clear();
        AnalyticsFacade::s_Handler = nullptr;
        m_Tracker = pravix::New<AnalyticsTracker>();
        m_Tracker->SetEventName(pravix::Str("levelDone"));
    }
    void TearDown() override { AnalyticsFacade::s_Handler = nullptr; }

    void Track(TrackedParameter* item) { m_Tracker->GetTrackedParameters()->items->Add(item); }

    pravix::Ref<AnalyticsTracker> m_Tracker;
};

// Each trigger answers its own moment only; with none, only an explicit request sends.
TEST_F(AnalyticsTrackerTest, EachTriggerSendsAtItsOwnMomentOnlyAndTriggerEventAlways)
{
    using Moment = void (AnalyticsTracker::*)();
    const Moment moments[] = {&AnalyticsTracker::Awake,
                              &AnalyticsTracker::Start,
                              &AnalyticsTracker::OnEnable,
                              &AnalyticsTracker::OnDisable,
                              &AnalyticsTracker::OnApplicationQuit,
                              &AnalyticsTracker::OnDestroy};
    for (int32_t trigger = 0; trigger <= 6; trigger++)
    {
        m_Tracker->SetTrigger(static_cast<TrackerTrigger>(trigger));
        for (int32_t moment = 1; moment <= 6; moment++)
        {
            g_Sent.clear();
            (m_Tracker.Get()->*moments[moment - 1])();
            EXPECT_EQ(g_Sent.size(), moment == trigger ? 1u : 0u) << "trigger " << trigger << ", moment " << moment;
        }
    }
    m_Tracker->SetTrigger(TrackerTrigger::None);
    g_Sent.clear();
    m_Tracker->TriggerEvent();
    EXPECT_EQ(g_Sent, Calls{"levelDone"});
}

// Numbers go as their texts; a fixed value needs no target; a path reads a property before a field, and
// of a field's value in turn.
TEST_F(AnalyticsTrackerTest, ParametersGoAsTextsReadThroughTheirPaths)
{
    pravix::Ref<Scoreboard> board = LiveScoreboard();
    board->score = 42;
    board->ratio = 0.5f;
    board->title = pravix::Str("First");
    board->next = pravix::NewObject<Scoreboard>();
    board->next->title = pravix::Str("Second");
    board->next->score = 7;
    Track(Tracked("score", board.Get(), "score"));
    Track(Tracked("ratio", board.Get(), "ratio"));
    Track(Tracked("title", board.Get(), "title"));
    Track(Tracked("nextTitle", board.Get(), "next.title"));
    Track(Tracked("nextScore", board.Get(), "next.score"));
    Track(Fixed("mode", "hard"));
    m_Tracker->TriggerEvent();
    EXPECT_EQ(g_Sent, Calls{"levelDone mode=hard nextScore=7 nextTitle=Second ratio=0.5 score=42 title=First"});
}

// The map is emptied only when the names change: a value whose target was destroyed since stays while
// another item's target or path changes, and goes once two names swap places.
TEST_F(AnalyticsTrackerTest, TheMapEmptiesOnlyWhenTheNamesChange)
{
    pravix::Ref<Scoreboard> doomed = LiveScoreboard();
    doomed->score = 1;
    pravix::Ref<Scoreboard> first = LiveScoreboard();
    first->ratio = 0.5f;
    pravix::Ref<Scoreboard> second = LiveScoreboard();
    second->ratio = 0.25f;
    second->score = 3;
    Track(Tracked("score", doomed.Get(), "score"));
    pravix::Ref<TrackedParameter> ratio = Tracked("ratio", first.Get(), "ratio");
    Track(ratio.Get());
    m_Tracker->TriggerEvent();

    doomed->score = 2;
    doomed->nativePtr = nullptr;
    ratio->target = second.Get();
    m_Tracker->TriggerEvent();
    ratio->memberPath = pravix::Str("score");
    m_Tracker->TriggerEvent();

    TrackedParameters::Items* items = m_Tracker->GetTrackedParameters()->items;
    pravix::Ref<TrackedParameter> front = (*items)[0];
    (*items)[0] = (*items)[1];
    (*items)[1] = front;
    m_Tracker->TriggerEvent();

    EXPECT_EQ(g_Sent, (Calls{"levelDone ratio=0.5 score=1", "levelDone ratio=0.25 score=1", "levelDone ratio=3 score=1",
                             "levelDone ratio=3"}));
}

// Paths come from scene data: only public instance members are followed, and anything else ends the send
// with a null reference before the event goes.
TEST_F(AnalyticsTrackerTest, APathBeyondPublicInstanceMembersRaisesAndSendsNothing)
{
    pravix::Ref<Scoreboard> board = LiveScoreboard();
    board->broken = pravix::Str("from the field");
    struct Case
    {
        const char* path;
        bool raises;
    };
    const Case cases[] = {
        {"secret", true},     // a private field
        {"version", true},    // a static property
        {"missing", true},    // no such member
        {"next.score", true}, // an absent value on the way
        {"title", true},      // a property whose value is absent
        {"broken", false},    // a property that fails falls back on its field
    };
    for (const Case& c : cases)
    {
        g_Sent.clear();
        pravix::Ref<AnalyticsTracker> tracker = pravix::New<AnalyticsTracker>();
        tracker->SetEventName(pravix::Str("e"));
        tracker->GetTrackedParameters()->items->Add(Tracked("p", board.Get(), c.path));
        if (c.raises)
        {
            EXPECT_THROW(tracker->TriggerEvent(), pravix::NullReferenceException*) << c.path;
            EXPECT_TRUE(g_Sent.empty()) << c.path;
        }
        else
        {
            tracker->TriggerEvent();
            EXPECT_EQ(g_Sent, Calls{"e p=from the field"}) << c.path;
        }
    }

    g_Sent.clear();
    m_Tracker->SetEventName(pravix::Str(""));
    EXPECT_THROW(m_Tracker->TriggerEvent(), pravix::ArgumentException*);
    EXPECT_TRUE(g_Sent.empty());
}

TEST(AnalyticsTrackerMenu, TheTrackerNamesItsMenuPlaceWithoutAnOrder)
{
    auto* type = static_cast<pravix::RuntimeType*>(AnalyticsTracker::StaticClass()->SystemType());
    pravix::Array<pravix::Ref<pravix::Object>>* attributes = type->GetCustomAttributes(false);
    std::vector<std::string> menus;
    for (int32_t i = 0; i < attributes->Length(); i++)
    {
        if (auto* menu = pravix::As<TessalyEngine::ComponentMenuAttribute>(attributes->Data()[i].Get()))
            menus.push_back(menu->GetMenuPath()->ToUTF8() + " " + std::to_string(menu->GetOrder()));
    }
    EXPECT_EQ(menus, Calls{"Analytics/AnalyticsTracker 0"});
}

TEST(AnalyticsTrackerScriptMessageTable, TheEngineSendsTheTrackerItsSixMoments)
{
    EXPECT_EQ(TessalyEngine::ScriptMessagesDeclaredIn("managed/engine/AnalyticsTracker/"),
              (std::vector<std::string>{"AnalyticsTracker.Awake", "AnalyticsTracker.OnApplicationQuit",
                                        "AnalyticsTracker.OnDestroy", "AnalyticsTracker.OnDisable",
                                        "AnalyticsTracker.OnEnable", "AnalyticsTracker.Start"}));
}
} // namespace
