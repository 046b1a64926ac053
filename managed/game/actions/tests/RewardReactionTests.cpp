#include <gtest/gtest.h>

#include "Runtime/Testing/LoggedLineCheck.h"
#include <functional>
#include <string>
#include <vector>

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/AllyMendReactionAction.h"
#include "managed/game/actions/AllyRallyReactionAction.h"
#include "managed/game/actions/ChargeReactionAction.h"
#include "managed/game/actions/DualRewardReactionAction.h"
#include "managed/game/actions/FlatRewardReactionAction.h"
#include "managed/game/actions/RewardOrBurstReactionAction.h"
#include "managed/game/actions/StepRewardReactionAction.h"
#include "managed/game/actions/tests/FeedReactionFixture.h"
#include "managed/game/content/ContentEntry.h"
#include "managed/game/services/ActorDefinition.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/world/tests/HudFixture.h"

namespace Game
{
namespace
{
using TessalyEngine::Object;

// The reward reactions with a battle's feed, a stage gauge of 100 and a profile whose roster gives the reward
// bonus; each step of a reaction noted.
class RewardReactions : public FeedReactions
{
protected:
    void Bonus(float bonus) { bonusMember->actor->stats->rewardBonus = bonus; }

    // Starts the reaction for the event and runs until the count is back; the frames that took, and the
    // notes. The gauge's own half-second wait is let run out after.
    int32_t React(TriggeredActionBase* reaction, pravix::Object* event)
    {
        const int32_t before = actor->pendingReactions;
        const int32_t start = world.FramesRun();
        reaction->StartReaction(actor, event);
        EXPECT_EQ(before + 1, actor->pendingReactions);
        EXPECT_TRUE(world.StepUntil([&] { return actor->pendingReactions == before; }, 600));
        const int32_t frames = world.FramesRun() - start;
        world.Step(40);
        return frames;
    }
};

// Walks, the flat reward, both event classes and neither: the notice, the grant as noted and as the gauge got it.
TEST_F(RewardReactions, RewardsScaleByTheBonusAndRoundOrTruncate)
{
    struct Case
    {
        const char* what;
        std::function<TriggeredActionBase*()> reaction;
        std::function<pravix::Object*()> event;
        std::vector<std::string> noted;
        int32_t gauge;
    };
    auto walked = [&](int32_t cells)
    { return [&, cells] { return pravix::NewObject<GameEvtUnitMoved>(actor, cells); }; };
    auto dealt = [&] { return pravix::NewObject<GameEvtResolveSource>(actor, 3); };
    auto defeat = [&] { return pravix::NewObject<GameEvtResolvePair>(actor, UnitAt(6, 4)); };
    auto healed = [&] { return pravix::NewObject<GameEvtHealed>(actor, 3); };
    const std::vector<Case> cases = {
        {"walk of 4",
         [&] { return Use<StepRewardReactionAction>(); },
         walked(4),
         {"notice reward_steps 4", "grant 5", "wait 0.1 s"},
         5},
        {"walk of 2: 2.5 to even",
         [&] { return Use<StepRewardReactionAction>(); },
         walked(2),
         {"notice reward_steps 2", "grant 2.5", "wait 0.1 s"},
         2},
        {"flat 12.5 truncated",
         [&] { return Use<FlatRewardReactionAction>(); },
         healed,
         {"notice reward_flat 10", "grant 12", "wait 0.1 s"},
         12},
        {"dual, damage dealt",
         [&] { return Use<DualRewardReactionAction>(); },
         dealt,
         {"notice reward_dealt 10", "grant 12.5", "wait 0.1 s"},
         12},
        {"dual, defeat",
         [&] { return Use<DualRewardReactionAction>(); },
         defeat,
         {"notice reward_defeat 5", "grant 6.25", "wait 0.1 s"},
         6},
        {"dual, neither", [&] { return Use<DualRewardReactionAction>(); }, healed, {"wait 0.1 s"}, 0},
        {"reward or burst, damage dealt",
         [&] { return Use<RewardOrBurstReactionAction>(); },
         dealt,
         {"notice reward_burst 2", "grant 2.5", "wait 0.1 s"},
         2},
        {"reward or burst, neither", [&] { return Use<RewardOrBurstReactionAction>(); }, healed, {"wait 0.1 s"}, 0},
    };
    Bonus(0.25f);
    for (const Case& c : cases)
    {
        hub->carriedValue = 0;
        Lines().clear();
        TriggeredActionBase* reaction = c.reaction();
        pravix::Object* event = c.event();
        const int32_t frames = React(reaction, event);
        EXPECT_EQ(c.noted, Lines()) << c.what;
        EXPECT_EQ(c.gauge, hub->carriedValue) << c.what;
        EXPECT_EQ(event, reaction->linkedObject.Get()) << c.what;
        // 0.1 s at 60 frames a second, give or take a frame.
        EXPECT_GE(frames, 6) << c.what;
        EXPECT_LE(frames, 9) << c.what;
        Object::DestroyImmediate(reaction);
    }
}

// After a defeat each ally around the acting unit heals by 30 % of its own maximum, the unit itself not; with
// the burst component the computer units around it are struck instead, one after another.
TEST_F(RewardReactions, ADefeatHealsTheAlliesAroundOrBurstsOnTheFoes)
{
    ActionResolver* own = Health(4, 4, 25, 1);
    // (3, 3) and the fixed ally on (2, 4) are not around (4, 4); put allies on the cells that are.
    ActionResolver* ally = Health(3, 3, 25, 1);
    ActionResolver* foe = InfoAt(5, 3);
    foe->health = 40;
    React(Use<RewardOrBurstReactionAction>(), pravix::NewObject<GameEvtResolvePair>(actor, UnitAt(6, 4)));
    EXPECT_EQ(8, ally->health) << "25 × 0.3 = 7.5, truncated";
    EXPECT_EQ(1, own->health);
    EXPECT_EQ(40, foe->health);
    EXPECT_EQ("burst text", Lines().front());

    BurstComponent* burst = actor->GetGameObject()->AddComponent<BurstComponent>();
    burst->lowerA = 6;
    burst->upperA = 7;
    ActionResolver* other = InfoAt(6, 4);
    other->health = 40;
    Lines().clear();
    React(Use<RewardOrBurstReactionAction>(), pravix::NewObject<GameEvtResolvePair>(actor, UnitAt(6, 4)));
    EXPECT_EQ(8, ally->health);
    // (6, 4) is two cells off; the hidden foe on (5, 3) is around.
    EXPECT_EQ(34, foe->health);
    EXPECT_EQ(40, other->health);
    EXPECT_EQ((std::vector<std::string>{"burst text", "hit h 6", "wait 0.1 s"}), Lines());
}

// Every reaction gives its raise back once: when it ends, when it fails (no feed, no action list), and when
// its unit is switched off mid-way (the ally reactions in their pause after the ally on (3, 3)).
TEST_F(RewardReactions, EveryReactionLowersItsRaiseOnceOnEveryWayOut)
{
    struct Case
    {
        const char* what;
        std::function<TriggeredActionBase*()> reaction;
        bool walk;
        bool needsFeed = true;
    };
    const std::vector<Case> cases = {
        {"step", [&] { return Use<StepRewardReactionAction>(); }, true},
        {"flat", [&] { return Use<FlatRewardReactionAction>(); }, false},
        {"dual", [&] { return Use<DualRewardReactionAction>(); }, false},
        {"reward or burst", [&] { return Use<RewardOrBurstReactionAction>(); }, false},
        {"charge", [&] { return Use<ChargeReactionAction>(); }, false},
        {"ally mend", [&] { return Use<AllyMendReactionAction>(); }, false, false},
        {"ally rally", [&] { return Use<AllyRallyReactionAction>(); }, false, false},
    };
    actor->pendingReactions = 2;
    // What each failing run raises.
    ExpectLoggedLine("NullReferenceException: Object reference not set to an instance of an object.");
    for (const Case& c : cases)
    {
        auto event = [&]() -> pravix::Object*
        {
            if (c.walk)
                return pravix::NewObject<GameEvtUnitMoved>(actor, 3);
            return pravix::NewObject<GameEvtResolveSource>(actor, 3);
        };
        // Failing: without the feed the rewards cannot be granted, and the charge has no actions to charge.
        if (c.needsFeed)
        {
            Object::DestroyImmediate(feed->GetGameObject());
            actor->actions = nullptr;
            TriggeredActionBase* failing = c.reaction();
            failing->StartReaction(actor, event());
            world.Step();
            EXPECT_EQ(2, actor->pendingReactions) << c.what << " failing";
            Object::DestroyImmediate(failing);
            feed = HudFixture::BuildFeed();
            actor->actions = pravix::NewObject<pravix::List<pravix::Ref<ActionScriptBase>>>();
        }

        // Switched off in its wait, as a unit that falls is: its routine goes with it.
        TriggeredActionBase* stopped = c.reaction();
        stopped->StartReaction(actor, event());
        world.Step();
        actor->GetGameObject()->SetActive(false);
        world.Step();
        EXPECT_EQ(2, actor->pendingReactions) << c.what << " switched off";
        actor->GetGameObject()->SetActive(true);
        Object::DestroyImmediate(stopped);
    }
}
} // namespace
} // namespace Game
