#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/AllyMendReactionAction.h"
#include "managed/game/actions/AllyRallyReactionAction.h"
#include "managed/game/actions/tests/ReactionProbe.h"
#include "managed/game/actions/tests/SupportActionFixture.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/ContentEntry.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/world/tests/HudFixture.h"

namespace Game
{
namespace
{
// The acting unit on (4, 4) has one ally around it, diagonally on (3, 3); the hidden foe on (5, 3) is no ally.
class AllyReactions : public SupportActions
{
protected:
    AllyReactions()
    {
        // The feed's gauge reads the stage's entry, as in every battle.
        auto* entry = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Entry"))->AddComponent<ContentEntry>();
        entry->gaugeMax = 100;
        ContentDatabase::currentEntry = entry;
        feed = HudFixture::BuildFeed();
        world.Step();
        Lines().clear();
        ActionSteps::stepWatcher = [](const std::string& line) { Lines().push_back(line); };
    }
    ~AllyReactions() override { ActionSteps::stepWatcher = nullptr; }

    static std::vector<std::string>& Lines()
    {
        static std::vector<std::string> noted;
        return noted;
    }

    // Starts the reaction and steps until the count is back; the frames that took (0: back at once).
    int32_t React(TriggeredActionBase* reaction)
    {
        const int32_t start = world.FramesRun();
        reaction->StartReaction(actor, pravix::NewObject<GameEvtCellCommand>(actor));
        EXPECT_TRUE(world.StepUntil([&] { return actor->pendingReactions == 0; }, 600));
        return world.FramesRun() - start;
    }

    std::string Shown() const { return feed->lastText.Get() == nullptr ? "(none)" : feed->lastText->ToUTF8(); }

    MessageFeed* feed = nullptr;
};

TEST_F(AllyReactions, WithoutAnAllyTheTextShowsAndTheCountFallsAtOnce)
{
    InfoAt(3, 3)->group = 1;
    EXPECT_EQ(0, React(Use<AllyMendReactionAction>()));
    EXPECT_EQ(AllyMendReactionAction::MendText()->ToUTF8(), Shown());
    EXPECT_EQ(0, React(Use<AllyRallyReactionAction>()));
    EXPECT_EQ(AllyRallyReactionAction::RallyText()->ToUTF8(), Shown());
    EXPECT_FALSE(UnitAt(3, 3)->standby);
}

// A full ally still gets its −10, changes nothing, and the pause after it is waited.
TEST_F(AllyReactions, TheDiagonalAllyIsHealedByTenAndThePauseFollows)
{
    struct
    {
        int32_t health, expected;
    } const cases[] = {{50, 50}, {45, 50}, {12, 22}};
    for (const auto& c : cases)
    {
        InfoAt(3, 3)->health = c.health;
        Lines().clear();
        const int32_t frames = React(Use<AllyMendReactionAction>());
        EXPECT_EQ(c.expected, InfoAt(3, 3)->health) << c.health;
        EXPECT_EQ((std::vector<std::string>{"text " + AllyMendReactionAction::MendText()->ToUTF8(), "hit A -10",
                                            "wait 0.2 s"}),
                  Lines());
        EXPECT_GE(frames, 12) << "0.2 s at 60 frames a second";
    }
    EXPECT_EQ(50, InfoAt(5, 3)->health);
}

// The acting unit's own reaction to the heal it gave runs inside the mend, which ends only after it.
TEST_F(AllyReactions, AReactionToTheHealRunsInsideTheMend)
{
    InfoAt(3, 3)->health = 10;
    ReactionProbe::Notes().clear();
    ReactionProbe::Releases().clear();
    auto* probe = actor->GetGameObject()->AddComponent<ReactionProbe>();
    probe->Listen();
    probe->reactions = 1;
    probe->reactionFrames = 30;
    world.Step();
    const int32_t start = world.FramesRun();
    React(Use<AllyMendReactionAction>());
    ASSERT_EQ(1u, ReactionProbe::Notes().size());
    EXPECT_EQ("healed", ReactionProbe::Notes()[0].event);
    ASSERT_EQ(1u, ReactionProbe::Releases().size());
    EXPECT_GE(ReactionProbe::Releases()[0] - start, 30);
    EXPECT_GE(world.FramesRun() - ReactionProbe::Releases()[0], 10) << "the pause comes after the reaction";
}

TEST_F(AllyReactions, RallyPutsEachAllyOnStandby)
{
    React(Use<AllyRallyReactionAction>());
    EXPECT_TRUE(UnitAt(3, 3)->standby);
    EXPECT_FALSE(UnitAt(5, 3)->standby);
    EXPECT_EQ(
        (std::vector<std::string>{"text " + AllyRallyReactionAction::RallyText()->ToUTF8(), "standby A", "wait 0.2 s"}),
        Lines());
}
} // namespace
} // namespace Game
