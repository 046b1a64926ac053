#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/services/EventReactionTable.h"
#include "managed/game/services/ScriptLine.h"

namespace Game
{
namespace
{
using pravix::Str;

class ReactionLinePick : public ::testing::Test
{
protected:
    ReactionLinePick() { Empty(); }
    ~ReactionLinePick() override { Empty(); }

    static void Empty()
    {
        EventReactionTable::EventIds()->Clear();
        EventReactionTable::Lines()->Clear();
    }

    static void AddLine(int32_t eventId, const char* text)
    {
        EventReactionTable::EventIds()->Add(eventId);
        EventReactionTable::Lines()->Add(Str(text));
    }

    GameTestWorld world;
};

// Lines of other events sit between the event's three, which each come up about a third of the time.
TEST_F(ReactionLinePick, EachOfAnEventsLinesIsEquallyLikelyAndOthersNeverShow)
{
    AddLine(4, "other before");
    AddLine(12, "one");
    AddLine(5, "other between");
    AddLine(12, "two");
    AddLine(12, "three");
    AddLine(13, "other after");

    std::map<std::string, int> shown;
    constexpr int kPicks = 30000;
    for (int i = 0; i < kPicks; i++)
    {
        ScriptLine* line = EventReactionTable::PickLine(12);
        shown[line->text->ToUTF8()]++;
        ASSERT_EQ(0, line->speakerKind);
        ASSERT_EQ(0, line->moveEntries->Count());
    }
    EXPECT_EQ(3u, shown.size());
    for (const char* text : {"one", "two", "three"})
        EXPECT_NEAR(kPicks / 3.0, shown[text], 450.0) << text;
}

TEST_F(ReactionLinePick, AnEventWithoutLinesHasNoneToPick)
{
    AddLine(3, "only three");
    EXPECT_THROW(EventReactionTable::PickLine(7), pravix::ArgumentOutOfRangeException*);
}
} // namespace
} // namespace Game
