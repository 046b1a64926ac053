#include <gtest/gtest.h>

#include "Platform/Pravix/Heap.h"
#include "managed/game/content/PlayerProfile.h"
#include "managed/game/effects/ReactionDirector.h"
#include "managed/game/effects/ScriptLine.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/tests/BattleFlowFixture.h"

namespace Game
{
namespace
{
class BattleVictory : public BattleFlow
{
protected:
    BattleVictory() { ReactionDirector::ScriptQueue()->Clear(); }
    ~BattleVictory() override { ReactionDirector::ScriptQueue()->Clear(); }

    // A script of one silent line of the part.
    static void QueuePart(int32_t part)
    {
        auto* line = pravix::NewObject<ScriptLine>();
        line->text = pravix::String::Empty();
        line->partNumber = part;
        auto* script = pravix::NewObject<ReactionDirector::Script>();
        script->Add(line);
        ReactionDirector::ScriptQueue()->Add(script);
    }
};

// The director plays part 1 at the opening and part 2 at the first wave's end; at the second wave's end no
// part follows, so the check sees kind 9 and the battle is won.
TEST_F(BattleVictory, TwoScriptedWavesOfRoundGoalsEndInVictoryOnceNoWaveFollows)
{
    Draw({".a.A."});
    GameContentLists::Instance()->markedUnits->Add(Unit(1));
    entry->subEntryKinds = pravix::NewObject<pravix::List<int32_t>>();
    entry->subEntryKinds->Add(static_cast<int32_t>(SubEntryKind::Rescue));
    entry->subEntryKinds->Add(static_cast<int32_t>(SubEntryKind::Rescue));
    entry->roundGoals->Add(2);
    entry->roundGoals->Add(2);
    SetMode(SubEntryKind::Rescue);
    QueuePart(1);
    QueuePart(2);
    hub->StartCoroutine(hub->MakeBattleStartRoutine().Get());
    const bool won = world.StepUntil([this] { return hub->battleFinished; }, 3000);
    for (size_t i = 0; !won && i < transcript.size(); i++)
        fprintf(stderr, "%d %s\n", frames[i], transcript[i].c_str());
    ASSERT_TRUE(won);
    EXPECT_EQ(static_cast<int32_t>(SubEntryKind::Battle), ContentDatabase::currentSubEntryKind);
    EXPECT_EQ(2, hub->stageIndex);
    EXPECT_TRUE(PlayerProfile::IsResultSuccess());
    std::vector<std::string> course;
    for (const std::string& line : transcript)
        if (line.rfind("round ", 0) == 0 || (line.rfind("stage ", 0) == 0 && line != "stage panel"))
            course.push_back(line);
    // The first wave's rounds count from 1, the second's from 0; the second's goal round ends the battle.
    EXPECT_EQ((std::vector<std::string>{"round 1", "stage -1", "stage 0", "round 2", "round 0", "stage 1", "round 1",
                                        "round 2"}),
              course);
}
} // namespace
} // namespace Game
