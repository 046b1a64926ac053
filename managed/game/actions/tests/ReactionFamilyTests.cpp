#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/Random.h"
#include "managed/engine/Time.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/EventMeterAction.h"
#include "managed/game/actions/GrantAllyEffectAction.h"
#include "managed/game/actions/LastingSelfEffectAction.h"
#include "managed/game/actions/MeterBonusReactionAction.h"
#include "managed/game/actions/MeterBurstAction.h"
#include "managed/game/actions/MeterPulseAction.h"
#include "managed/game/actions/MeterSurgeAction.h"
#include "managed/game/actions/MeterTrickleAction.h"
#include "managed/game/actions/ReactiveAfflictAction.h"
#include "managed/game/actions/ReactiveBlastAction.h"
#include "managed/game/actions/ReactiveEffectAction.h"
#include "managed/game/actions/RoundChargeAction.h"
#include "managed/game/actions/SelfBurdenAction.h"
#include "managed/game/actions/SelfEffectPrimaryAction.h"
#include "managed/game/actions/SelfEffectSecondaryAction.h"
#include "managed/game/actions/SelfFocusAction.h"
#include "managed/game/actions/SelfSurgeAction.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/actions/tests/FeedReactionFixture.h"
#include "managed/game/content/ContentEntry.h"
#include "managed/game/services/ActorDefinition.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/StatBlock.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/services/TraitDefinition.h"
#include "managed/game/state/MessageFeed.h"

namespace Game
{
namespace
{
using TessalyEngine::Object;
using Notes = std::vector<std::string>;

// The meter, chance and self-effect reactions with a battle's feed, a stage gauge of 100 and a roster member
// whose bonus block gives the meter-gain bonus; each step noted.
class ReactionFamily : public FeedReactions
{
protected:
    ReactionFamily()
    {
        for (const char* animation : {"self_primary", "self_secondary", "self_surge"})
            AddFrames(animation);
    }

    void Bonus(float bonus) { bonusMember->actor->stats->extra19 = bonus; }

    // Starts the reaction for the event and runs until the count is back; the frames that took. The gauge's
    // own wait is let run out after.
    int32_t React(TriggeredActionBase* reaction, pravix::Object* event)
    {
        const int32_t before = actor->pendingReactions;
        const int32_t start = world.FramesRun();
        reaction->StartReaction(actor, event);
        EXPECT_TRUE(world.StepUntil([&] { return actor->pendingReactions == before; }, 600));
        const int32_t frames = world.FramesRun() - start;
        world.Step(40);
        return frames;
    }

    // The next chance draw, the generator put back so that the reaction draws it again.
    static float NextRoll()
    {
        GameTestWorld::ReseedRandom();
        const float roll = TessalyEngine::Random::Range(0.0f, 1.0f);
        GameTestWorld::ReseedRandom();
        return roll;
    }

    GameEvtResolvePair* Defeat() { return pravix::NewObject<GameEvtResolvePair>(actor, UnitAt(6, 4)); }
    GameEvtResolveSource* Damage() { return pravix::NewObject<GameEvtResolveSource>(actor, 3, InfoAt(6, 4)); }
    GameEvtUnitMoved* Walk() { return pravix::NewObject<GameEvtUnitMoved>(actor, 2); }

    template <class Reaction> Reaction* Listening(int32_t kind)
    {
        Reaction* reaction = Use<Reaction>();
        reaction->equipped = true;
        reaction->triggerKinds = pravix::Array<int32_t>::New(1);
        (*reaction->triggerKinds)[0] = kind;
        reaction->RefreshTriggers();
        return reaction;
    }

    // A poster as the resolver is one: the snapshot, the event, the bounded wait, and the frame it went on.
    pravix::Routine Poster(std::function<void()> post)
    {
        const int32_t snapshot = actor->pendingReactions;
        post();
        co_yield ActionResolver::MakeReactionWaitRoutine(actor, snapshot, "a test event");
        resumedFrame = TessalyEngine::Time::GetFrameCount();
    }

    // Posts and steps until the poster goes on, well short of the wait's bound; the frames the count took to
    // come back, after the poster went on in that frame or the next.
    int32_t Handshake(const std::function<void()>& post, const char* what)
    {
        resumedFrame = -1;
        int32_t releasedFrame = -1;
        const int32_t start = TessalyEngine::Time::GetFrameCount();
        auto watch = [&]
        {
            if (releasedFrame < 0 && actor->pendingReactions == 0)
                releasedFrame = TessalyEngine::Time::GetFrameCount();
            return resumedFrame >= 0;
        };
        hub->StartCoroutine(Poster(post).Get());
        watch();
        EXPECT_TRUE(world.StepUntil(watch, 60)) << what;
        EXPECT_EQ(0, actor->pendingReactions) << what;
        EXPECT_GE(resumedFrame, releasedFrame) << what;
        EXPECT_LE(resumedFrame, releasedFrame + 1) << what;
        world.Step(40);
        EXPECT_EQ(0, actor->pendingReactions) << what << ", after";
        return releasedFrame - start;
    }

    int32_t resumedFrame = -1;
};

// Given a walk in place of the hit or the damage they read, the chance reactions fail at their cast and still
// give their raise back, and the waiting poster goes on in that frame; the meter bonus pauses and releases.
TEST_F(ReactionFamily, AWrongEventClassStillReleasesThePoster)
{
    ExpectLoggedLine("InvalidCastException: Specified cast is not valid.");

    for (bool blast : {true, false})
    {
        TriggeredActionBase* reaction = nullptr;
        if (blast)
        {
            auto* chance = Listening<ReactiveBlastAction>(TriggeredActionBase::kOnMoved);
            chance->reactionChance = 1.0f;
            reaction = chance;
        }
        else
        {
            auto* chance = Listening<ReactiveAfflictAction>(TriggeredActionBase::kOnMoved);
            chance->reactionChance = 1.0f;
            reaction = chance;
        }
        EXPECT_EQ(0, Handshake([&] { Walk(); }, blast ? "blast" : "afflict")) << "released in its start frame";
        Object::DestroyImmediate(reaction);
    }
    MeterBonusReactionAction* bonus = Listening<MeterBonusReactionAction>(TriggeredActionBase::kOnMoved);
    const int32_t frames = Handshake([&] { Walk(); }, "meter bonus");
    EXPECT_GE(frames, 5);
    EXPECT_LE(frames, 6);
    EXPECT_EQ(0, hub->carriedValue);
    Object::DestroyImmediate(bonus);
}

// The notice shows the plain amount and the feed is asked for it raised by the bonus; the gauge rounds that to
// even and raises it by the bonus once more, as it does every amount. An event of a class the reaction does
// not answer only pauses.
TEST_F(ReactionFamily, MeterGainsScaleByTheBonus)
{
    struct Case
    {
        const char* what;
        std::function<TriggeredActionBase*()> reaction;
        std::function<pravix::Object*()> event;
        Notes noted;
        int32_t gauge;
    };
    const std::vector<Case> cases = {
        {"surge",
         [&] { return Use<MeterSurgeAction>(); },
         [&] { return Walk(); },
         {"notice meter_surge 6", "meter gain 9", "wait 0.1 s"},
         13},
        {"trickle: 1.5 to 2, then 3",
         [&] { return Use<MeterTrickleAction>(); },
         [&] { return Walk(); },
         {"notice meter_trickle 1", "meter gain 1.5", "wait 0.1 s"},
         3},
        {"pulse",
         [&] { return Use<MeterPulseAction>(); },
         [&] { return Walk(); },
         {"notice meter_pulse 1", "meter gain 1.5", "wait 0.1 s"},
         3},
        {"burst",
         [&] { return Use<MeterBurstAction>(); },
         [&] { return Walk(); },
         {"notice meter_burst 10", "meter gain 15", "wait 0.1 s"},
         22},
        {"event meter, a defeat",
         [&] { return Use<EventMeterAction>(); },
         [&] { return Defeat(); },
         {"notice meter_defeat 10", "meter gain 15", "wait 0.1 s"},
         22},
        {"event meter, damage: 7.5 to 8, then 12",
         [&] { return Use<EventMeterAction>(); },
         [&] { return Damage(); },
         {"notice meter_damage 5", "meter gain 7.5", "wait 0.1 s"},
         12},
        {"event meter, another class",
         [&] { return Use<EventMeterAction>(); },
         [&] { return Walk(); },
         {"wait 0.1 s"},
         0},
        {"meter bonus: the notice rounds 7.5 to 8",
         [&] { return Use<MeterBonusReactionAction>(); },
         [&] { return Defeat(); },
         {"notice meter_bonus 8", "meter gain 7.5", "wait 0.1 s"},
         12},
        {"meter bonus, another class",
         [&] { return Use<MeterBonusReactionAction>(); },
         [&] { return Damage(); },
         {"wait 0.1 s"},
         0},
    };
    Bonus(0.5f);
    for (const Case& c : cases)
    {
        hub->carriedValue = 0;
        Lines().clear();
        TriggeredActionBase* reaction = c.reaction();
        const int32_t frames = React(reaction, c.event());
        EXPECT_EQ(c.noted, Lines()) << c.what;
        EXPECT_EQ(c.gauge, hub->carriedValue) << c.what;
        // 0.1 s at 50 frames a second, and the frame the gain takes.
        EXPECT_GE(frames, 5) << c.what;
        EXPECT_LE(frames, 7) << c.what;
        Object::DestroyImmediate(reaction);
    }
}

// The first run of a battle does the work whatever the round; a second in the same round only gives its raise
// back, at once; the next round works again. Without a member the run fails and still gives it back.
TEST_F(ReactionFamily, RoundChargeWorksOncePerRound)
{
    auto* object = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Own Member"));
    auto* member = object->AddComponent<TeamMember>();
    member->trait = object->AddComponent<TraitDefinition>();
    member->trait->baseCharge = 4;
    member->actor = object->AddComponent<ActorDefinition>();
    member->equipment = pravix::NewObject<pravix::Dictionary<int32_t, pravix::Ref<GameItem>>>();
    actor->member = member;
    const int32_t rate = member->GetScaledStat();
    ASSERT_GT(rate, 0);
    actor->actions = pravix::NewObject<pravix::List<pravix::Ref<ActionScriptBase>>>();
    ActionScriptBase* held = Use<ActionScriptBase>();
    held->charge = 1;
    actor->actions->Add(held);
    RoundChargeAction* reaction = Use<RoundChargeAction>();
    hub->roundNumber = 7;
    hub->carriedValue = 0;

    React(reaction, Walk());
    EXPECT_EQ(7, reaction->lastRound);
    EXPECT_EQ(10, hub->carriedValue);
    EXPECT_EQ(1 + rate, held->charge);
    EXPECT_EQ((Notes{"notice round_charge 10", "line round_charge_line", "charge " + std::to_string(rate),
                     "meter gain 10", "wait 0.1 s"}),
              Lines());

    Lines().clear();
    reaction->StartReaction(actor, Walk());
    EXPECT_EQ(0, actor->pendingReactions) << "the second run of the round gives its raise back at once";
    world.Step(40);
    EXPECT_EQ(10, hub->carriedValue);
    EXPECT_EQ(1 + rate, held->charge);
    EXPECT_TRUE(Lines().empty());

    hub->roundNumber = 8;
    React(reaction, Walk());
    EXPECT_EQ(20, hub->carriedValue);
    EXPECT_EQ(1 + 2 * rate, held->charge);

    hub->roundNumber = 9;
    actor->member = nullptr;
    ExpectLoggedLine("NullReferenceException: Object reference not set to an instance of an object.");
    reaction->StartReaction(actor, Walk());
    world.Step();
    EXPECT_EQ(0, actor->pendingReactions);
    EXPECT_EQ(20, hub->carriedValue) << "no gain without a member";
}

// The attack boost goes on its own unit, ticking in the computer's part, and the raise is back before a frame.
TEST_F(ReactionFamily, ReactiveEffectReleasesInItsStartFrame)
{
    ReactiveEffectAction* reaction = Use<ReactiveEffectAction>();
    reaction->StartReaction(actor, Walk());
    EXPECT_EQ(0, actor->pendingReactions);
    auto* boost = actor->GetComponent<TimedEffectH>();
    ASSERT_NE(nullptr, boost);
    EXPECT_FLOAT_EQ(0.5f, boost->factor);
    EXPECT_EQ(2, boost->turnsLeft);
    EXPECT_EQ(1, boost->tickPhase);
    EXPECT_FALSE(boost->isHarmful);
}

// A roll equal to the chance reacts; one just above it releases at once with nothing shown.
TEST_F(ReactionFamily, ChanceReactionsReactOnARollAtMostTheChance)
{
    for (bool blast : {true, false})
    {
        auto make = [&]() -> TriggeredActionBase*
        {
            if (blast)
                return Use<ReactiveBlastAction>();
            return Use<ReactiveAfflictAction>();
        };
        auto event = [&]() -> pravix::Object*
        {
            if (blast)
                return pravix::NewObject<GameEvtActionValues>(actor, 1.0f, 7.0f);
            return Damage();
        };
        auto setChance = [&](TriggeredActionBase* reaction, float chance)
        {
            if (blast)
                static_cast<ReactiveBlastAction*>(reaction)->reactionChance = chance;
            else
                static_cast<ReactiveAfflictAction*>(reaction)->reactionChance = chance;
        };
        const char* what = blast ? "blast" : "afflict";

        TriggeredActionBase* missing = make();
        const float roll = NextRoll();
        setChance(missing, std::nextafter(roll, 0.0f));
        Lines().clear();
        missing->StartReaction(actor, event());
        EXPECT_EQ(0, actor->pendingReactions) << what;
        EXPECT_EQ(1u, Lines().size()) << what << ": only the roll";
        Object::DestroyImmediate(missing);

        TriggeredActionBase* reacting = make();
        setChance(reacting, NextRoll());
        Lines().clear();
        const int32_t frames = React(reacting, event());
        ASSERT_GE(Lines().size(), 2u) << what;
        EXPECT_EQ(blast ? "line reactive_blast" : "line reactive_afflict", Lines()[1]) << what;
        // 0.1 s for the blast with no foe around (1, 7), 0.2 s for the affliction.
        EXPECT_GE(frames, blast ? 5 : 10) << what;
        EXPECT_LE(frames, blast ? 6 : 11) << what;
        Object::DestroyImmediate(reacting);
    }
}

// The blast strikes the computer units around the hit cell, never the one on it, each with the plain roll of
// its unit's bounds; the affliction lands on the damaged unit, harmful, for its turns.
TEST_F(ReactionFamily, ChanceReactionsStrikeAroundTheCellAndAfflictTheDamaged)
{
    actor->attackValue = 3;
    actor->attackValueB = 6;
    ActionResolver* beside = InfoAt(6, 4);
    ActionResolver* onCell = InfoAt(5, 3);
    std::set<std::string> hits;
    for (int32_t run = 0; run < 30; run++)
    {
        beside->health = 50;
        onCell->health = 50;
        ReactiveBlastAction* blast = Use<ReactiveBlastAction>();
        blast->reactionChance = 1.0f;
        Lines().clear();
        React(blast, pravix::NewObject<GameEvtActionValues>(actor, 5.0f, 3.0f));
        EXPECT_EQ(50, onCell->health);
        ASSERT_EQ(4u, Lines().size());
        EXPECT_EQ(std::to_string(50 - beside->health), Lines()[2].substr(Lines()[2].rfind(' ') + 1));
        hits.insert(Lines()[2]);
        Object::DestroyImmediate(blast);
    }
    EXPECT_EQ((std::set<std::string>{"hit H 3", "hit H 4", "hit H 5"}), hits);

    ReactiveAfflictAction* afflict = Use<ReactiveAfflictAction>();
    afflict->reactionChance = 1.0f;
    React(afflict, Damage());
    auto* slowed = beside->GetComponent<TimedEffectO>();
    ASSERT_NE(nullptr, slowed);
    EXPECT_EQ(2, slowed->turnsLeft);
    EXPECT_TRUE(slowed->isHarmful);
    EXPECT_EQ(0, slowed->tickPhase);
    EXPECT_EQ(nullptr, actor->GetComponent<TimedEffectO>());
}

// Each effect action's class, receiver, turns, harm and written value; a second use adds a second component.
TEST_F(ReactionFamily, EffectActionsAttachTheirEffects)
{
    GrantAllyEffectAction* grant = UseOn<GrantAllyEffectAction>(3, 3);
    grant->targetInfo = InfoAt(3, 3);
    RunScript(grant);
    auto* granted = UnitAt(3, 3)->GetComponent<AllyGrantEffect>();
    ASSERT_NE(nullptr, granted);
    EXPECT_EQ(3, granted->turnsLeft);
    EXPECT_FLOAT_EQ(0.3f, granted->factor);
    EXPECT_FALSE(granted->isHarmful);

    RunScript(Use<SelfEffectPrimaryAction>());
    RunScript(Use<SelfEffectSecondaryAction>());
    RunScript(Use<SelfSurgeAction>());
    RunScript(Use<SelfFocusAction>());
    RunScript(Use<SelfBurdenAction>());
    ASSERT_NE(nullptr, actor->GetComponent<PrimarySelfEffect>());
    EXPECT_EQ(3, actor->GetComponent<PrimarySelfEffect>()->turnsLeft);
    ASSERT_NE(nullptr, actor->GetComponent<SecondarySelfEffect>());
    EXPECT_EQ(3, actor->GetComponent<SecondarySelfEffect>()->turnsLeft);
    auto* surge = actor->GetComponent<TimedEffectI>();
    ASSERT_NE(nullptr, surge);
    EXPECT_EQ(2, surge->turnsLeft);
    EXPECT_EQ(30, surge->flatBonus);
    auto* focus = actor->GetComponent<FocusSelfEffect>();
    ASSERT_NE(nullptr, focus);
    EXPECT_FLOAT_EQ(0.3f, focus->factor);
    auto* burden = actor->GetComponent<BurdenSelfEffect>();
    ASSERT_NE(nullptr, burden);
    EXPECT_EQ(1, burden->turnsLeft);
    EXPECT_TRUE(burden->isHarmful);

    RunScript(Use<LastingSelfEffectAction>());
    RunScript(Use<LastingSelfEffectAction>());
    pravix::Ref<pravix::Array<pravix::Ref<LastingSelfEffect>>> lasting =
        actor->GetGameObject()->CollectComponentsInChildren<LastingSelfEffect>();
    ASSERT_EQ(2, lasting->Length());
    LastingSelfEffect* first = (*lasting)[0];
    EXPECT_FLOAT_EQ(0.3f, first->factor);
    EXPECT_FALSE(first->countsDown);
    for (int32_t turn = 0; turn < 3; turn++)
    {
        first->StartCoroutine(first->RunTurn().Get());
        world.Step(10);
    }
    ASSERT_TRUE(Object::IsAlive(first));
    EXPECT_EQ(1, first->turnsLeft);
}
} // namespace
} // namespace Game

namespace Game
{
namespace
{
// Hits the resolver raises answer the reactions that listen for them: damage dealt afflicts the struck unit
// and gains the low amount, the defeat the high one and the meter bonus; each resolution goes on only once
// its reactions are back.
TEST_F(ReactionFamily, ResolvedHitsStartTheReactionsThatListen)
{
    // The defeat's event reaches every reaction of the unit, and the affliction, which answers damage only, fails its
    // cast.
    ExpectLoggedLine("InvalidCastException: Specified cast is not valid.");

    auto* afflict = Listening<ReactiveAfflictAction>(TriggeredActionBase::kOnHitDealt);
    afflict->reactionChance = 1.0f;
    auto* meter = Listening<EventMeterAction>(TriggeredActionBase::kOnHitDealt);
    meter->triggerKinds = pravix::Array<int32_t>::New(2);
    (*meter->triggerKinds)[0] = TriggeredActionBase::kOnHitDealt;
    (*meter->triggerKinds)[1] = TriggeredActionBase::kOnDefeatDealt;
    meter->RefreshTriggers();
    Listening<MeterBonusReactionAction>(TriggeredActionBase::kOnDefeatDealt);
    ActionResolver* foe = InfoAt(6, 4);
    hub->carriedValue = 0;

    auto strike = [&](int32_t amount)
    {
        bool done = false;
        auto run = [&]() -> pravix::Routine
        {
            co_yield ActionSteps::Strike(action, foe, amount, actor);
            done = true;
        };
        const int32_t start = world.FramesRun();
        hub->StartCoroutine(run().Get());
        EXPECT_TRUE(world.StepUntil([&] { return done; }, 120));
        const int32_t frames = world.FramesRun() - start;
        world.Step(40);
        return frames;
    };
    EXPECT_GE(strike(10), 10) << "the affliction's 0.2 s";
    EXPECT_EQ(40, foe->health);
    ASSERT_NE(nullptr, foe->GetComponent<TimedEffectO>());
    EXPECT_TRUE(foe->GetComponent<TimedEffectO>()->isHarmful);
    EXPECT_EQ(5, hub->carriedValue);

    strike(40);
    EXPECT_EQ(0, foe->health);
    EXPECT_EQ(20, hub->carriedValue) << "the defeat's 10 and the bonus's 5";
    EXPECT_EQ(0, actor->pendingReactions);
}
} // namespace
} // namespace Game
