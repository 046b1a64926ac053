#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/SocialFacade.h"
#include "managed/engine/Texture2D.h"
#include "managed/engine/Time.h"
#include "managed/game/actions/tests/LoadedTextTables.h"
#include "managed/game/actions/tests/NumberedFrames.h"
#include "managed/game/actions/tests/ReactionProbe.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/ContentEntry.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/effects/EffectRoles.h"
#include "managed/game/effects/ReactionDirector.h"
#include "managed/game/services/AchievementReporter.h"
#include "managed/game/services/ActorDefinition.h"
#include "managed/game/services/EventReactionTable.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/state/ActionPayload.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/BattleRecord.h"
#include "managed/game/state/DefeatTypeCountRule.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameContentLists.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/HealTotalRule.h"
#include "managed/game/state/HitMarkedEveryRoundRule.h"
#include "managed/game/state/KindDefeatCountRule.h"
#include "managed/game/state/KindNeverHitsMarkedRule.h"
#include "managed/game/state/ResolverGoals.h"
#include "managed/game/state/SpecialDefeatCountRule.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/state/VulnerableEffect.h"
#include "managed/game/uitoolkit/atlas/KiteAtlas.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;
using TessalyEngine::Object;

// Sets the flag once the routine, run on the behaviour, has ended.
pravix::Routine Finish(TessalyEngine::PravixBehaviour* on, pravix::Routine routine, int32_t* endFrame)
{
    co_yield on->StartCoroutine(routine.Get());
    *endFrame = TessalyEngine::Time::GetFrameCount();
}

// Units are started objects carrying a unit, its resolver, a bare view (unless asked otherwise) and a
// reaction probe; resolutions run on a runner of their own.
class Resolution : public testing::Test
{
protected:
    Resolution()
    {
        LoadTextTables();
        pravix::NewObject<GameObject>(EffectSpawner::MarkerParentName());
        runner = pravix::NewObject<GameObject>(Str("Runner"))->AddComponent<GridUnit>();
        ReactionProbe::Notes().clear();
        ReactionProbe::Releases().clear();
        // The poses a resolution plays on its units' views.
        atlas = pravix::NewObject<GameObject>(Str("Atlas"))->AddComponent<KiteAtlas>();
        for (const char* animation : {"hurt", "fall", "idle"})
            AddNumberedFrames(atlas, animation, 10);
    }

    GridUnit* Unit(const char* name, int32_t health, int32_t group = 1, bool withView = true)
    {
        GameObject* object = pravix::NewObject<GameObject>(Str(name));
        GridUnit* unit = object->AddComponent<GridUnit>();
        ActionResolver* resolver = object->AddComponent<ActionResolver>();
        resolver->maxHealth = 10;
        resolver->health = health;
        resolver->group = group;
        if (withView)
        {
            unit->view = object->AddComponent<SpriteView>();
            unit->view->defaultAtlas = atlas;
            unit->view->Bind(nullptr);
        }
        object->AddComponent<ReactionProbe>()->Listen();
        world.Step();
        return unit;
    }
    static ActionResolver* Info(GridUnit* unit) { return unit->GetComponent<ActionResolver>(); }
    static ReactionProbe* Probe(GridUnit* unit) { return unit->GetComponent<ReactionProbe>(); }

    // Starts the resolution; Resolve also runs it to its end, false when it outlasts the frames.
    void Begin(GridUnit* target, ActionPayload* payload, bool applyDefence = true)
    {
        endFrame = -1;
        runner->StartCoroutine(Finish(runner, Info(target)->Run(payload, true, applyDefence, true), &endFrame).Get());
    }
    bool Resolve(GridUnit* target, ActionPayload* payload, bool applyDefence = true, int32_t frames = 50)
    {
        Begin(target, payload, applyDefence);
        return world.StepUntil([&] { return endFrame >= 0; }, frames);
    }
    static ActionPayload* Hit(int32_t amount, GridUnit* source = nullptr)
    {
        return pravix::New<ActionPayload>(amount, source, false, nullptr);
    }
    static std::vector<std::string> Events()
    {
        std::vector<std::string> events;
        for (const ReactionProbe::Note& note : ReactionProbe::Notes())
            events.push_back(note.event + " " + note.unit + " " + std::to_string(note.amount));
        return events;
    }

    GameTestWorld world;
    pravix::Ref<GridUnit> runner;
    pravix::Ref<KiteAtlas> atlas;
    int32_t endFrame = -1;
};

TEST_F(Resolution, AmountsAreAdjustedAndHealthClampedByTheTable)
{
    struct
    {
        const char* what;
        int32_t health, defence;
        float amplifier; // below 0: none
        int32_t amount;
        bool applyDefence;
        int32_t applied, healthAfter;
    } const cases[] = {
        {"damage never drops below 1", 10, 5, -1, 1, true, 1, 9},
        {"defence is taken off", 10, 3, -1, 8, true, 5, 5},
        {"defence only when asked", 10, 3, -1, 8, false, 8, 2},
        {"0 is neither damage nor healing", 10, 3, -1, 0, true, 0, 10},
        {"overkill stops at 0", 10, 0, -1, 25, true, 25, 0},
        {"a heal clamps at the maximum, its whole amount counted", 5, 3, -1, -8, true, -8, 10},
        {"the amplifier truncates 7 * 1.5 to 10", 10, 0, 0.5f, 7, true, 10, 0},
        {"the amplifier acts before defence", 10, 2, 0.5f, 7, true, 8, 2},
        {"the amplifier leaves heals alone", 4, 0, 0.5f, -2, true, -2, 6},
    };
    for (const auto& c : cases)
    {
        GridUnit* unit = Unit("Target", c.health, 0);
        ActionResolver* info = Info(unit);
        info->defence = c.defence;
        if (c.amplifier >= 0)
            info->AddEffect<EffectRoles::Amplifier>(1, 2, true)->factor = c.amplifier;
        const int32_t sideDamageBefore = GameStateHub::Instance()->sideZeroDamage;
        ActionPayload* payload = Hit(c.amount);
        ASSERT_TRUE(Resolve(unit, payload, c.applyDefence)) << c.what;
        EXPECT_EQ(c.applied, payload->amount) << c.what;
        EXPECT_EQ(c.healthAfter, info->health) << c.what;
        EXPECT_EQ(c.applied, info->damageTaken) << c.what;
        EXPECT_EQ(c.applied, GameStateHub::Instance()->sideZeroDamage - sideDamageBefore) << c.what;
        Object::DestroyImmediate(unit->GetGameObject());
    }
}

TEST_F(Resolution, ASharedPayloadCarriesTheLastTargetsAmountAndOnlyTheirOwnSideCountsForTheParty)
{
    GridUnit* first = Unit("First", 10, 1);
    GridUnit* second = Unit("Second", 10, 1);
    Info(first)->defence = 2;
    Info(second)->defence = 1;
    ActionPayload* payload = Hit(6);
    ASSERT_TRUE(Resolve(first, payload));
    ASSERT_TRUE(Resolve(second, payload));
    EXPECT_EQ(3, payload->amount) << "6 - 2, then 4 - 1";
    EXPECT_EQ(6, Info(first)->health);
    EXPECT_EQ(7, Info(second)->health);
    EXPECT_EQ(0, GameStateHub::Instance()->sideZeroDamage);
}

TEST_F(Resolution, ADisabledResolverChangesNothing)
{
    GridUnit* source = Unit("Source", 10, 0);
    GridUnit* unit = Unit("Target", 10);
    Info(unit)->SetEnabled(false);
    ActionPayload* payload = Hit(5, source);
    ASSERT_TRUE(Resolve(unit, payload));
    EXPECT_EQ(5, payload->amount);
    EXPECT_EQ(10, Info(unit)->health);
    EXPECT_EQ(0, Info(unit)->damageTaken);
    EXPECT_EQ(nullptr, Info(unit)->popupLabel.Get());
    EXPECT_TRUE(Events().empty());
}

TEST_F(Resolution, EachEventWaitsForTheReactionsItStartedAndTheNextStepFollowsTheFrameAfter)
{
    struct
    {
        const char* what;
        int32_t health, group, amount;
        bool sourceReacts;
        int32_t reactions;
        std::vector<std::string> events;
    } const cases[] = {
        {"a hit dealt, one reaction", 10, 1, 4, true, 1, {"dealt Source 4", "taken Target 4"}},
        {"a hit dealt, two reactions", 10, 1, 4, true, 2, {"dealt Source 4", "taken Target 4"}},
        {"a hit taken", 10, 1, 4, false, 2, {"dealt Source 4", "taken Target 4"}},
        {"a heal counts what was restored", 8, 1, -5, true, 1, {"healed Source 2"}},
        {"a defeat", 4, 1, 4, true, 1, {"defeat Source 0"}},
    };
    for (const auto& c : cases)
    {
        ReactionProbe::Notes().clear();
        ReactionProbe::Releases().clear();
        GridUnit* source = Unit("Source", 10, 0);
        GridUnit* target = Unit("Target", c.health, c.group);
        GridUnit* reacting = c.sourceReacts ? source : target;
        Probe(reacting)->reactions = c.reactions;
        Probe(reacting)->reactionFrames = 3;
        ASSERT_TRUE(Resolve(target, Hit(c.amount, source))) << c.what;
        EXPECT_EQ(c.events, Events()) << c.what;
        ASSERT_EQ(static_cast<size_t>(c.reactions), ReactionProbe::Releases().size()) << c.what;
        EXPECT_EQ(0, reacting->pendingReactions) << c.what;
        // The step after the wait: the hit-taken event when the source reacted to a hit, else the end.
        const int32_t lastRelease = ReactionProbe::Releases().back();
        const int32_t resumed = c.sourceReacts && c.events.size() == 2 ? ReactionProbe::Notes()[1].frame : endFrame;
        EXPECT_GE(resumed, lastRelease) << c.what;
        EXPECT_LE(resumed, lastRelease + 1) << c.what;
        Object::DestroyImmediate(source->GetGameObject());
        Object::DestroyImmediate(target->GetGameObject());
    }
}

TEST_F(Resolution, AReactionEndedAnyWayGivesItsCountBackAndTheResolutionGoesOn)
{
    ExpectLoggedLine("InvalidOperationException: reaction failed");

    struct
    {
        const char* what;
        ReactionProbe::Ending ending;
        std::function<void(GridUnit*)> afterAFrame;
    } const cases[] = {
        {"throws", ReactionProbe::Ending::kThrows, [](GridUnit*) {}},
        {"stopped", ReactionProbe::Ending::kEnds, [](GridUnit* unit) { Probe(unit)->StopAllCoroutines(); }},
        {"unit deactivated", ReactionProbe::Ending::kEnds,
         [](GridUnit* unit) { unit->GetGameObject()->SetActive(false); }},
        {"unit destroyed", ReactionProbe::Ending::kEnds,
         [](GridUnit* unit) { Object::Destroy(unit->GetGameObject()); }},
    };
    for (const auto& c : cases)
    {
        ReactionProbe::Releases().clear();
        GridUnit* source = Unit("Source", 10, 0);
        GridUnit* target = Unit("Target", 10);
        Probe(source)->reactions = 1;
        Probe(source)->reactionFrames = 100;
        Probe(source)->ending = c.ending;
        if (c.ending == ReactionProbe::Ending::kThrows)
            Probe(source)->reactionFrames = 2;
        LogCapture log;
        Begin(target, Hit(4, source));
        world.Step();
        c.afterAFrame(source);
        EXPECT_TRUE(world.StepUntil([&] { return endFrame >= 0; }, 10)) << c.what;
        EXPECT_EQ(1u, ReactionProbe::Releases().size()) << c.what;
        EXPECT_EQ(0, source->pendingReactions) << c.what;
        EXPECT_EQ(6, Info(target)->health) << c.what;
        Object::DestroyImmediate(target->GetGameObject());
        if (Object::IsAlive(source))
            Object::DestroyImmediate(source->GetGameObject());
    }
}

TEST_F(Resolution, AReactionThatNeverLowersItsCountIsGivenUpAtTheBoundWithAnErrorNamingTheUnit)
{
    ExpectLoggedLine("Reactions to a hit dealt of Lingering still pending after 600 frames (count 1, was 0)");

    GridUnit* source = Unit("Lingering", 10, 0);
    GridUnit* target = Unit("Target", 10);
    Probe(source)->reactions = 1;
    Probe(source)->ending = ReactionProbe::Ending::kNeverLowers;
    LogCapture log;
    Begin(target, Hit(4, source));
    const int32_t start = TessalyEngine::Time::GetFrameCount();
    ASSERT_TRUE(world.StepUntil([&] { return endFrame >= 0; }, ActionResolver::kReactionWaitFrames + 10));
    EXPECT_GE(endFrame - start, ActionResolver::kReactionWaitFrames);
    EXPECT_TRUE(log.Contains("Reactions to a hit dealt of Lingering still pending after 600 frames (count 1, was 0)"));
    EXPECT_EQ(std::vector<std::string>({"dealt Lingering 4", "taken Target 4"}), Events());
}

TEST_F(Resolution, APartyUnitDefeatedByASourceWaitsForTheSpokenReactionBeforeTheDefeatEvent)
{
    // Reaction 6, the victor's, fires three times in ten; 16, the fallen unit's, always: either pauses 0.8 s.
    // Neither has a line in this world's table, so each fired id is warned of once.
    LogCapture log;
    for (const int32_t group : {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1})
    {
        ReactionProbe::Notes().clear();
        GridUnit* source = Unit("Source", 10, 1 - group);
        GridUnit* fallen = Unit("Fallen", 5, group);
        const int32_t start = TessalyEngine::Time::GetFrameCount();
        ASSERT_TRUE(Resolve(fallen, Hit(5, source)));
        ASSERT_EQ(std::vector<std::string>{"defeat Source 0"}, Events());
        const int32_t pause = ReactionProbe::Notes()[0].frame - start;
        // The unit's fall runs between the reaction's pause and the event: two frames for a party unit without
        // a board, one for the other side's.
        if (group == 0)
            EXPECT_NEAR(0.8f * GameTestWorld::kFramesPerSecond + 2, pause, 1.5f);
        else
            EXPECT_EQ(1, pause) << "no spoken reaction for the other side, only its fall's frame";
        Object::DestroyImmediate(source->GetGameObject());
        Object::DestroyImmediate(fallen->GetGameObject());
    }
    EXPECT_TRUE(log.Contains("no line for event 6"));
    EXPECT_TRUE(log.Contains("no line for event 16"));
}

// A silent event is warned of once in a scene; the scene's director gone (a scene loaded again), it is
// warned of again. Event 16 always fires and has no line in this world's table.
TEST_F(Resolution, ASilentReactionIsWarnedOfOnceForEachSceneItFiresIn)
{
    LogCapture log;
    EXPECT_FLOAT_EQ(0.8f, EventReactionTable::Trigger(16, nullptr));
    EventReactionTable::Trigger(16, nullptr);
    EXPECT_EQ(1, log.Count("EventReactionTable: no line for event 16"));
    Object::Destroy(ReactionDirector::Instance()->GetGameObject());
    world.Step();
    EventReactionTable::Trigger(16, nullptr);
    EventReactionTable::Trigger(16, nullptr);
    EXPECT_EQ(2, log.Count("EventReactionTable: no line for event 16"));
}

// The stage's recording goals hear heals, hits on marked units and defeats, the credited units as the source.
TEST_F(Resolution, TheStagesGoalsHearHealsMarkedHitsAndDefeatsWithEveryCreditedUnit)
{
    auto* entry = pravix::NewObject<GameObject>(Str("Entry"))->AddComponent<ContentEntry>();
    entry->goalLists = pravix::NewObject<pravix::List<pravix::Ref<pravix::List<pravix::Ref<ConditionRule>>>>>();
    auto* goals = pravix::NewObject<pravix::List<pravix::Ref<ConditionRule>>>();
    entry->goalLists->Add(goals);
    ContentDatabase::currentEntry = entry;
    GameStateHub::Instance()->stageIndex = 0;
    auto* heals = pravix::NewObject<HealTotalRule>();
    heals->target = 100;
    auto* neverHit = pravix::NewObject<KindNeverHitsMarkedRule>();
    neverHit->subject = Str("9");
    auto* tally = pravix::NewObject<SpecialDefeatCountRule>();
    tally->target = 5;
    auto* byKey = pravix::NewObject<KindDefeatCountRule>();
    byKey->subject = Str("9");
    byKey->target = 5;
    auto* byType = pravix::NewObject<DefeatTypeCountRule>();
    byType->typeId = 4;
    byType->target = 5;
    auto* everyRound = pravix::NewObject<HitMarkedEveryRoundRule>();
    everyRound->hitThisRound = false;
    goals->Add(everyRound);
    for (ConditionRule* goal : std::initializer_list<ConditionRule*>{heals, neverHit, tally, byKey, byType})
        goals->Add(goal);

    GridUnit* source = Unit("Source", 10, 0);
    source->memberId = 7;
    GridUnit* helper = Unit("Helper", 10, 0);
    helper->memberId = 9;
    auto* credited = pravix::NewObject<pravix::List<pravix::Ref<GridUnit>>>();
    credited->Add(helper);
    GridUnit* marked = Unit("Marked", 10, 1);
    marked->contentIndex = 4;
    GameContentLists* lists = GameContentLists::Instance();
    lists->markedUnits = pravix::NewObject<pravix::List<pravix::Ref<GridUnit>>>();
    lists->markedUnits->Add(marked);

    ASSERT_TRUE(Resolve(source, Hit(-3)));
    EXPECT_EQ(3, heals->total);
    GridUnit* unmarked = Unit("Unmarked", 10, 1);
    ASSERT_TRUE(Resolve(unmarked, pravix::New<ActionPayload>(2, source, true, credited), false));
    EXPECT_TRUE(neverHit->achievable);
    EXPECT_FALSE(everyRound->hitThisRound);
    ASSERT_TRUE(Resolve(marked, pravix::New<ActionPayload>(2, source, true, credited), false));
    EXPECT_FALSE(neverHit->achievable) << "the credited unit hit a marked unit";
    EXPECT_TRUE(everyRound->hitThisRound) << "a hit the marked unit lived through";
    EXPECT_EQ(0, tally->count) << "it lives";
    // A unit's defeat routine needs the whole battle; the defeat's reports are told directly.
    ResolverGoals::ReportDefeat(pravix::New<ActionPayload>(20, source, true, credited), marked, 1);
    EXPECT_EQ(1, tally->count);
    EXPECT_EQ(1, byKey->count) << "the credited unit's key";
    EXPECT_EQ(1, byType->count) << "a party source";
    ResolverGoals::ReportDefeat(pravix::New<ActionPayload>(5, helper, false, nullptr), marked, 0);
    EXPECT_EQ(1, tally->count) << "not a tallied payload";
    EXPECT_EQ(1, byKey->count) << "a party unit's defeat is not counted by key or type";
    EXPECT_EQ(1, byType->count);
    GridUnit* opponent = Unit("Opponent", 10, 1);
    ResolverGoals::ReportDefeat(pravix::New<ActionPayload>(20, opponent, true, nullptr), marked, 1);
    EXPECT_EQ(1, byType->count) << "an opposing unit's defeat of its own side is not the party's";
    EXPECT_EQ(2, tally->count) << "the tally counts every tallied defeat";
    ContentDatabase::currentEntry = nullptr;
}

TEST_F(Resolution, AnOverkillTellsTheStruckUnitByHowMuchAndItsReactionsEndBeforeItFalls)
{
    struct
    {
        const char* what;
        int32_t health, amount;
        bool withSource;
        std::vector<std::string> events;
    } const cases[] = {
        {"a blow beyond the health left", 3, 7, true, {"excess Target 4", "defeat Source 0"}},
        {"without a source too", 3, 7, false, {"excess Target 4"}},
        {"a blow of exactly the health left", 4, 4, true, {"defeat Source 0"}},
        {"a blow it survives", 8, 4, true, {"dealt Source 4", "taken Target 4"}},
    };
    for (const auto& c : cases)
    {
        ReactionProbe::Notes().clear();
        ReactionProbe::Releases().clear();
        GridUnit* source = Unit("Source", 10, 0);
        GridUnit* target = Unit("Target", c.health);
        Probe(target)->reactions = 1;
        Probe(target)->reactionFrames = 3;
        ASSERT_TRUE(Resolve(target, Hit(c.amount, c.withSource ? source : nullptr))) << c.what;
        EXPECT_EQ(c.events, Events()) << c.what;
        EXPECT_EQ(0, target->pendingReactions) << c.what;
        if (c.events.size() == 2 && c.events[0].rfind("excess", 0) == 0)
        {
            EXPECT_LE(ReactionProbe::Releases()[0], ReactionProbe::Notes()[1].frame) << c.what;
        }
        Object::DestroyImmediate(source->GetGameObject());
        Object::DestroyImmediate(target->GetGameObject());
    }
}

TEST_F(Resolution, ADefeatWithoutASourceRaisesNothingAndAHealOfNothingRaisesNoHealedEvent)
{
    GridUnit* source = Unit("Source", 10, 0);
    GridUnit* fallen = Unit("Fallen", 5, 0);
    ASSERT_TRUE(Resolve(fallen, Hit(5)));
    EXPECT_EQ(0, Info(fallen)->health);
    GridUnit* full = Unit("Full", 10, 0);
    ASSERT_TRUE(Resolve(full, Hit(-3, source)));
    EXPECT_EQ(-3, Info(full)->damageTaken);
    EXPECT_TRUE(Events().empty());
}

// A unit already down (a fallen member keeps its cell and its effects) takes no further hit: a tick of a lingering
// hurt neither fells it again nor counts another defeat or damage, while a heal still reaches a fallen member.
TEST_F(Resolution, AHitOnAUnitAlreadyDownChangesNothingWhileAHealStillReachesAFallenMember)
{
    struct
    {
        const char* what;
        int32_t group;
    } const cases[] = {{"a fallen member", 0}, {"a felled foe", 1}};
    for (const auto& c : cases)
    {
        GridUnit* unit = Unit("Down", 3, c.group);
        ActionResolver* info = Info(unit);
        ASSERT_TRUE(Resolve(unit, Hit(5))) << c.what;
        ASSERT_EQ(0, info->health) << c.what;
        const int32_t defeats = GameStateHub::Instance()->defeatCount;
        const int32_t sideDamage = GameStateHub::Instance()->sideZeroDamage;
        const int32_t taken = info->damageTaken;
        ActionPayload* tick = Hit(1);
        ASSERT_TRUE(Resolve(unit, tick)) << c.what;
        EXPECT_EQ(0, info->health) << c.what;
        EXPECT_EQ(taken, info->damageTaken) << c.what;
        EXPECT_EQ(defeats, GameStateHub::Instance()->defeatCount) << c.what << " is counted as defeated twice";
        EXPECT_EQ(sideDamage, GameStateHub::Instance()->sideZeroDamage) << c.what;
        if (c.group == 0)
        {
            ASSERT_TRUE(Resolve(unit, Hit(-4))) << c.what;
            EXPECT_EQ(4, info->health) << c.what;
        }
        Object::DestroyImmediate(unit->GetGameObject());
    }
}

// The battle's record names each resolution as the rules made it (the amount after defence, the heal the
// maximum let through, the health it came to), the source or its absence, and each timed effect as it goes on
// and, by whatever end, comes off.
TEST_F(Resolution, TheBattleRecordNamesEachHitHealAndEffectAsTheRulesMadeIt)
{
    GridUnit* source = Unit("Source", 10, 0);
    source->idText = Str("unit 1 Source");
    GridUnit* target = Unit("Target", 10);
    target->idText = Str("unit 2 Target");
    Info(target)->defence = 2;
    const auto recorded = [](const LogCapture& log)
    {
        std::vector<std::string> lines;
        const std::string prefix = BattleRecord::LinePrefix()->ToUTF8();
        for (const LogCapture::Entry& entry : log.Entries())
            if (entry.message.rfind(prefix, 0) == 0)
                lines.push_back(entry.message.substr(prefix.size()));
        return lines;
    };
    LogCapture log;
    ASSERT_TRUE(Resolve(target, Hit(5, source)));
    ASSERT_TRUE(Resolve(target, Hit(-4, source)));
    ASSERT_TRUE(Resolve(target, Hit(-2, source)));
    ASSERT_TRUE(Resolve(target, Hit(3)));
    VulnerableEffect* effect = Info(target)->AddEffect<VulnerableEffect>(1, 2, true);
    world.Step();
    ASSERT_TRUE(Resolve(target, Hit(30, source)));
    runner->StartCoroutine(effect->EndRoutine().Get());
    world.Step();
    EXPECT_EQ(recorded(log), (std::vector<std::string>{
                                 "hit: unit 1 Source hits unit 2 Target for 3, 7 of 10 left",
                                 "heal: unit 1 Source heals unit 2 Target by 3, 10 of 10 left",
                                 "heal: unit 1 Source heals unit 2 Target by 0, 10 of 10 left",
                                 "hit: no one hits unit 2 Target for 1, 9 of 10 left",
                                 "effect on: VulnerableEffect on unit 2 Target, 2 turns, harmful",
                                 "hit: unit 1 Source hits unit 2 Target for 28, defeated",
                                 "effect off: VulnerableEffect from unit 2 Target",
                             }));
}
} // namespace
} // namespace Game

namespace Game
{
namespace
{
// The special hit earns its achievement and is kept only for the special target struck by a member whose
// actor's name holds the attacker text; a defeated unit whose name holds the kill text earns the other.
TEST_F(Resolution, TheSpecialHitAndTheSpecialDefeatEarnTheirAchievements)
{
    AchievementReporter::Instance();
    world.Step(5);
    // The reporter signs the player in, whose image is Game Center's placeholder texture until a photo comes.
    auto* image = dynamic_cast<TessalyEngine::Texture2D*>(
        TessalyEngine::SocialPlatforms::SocialFacade::GetLocalUser()->m_Image.Get());
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(76, image->GetWidth());
    EXPECT_EQ(76, image->GetHeight());
    const auto earned = [&](int32_t number)
    {
        LogCapture log;
        AchievementReporter::LogAchievements();
        world.Step(3);
        return log.Contains("[" + AchievementReporter::PlainId(number)->ToUTF8() + ", 100, completed]");
    };
    GameDataStore* store = GameDataStore::Instance();
    const auto attacker = [&](const char* actorName)
    {
        GridUnit* unit = Unit("Attacker", 10, 0);
        auto* memberObject = pravix::NewObject<GameObject>(Str("Member"));
        unit->member = memberObject->AddComponent<TeamMember>();
        unit->member->actor = pravix::NewObject<GameObject>(Str(actorName))->AddComponent<ActorDefinition>();
        return unit;
    };
    ASSERT_TRUE(Resolve(Unit("Stone Colossus", 10), Hit(1, attacker("Hero"))));
    ASSERT_TRUE(Resolve(Unit("Stone Golem", 10), Hit(1, attacker("Hero [apprentice]"))));
    ASSERT_TRUE(Resolve(Unit("Grunt", 1), Hit(1, attacker("Hero [apprentice]"))));
    EXPECT_FALSE(store->GetBoolOr(ActionResolver::SpecialHitKey(), false));
    EXPECT_FALSE(earned(31));
    EXPECT_FALSE(earned(32));

    ASSERT_TRUE(Resolve(Unit("Stone Colossus", 10), Hit(1, attacker("Hero [apprentice]"))));
    EXPECT_TRUE(store->GetBoolOr(ActionResolver::SpecialHitKey(), false));
    EXPECT_TRUE(earned(31));
    ASSERT_TRUE(Resolve(Unit("Wisp [elusive]", 1), Hit(1), true, 200));
    EXPECT_TRUE(earned(32));
}

class Popup : public Resolution
{
protected:
    static int32_t Frames(float seconds) { return static_cast<int32_t>(seconds * GameTestWorld::kFramesPerSecond); }
    UILabel* Label(GridUnit* unit)
    {
        GameObject* label = Info(unit)->popupLabel;
        return Object::IsAlive(label) ? label->GetComponent<UILabel>() : nullptr;
    }
};

TEST_F(Popup, TheNumberShowsTheAppliedAmountInTheColourOfItsKind)
{
    struct
    {
        int32_t amount;
        const char* text;
        TessalyEngine::Color colour;
    } const cases[] = {
        {4, "3", TessalyEngine::Color(1, 0, 0)},
        {-2, "-2", TessalyEngine::Color(0, 1, 0)},
        {0, "0", TessalyEngine::Color(1, 1, 1)},
    };
    for (const auto& c : cases)
    {
        GridUnit* unit = Unit("Target", 5);
        // Widgets snap their local position to whole pixels: a hundred to the world unit here.
        GameObject* holder = pravix::NewObject<GameObject>(Str("Units"));
        holder->GetTransform()->SetLocalScale(TessalyEngine::Vector3(0.01f, 0.01f, 0.01f));
        unit->GetTransform()->SetParent(holder->GetTransform());
        unit->GetTransform()->SetPosition(TessalyEngine::Vector3(1, 2, 3));
        Info(unit)->defence = 1;
        unit->view->SetDepths(10);
        Begin(unit, Hit(c.amount));
        UILabel* label = Label(unit);
        ASSERT_NE(nullptr, label) << c.amount;
        EXPECT_EQ(c.text, label->GetText()->ToUTF8());
        EXPECT_TRUE(TessalyEngine::Color::Equal(c.colour, label->GetColor())) << c.amount;
        EXPECT_EQ(unit->view->GetTopDepth() + 5, label->GetDepth());
        const TessalyEngine::Vector3 at = label->GetTransform()->GetPosition();
        EXPECT_EQ(holder->GetTransform(), label->GetTransform()->GetParent());
        EXPECT_NEAR(2.07f, at.y, 1e-4f);
        EXPECT_NEAR(0, at.z, 1e-6f);
        Object::DestroyImmediate(unit->GetGameObject());
        Object::DestroyImmediate(label->GetGameObject());
    }
}

TEST_F(Popup, ASecondHitWithinTheLabelsLifeReusesItAndGrowsItOneStep)
{
    GridUnit* unit = Unit("Target", 10);
    Begin(unit, Hit(2));
    GameObject* label = Info(unit)->popupLabel;
    world.Step(Frames(0.5f));
    Begin(unit, Hit(3));
    EXPECT_EQ(label, Info(unit)->popupLabel.Get());
    EXPECT_EQ("3", Label(unit)->GetText()->ToUTF8());
    EXPECT_FLOAT_EQ(0.24f, Info(unit)->popupScale);
    world.Step(Frames(0.3f));
    EXPECT_NEAR(0.24f, label->GetTransform()->GetLocalScale().x, 1e-4f);
    world.Step(Frames(0.5f) - 2);
    EXPECT_TRUE(Object::IsAlive(label)) << "just before 1.3 s";
    world.Step(2);
    EXPECT_FALSE(Object::IsAlive(label)) << "gone 1.3 s after the first hit";
    Begin(unit, Hit(1));
    EXPECT_NE(label, Info(unit)->popupLabel.Get()) << "a fresh label";
    EXPECT_FLOAT_EQ(0.12f, Info(unit)->popupScale);
}

TEST_F(Popup, TheNudgeMovesTheUnitAHundredthRightAndBack)
{
    GridUnit* unit = Unit("Target", 10);
    unit->GetTransform()->SetPosition(TessalyEngine::Vector3(1, 0, 0));
    runner->StartCoroutine(Finish(runner, Info(unit)->MakeHitNudgeRoutine(), &endFrame).Get());
    world.Step(Frames(0.25f) + 1);
    EXPECT_NEAR(1.01f, unit->GetTransform()->GetPosition().x, 1e-4f);
    ASSERT_TRUE(world.StepUntil([&] { return endFrame >= 0; }, Frames(0.3f)));
    world.Step();
    EXPECT_NEAR(1.0f, unit->GetTransform()->GetPosition().x, 1e-4f);
    EXPECT_EQ(10, Info(unit)->health);
}
} // namespace
} // namespace Game
