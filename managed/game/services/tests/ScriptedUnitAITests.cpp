#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/Random.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/ContentEntry.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/EscortOrder.h"
#include "managed/game/services/EscortRoute.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/services/tests/DrawnUnitView.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameContentLists.h"
#include "managed/game/state/ScriptedUnitAI.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/state/tests/BattleFixture.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"

namespace Game
{
// The commands the logic gives, in order, with what its unit's actions were used on.
class TranscribedUnitAI : public ScriptedUnitAI
{
    PRAVIX_OBJECT(TranscribedUnitAI, ScriptedUnitAI)
public:
    TranscribedUnitAI() = default;
    std::vector<std::string> lines;

protected:
    pravix::Routine MakeSelectRoutine(int32_t index) override
    {
        lines.push_back("select " + std::to_string(index));
        return ScriptedUnitAI::MakeSelectRoutine(index);
    }
    pravix::Routine MakeHandBackRoutine() override
    {
        lines.push_back("hand back");
        return ScriptedUnitAI::MakeHandBackRoutine();
    }
    pravix::Routine MakeCommandRoutine(TessalyEngine::Vector2 cell) override
    {
        lines.push_back("command " + std::to_string(static_cast<int>(cell.x)) + "," +
                        std::to_string(static_cast<int>(cell.y)));
        return ScriptedUnitAI::MakeCommandRoutine(cell);
    }
    void StartEndTurn() override
    {
        lines.push_back("end turn");
        ScriptedUnitAI::StartEndTurn();
    }
};

// An action that only remembers the cells it was used on.
class RuleProbe : public ActionScriptBase
{
    PRAVIX_OBJECT(RuleProbe, ActionScriptBase)
public:
    RuleProbe() = default;
    pravix::Routine MakePerformRoutine(StrikeRecord* strike) override
    {
        uses.push_back(strike->cell);
        co_return;
    }
    std::vector<TessalyEngine::Vector2> uses;
};
} // namespace Game

GAME_CLASS(TranscribedUnitAI, Game::ScriptedUnitAI) {}
GAME_CLASS(RuleProbe, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using TessalyEngine::GameObject;
using TessalyEngine::Vector2;

// A battle drawn as text whose units of group 1 carry a transcribed computer logic; every unit has a view
// and a move range of 1. The round loop's part is PlayTurn.
class ScriptedBoard : public BattleFixture
{
public:
    explicit ScriptedBoard(const std::vector<std::string>& rows)
    {
        pravix::NewObject<GameObject>(EffectSpawner::MarkerParentName());
        Draw(rows);
        // Cells with their marker widget, as boards have them.
        for (int32_t line = 0; line < static_cast<int32_t>(rows.size()); line++)
            for (int32_t x = 0; x < static_cast<int32_t>(rows[line].size()); x++)
            {
                const float y = static_cast<float>(rows.size() - 1 - line);
                GridCell* cell = Cell(static_cast<float>(x), y);
                cell->GetGameObject()->AddComponent<KiteSprite>();
                cell->GetTransform()->SetPosition(TessalyEngine::Vector3(static_cast<float>(x), y, 0));
            }
        auto* layer = pravix::NewObject<GameObject>(pravix::Str("Units"));
        layer->AddComponent<KitePanel>();
        hub->markerTransform = layer->GetTransform();
        hub->introRunning = false;
        auto* entry = pravix::NewObject<ContentEntry>();
        entry->shareRadiusBase = 0;
        ContentDatabase::currentEntry = entry;
        for (int32_t i = 0; i < hub->units->Count(); i++)
        {
            GridUnit* unit = Unit(i);
            unit->GetTransform()->SetParent(layer->GetTransform(), false);
            SpriteView* view = AttachDrawnTestView(unit);
            view->animation->SetFramesPerSecond(12);
            unit->moveRange = 1;
            unit->actions = pravix::NewObject<pravix::List<pravix::Ref<ActionScriptBase>>>();
            if (unit->GetGroup() == 1)
            {
                auto* logic = unit->GetGameObject()->AddComponent<TranscribedUnitAI>();
                logic->threatWeightC = 1;
            }
        }
        world.Step();
    }
    ~ScriptedBoard() { ContentDatabase::currentEntry = nullptr; }

    TranscribedUnitAI* Logic(int32_t index)
    {
        return static_cast<TranscribedUnitAI*>(Unit(index)->GetGameObject()->GetComponent<UnitAI>());
    }

    // An action prefab: one mode, range and free flag.
    RuleProbe* Prefab(int32_t targetMode, float range, bool free = false)
    {
        RuleProbe* action = pravix::NewObject<GameObject>(pravix::Str("Probe"))->AddComponent<RuleProbe>();
        action->targetMode = targetMode;
        action->range = range;
        action->free = free;
        return action;
    }

    static UnitAIRule* Rule(RuleProbe* prefab, float chance = 1.0f)
    {
        auto* rule = pravix::NewObject<UnitAIRule>();
        rule->action = prefab;
        rule->chance = chance;
        return rule;
    }

    static pravix::Array<pravix::Ref<UnitAIRule>>* Rules(std::initializer_list<UnitAIRule*> rules)
    {
        auto* array = pravix::Array<pravix::Ref<UnitAIRule>>::New(static_cast<int64_t>(rules.size()));
        int32_t i = 0;
        for (UnitAIRule* rule : rules)
            (*array)[i++] = rule;
        return array;
    }

    // The unit's copy of the rule's action.
    static RuleProbe* Used(UnitAIRule* rule) { return static_cast<RuleProbe*>(rule->action.Get()); }

    // A fresh round for the unit, then its turn through the unit's own routines until it closes.
    void PlayTurn(int32_t index)
    {
        GridUnit* unit = Unit(index);
        unit->acted = unit->moved = unit->done = false;
        unit->StartCoroutine(unit->MakeTurnStartRoutine().Get());
        ASSERT_TRUE(world.StepUntil([&] { return !unit->turnStarted && !Logic(index)->IsTurnRunning(); }, 600));
        world.Step();
    }

    void SetHealth(int32_t index, int32_t health) { Unit(index)->GetInfo()->health = health; }
};

// The first draw the seeded generator gives, which decides the first rule that is not sure to fire.
float FirstDraw()
{
    GameTestWorld::ReseedRandom();
    const float draw = TessalyEngine::Random::Range(0.0f, 1.0f);
    GameTestWorld::ReseedRandom();
    return draw;
}

TEST(ScriptedUnitAI, EachHealthBandRuleFiresOnceWhenItsBandIsReachedAndASkippedBandNeverDoes)
{
    ScriptedBoard board({
        "a.....",
        "..A.B.",
    });
    for (int32_t foe : {1, 2})
    {
        ScriptedUnitAI* logic = board.Logic(foe);
        logic->rulesC = ScriptedBoard::Rules({ScriptedBoard::Rule(board.Prefab(ActionScriptBase::kOwnCell, 0)),
                                              ScriptedBoard::Rule(board.Prefab(ActionScriptBase::kOwnCell, 0))});
        logic->SetUp();
    }
    auto uses = [&](int32_t foe, int32_t band)
    { return ScriptedBoard::Used((*board.Logic(foe)->activeC)[band])->uses.size(); };

    // Half health reaches the first of two bands, once; 0.3 the second.
    board.SetHealth(1, 5);
    board.PlayTurn(1);
    EXPECT_EQ(uses(1, 0), 1u);
    board.PlayTurn(1);
    EXPECT_EQ(uses(1, 0), 1u);
    EXPECT_EQ(uses(1, 1), 0u);
    board.SetHealth(1, 3);
    board.PlayTurn(1);
    EXPECT_EQ(uses(1, 1), 1u);
    EXPECT_EQ(uses(1, 0), 1u);

    // From full health straight to 0.3: only the second band's rule.
    board.PlayTurn(2);
    EXPECT_EQ(uses(2, 0) + uses(2, 1), 0u);
    board.SetHealth(2, 3);
    board.PlayTurn(2);
    board.SetHealth(2, 1);
    board.PlayTurn(2);
    EXPECT_EQ(uses(2, 0), 0u);
    EXPECT_EQ(uses(2, 1), 1u);
}

// The chance a rule fires with, seen against the seeded first draw: each case's chance is set so the rule
// fires exactly when the expected bonus applies.
TEST(ScriptedUnitAI, HealthAndTargetCrowdsSetTheRulesChance)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> rows;
        int32_t health;
        bool lowHealthRule;
        bool targetCrowdRule;
        // The rule's chance relative to the first draw, and the bonuses.
        float offset;
        float lowHealthBonus;
        float crowdBonus;
        bool fires;
    };
    const std::vector<Case> cases = {
        {"low health share 0.95 never fires", {"a.A"}, 19, true, false, 1.0f, 0.3f, 0, false},
        {"low health share 0.2 adds its bonus", {"a.A"}, 4, true, false, -0.2f, 0.3f, 0, true},
        {"an empty target crowd loses the low-health bonus", {"a.A"}, 4, true, true, -0.2f, 0.3f, 0.3f, false},
        {"two around the best target: no bonus", {"ab...", "c..A."}, 20, false, true, -0.2f, 0, 0.3f, false},
        {"three: the bonus", {"ab...", "cd..A"}, 20, false, true, -0.2f, 0, 0.3f, true},
        {"three: the bonus alone", {"ab...", "cd..A"}, 20, false, true, -0.4f, 0, 0.3f, false},
        {"four: the bonus and a quarter", {"abe..", "cd..A"}, 20, false, true, -0.4f, 0, 0.3f, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ScriptedBoard board(c.rows);
        const int32_t foe = board.hub->partySize;
        board.Unit(foe)->GetInfo()->maxHealth = 20;
        board.SetHealth(foe, c.health);
        const float draw = FirstDraw();
        UnitAIRule* rule = ScriptedBoard::Rule(board.Prefab(ActionScriptBase::kAllHostiles, 10), draw + c.offset);
        rule->lowHealthRule = c.lowHealthRule;
        rule->lowHealthBonus = c.lowHealthBonus;
        rule->targetCrowdRule = c.targetCrowdRule;
        rule->targetCrowdBonus = c.crowdBonus;
        board.Logic(foe)->rulesA = ScriptedBoard::Rules({rule});
        board.Logic(foe)->SetUp();
        board.PlayTurn(foe);
        EXPECT_EQ(ScriptedBoard::Used(rule)->uses.size(), c.fires ? 1u : 0u);
    }
}

TEST(ScriptedUnitAI, FreeActionsLetThePassGoOnAndANonFreeOneEndsTheTurn)
{
    ScriptedBoard board({"a.A"});
    TranscribedUnitAI* logic = board.Logic(1);
    UnitAIRule* shout = ScriptedBoard::Rule(board.Prefab(ActionScriptBase::kOwnCell, 0, true));
    UnitAIRule* strike = ScriptedBoard::Rule(board.Prefab(ActionScriptBase::kAllHostiles, 5));
    UnitAIRule* second = ScriptedBoard::Rule(board.Prefab(ActionScriptBase::kAllHostiles, 5));
    logic->rulesA = ScriptedBoard::Rules({shout, strike, second});
    logic->SetUp();
    board.PlayTurn(1);
    ASSERT_EQ(ScriptedBoard::Used(shout)->uses.size(), 1u);
    EXPECT_TRUE(Vector2::Equal(ScriptedBoard::Used(shout)->uses[0], Vector2(2, 0)));
    ASSERT_EQ(ScriptedBoard::Used(strike)->uses.size(), 1u);
    EXPECT_TRUE(Vector2::Equal(ScriptedBoard::Used(strike)->uses[0], Vector2(0, 0)));
    EXPECT_TRUE(ScriptedBoard::Used(second)->uses.empty());
    EXPECT_EQ(board.Unit(1)->cellX, 2);
}

TEST(ScriptedUnitAI, WithNoUsableActionTheUnitMovesTowardOrAwayFromItsTopThreatAndEnds)
{
    struct Case
    {
        bool keepAway;
        int32_t sightRadius;
        float endsAt;
    };
    for (const Case& c : {Case{false, 5, 3}, Case{true, 5, 7}, Case{false, 2, 5}})
    {
        SCOPED_TRACE(c.keepAway ? "away" : (c.sightRadius < 5 ? "nothing in sight" : "toward"));
        ScriptedBoard board({"a....A.."});
        TranscribedUnitAI* logic = board.Logic(1);
        logic->keepAway = c.keepAway;
        logic->sightRadius = c.sightRadius;
        // Out of reach: nothing to strike.
        UnitAIRule* strike = ScriptedBoard::Rule(board.Prefab(ActionScriptBase::kHostilesInRange, 1.5f));
        logic->rulesA = ScriptedBoard::Rules({strike});
        logic->SetUp();
        board.PlayTurn(1);
        EXPECT_TRUE(ScriptedBoard::Used(strike)->uses.empty());
        EXPECT_EQ(board.Unit(1)->cellX, c.endsAt);
        EXPECT_TRUE(board.Unit(1)->done);
        EXPECT_EQ(logic->lines.back(), "end turn");
    }
}

TEST(ScriptedUnitAI, AMarkedUnitThatLostItsShareSinceItsLastTurnPlaysItsBRulesAfterItsExtraAction)
{
    for (int32_t lost : {5, 3})
    {
        SCOPED_TRACE(lost);
        ScriptedBoard board({"aA."});
        GridUnit* foe = board.Unit(1);
        foe->GetInfo()->maxHealth = 20;
        foe->GetInfo()->health = 20 - lost;
        foe->GetInfo()->damageTaken = lost;
        GameContentLists::Instance()->markedUnits->Add(foe);
        TranscribedUnitAI* logic = board.Logic(1);
        UnitAIRule* strike = ScriptedBoard::Rule(board.Prefab(ActionScriptBase::kHostilesInRange, 1.5f));
        UnitAIRule* rally = ScriptedBoard::Rule(board.Prefab(ActionScriptBase::kOwnCell, 0));
        logic->rulesA = ScriptedBoard::Rules({strike});
        logic->rulesB->Add(rally);
        logic->SetUp();
        board.PlayTurn(1);
        GameContentLists::Instance()->markedUnits->Clear();

        // The designated action (the last A rule's) comes on top; a quarter lost plays B, 15 % plays A again.
        const bool playsB = lost == 5;
        EXPECT_EQ(ScriptedBoard::Used(strike)->uses.size(), playsB ? 1u : 2u);
        EXPECT_EQ(ScriptedBoard::Used(rally)->uses.size(), playsB ? 1u : 0u);
        EXPECT_FALSE(ScriptedBoard::Used(strike)->free);
        EXPECT_EQ(foe->GetInfo()->damageTaken, 0);
    }
}

TEST(ScriptedUnitAI, TheNearestDamagedAllyIsTheUnitItselfUnlessTheActionTargetsOthersOnly)
{
    for (int32_t mode : {ActionScriptBase::kAlliesInRange, ActionScriptBase::kOtherAlliesInRange})
    {
        SCOPED_TRACE(mode);
        ScriptedBoard board({"a...AB"});
        board.SetHealth(1, 5);
        board.SetHealth(2, 5);
        UnitAIRule* mend = ScriptedBoard::Rule(board.Prefab(mode, 2));
        mend->targeting = UnitAIRule::kNearestDamagedAlly;
        board.Logic(1)->rulesA = ScriptedBoard::Rules({mend});
        board.Logic(1)->SetUp();
        board.PlayTurn(1);
        ASSERT_EQ(ScriptedBoard::Used(mend)->uses.size(), 1u);
        EXPECT_EQ(ScriptedBoard::Used(mend)->uses[0].x, mode == ActionScriptBase::kAlliesInRange ? 4 : 5);
    }
}

// The round loop's seeded turn: a free shout and a strike of even chances, then a sure strike.
std::vector<std::string> PlaySeededTurn()
{
    ScriptedBoard board({
        ".a..",
        "..A.",
    });
    TranscribedUnitAI* logic = board.Logic(1);
    logic->rulesA =
        ScriptedBoard::Rules({ScriptedBoard::Rule(board.Prefab(ActionScriptBase::kOwnCell, 0, true), 0.5f),
                              ScriptedBoard::Rule(board.Prefab(ActionScriptBase::kHostilesInRange, 1.5f), 0.5f),
                              ScriptedBoard::Rule(board.Prefab(ActionScriptBase::kHostilesInRange, 1.5f))});
    logic->SetUp();
    GameTestWorld::ReseedRandom();
    board.PlayTurn(1);
    std::vector<std::string> lines = board.Logic(1)->lines;
    for (int32_t i = 0; i < logic->activeA->Count(); i++)
        for (const Vector2& use : ScriptedBoard::Used((*logic->activeA)[i])->uses)
            lines.push_back("rule " + std::to_string(i) + " used on " + std::to_string(static_cast<int>(use.x)) + "," +
                            std::to_string(static_cast<int>(use.y)));
    return lines;
}

TEST(ScriptedUnitAI, ASeededTurnGivesTheSameCommandsEveryRun)
{
    // The free shout on its own cell, the even strike whose roll fails, the sure strike on the party unit.
    const std::vector<std::string> golden = {"select 0",  "hand back",          "command 2,0",       "select 1",
                                             "hand back", "select 2",           "hand back",         "command 1,1",
                                             "end turn",  "rule 0 used on 2,0", "rule 2 used on 1,1"};
    EXPECT_EQ(PlaySeededTurn(), golden);
    EXPECT_EQ(PlaySeededTurn(), golden);
}

// A turn that ends early: stopped with its behaviours half-way through its walk, or failing on an action
// the unit lacks (the select of index -1). Either way the unit's next turn runs.
TEST(ScriptedUnitAI, ATurnEndedEarlyLeavesNothingThatBlocksTheNextTurn)
{
    for (bool stopped : {true, false})
    {
        SCOPED_TRACE(stopped ? "stopped" : "failed");
        ScriptedBoard board({"a....A"});
        GridUnit* foe = board.Unit(1);
        TranscribedUnitAI* logic = board.Logic(1);
        UnitAIRule* strike = ScriptedBoard::Rule(board.Prefab(ActionScriptBase::kHostilesInRange, 1.5f));
        logic->rulesA = ScriptedBoard::Rules({strike});
        logic->SetUp();
        // A failed turn: the logic's choice is no longer among the unit's actions, and the choice throws.
        if (!stopped)
        {
            foe->actions->Clear();
            ExpectLoggedLine("ArgumentOutOfRangeException: Specified argument was out of the range of valid values.");
        }
        foe->StartCoroutine(foe->MakeTurnStartRoutine().Get());
        if (stopped)
        {
            ASSERT_TRUE(board.world.StepUntil([&] { return foe->moved || foe->done; }, 300));
            foe->StopAllCoroutines();
            logic->StopAllCoroutines();
        }
        board.world.Step(120);
        EXPECT_FALSE(logic->IsTurnRunning());

        // The next round: the unit, back beside nothing it can strike, moves again.
        foe->actions->Clear();
        foe->actions->Add(strike->action);
        const float before = foe->cellX;
        logic->lines.clear();
        foe->commandable = false;
        foe->turnStarted = false;
        board.PlayTurn(1);
        EXPECT_EQ(logic->lines.front(), "select 0");
        EXPECT_EQ(logic->lines.back(), "end turn");
        EXPECT_LT(foe->cellX, before);
    }
}
} // namespace
} // namespace Game

namespace Game
{
namespace
{
TEST(ScriptedUnitAI, AKnockBackWalksAStandingUnitFourFreeCellsAwayAndMovesItsCell)
{
    ScriptedBoard board({"A.a...."});
    GridUnit* target = board.Unit(0);
    ScriptedUnitAI* logic = board.Logic(1);

    target->GetInfo()->health = 0;
    logic->StartCoroutine(logic->MakeKnockBackRoutine(target->GetInfo()).Get());
    board.world.Step(60);
    EXPECT_EQ(target->cellX, 2);

    target->GetInfo()->health = 10;
    logic->StartCoroutine(logic->MakeKnockBackRoutine(target->GetInfo()).Get());
    ASSERT_TRUE(board.world.StepUntil([&] { return target->cellX == 6; }, 300));
    EXPECT_EQ(board.Cell(6, 0)->occupant.Get(), target->GetGameObject());
    EXPECT_EQ(board.Cell(6, 0)->kind, GridCell::kOccupied);
    EXPECT_EQ(board.Cell(2, 0)->occupant.Get(), nullptr);
    EXPECT_EQ(board.Cell(2, 0)->kind, GridCell::kFree);
    EXPECT_NEAR(target->GetTransform()->GetPosition().x, board.Cell(6, 0)->GetStandPoint().x, 1e-4f);
}
} // namespace
} // namespace Game

namespace Game
{
namespace
{
// The escort, A, with the marked unit B: its route while no route point is near, then B itself.
TEST(ScriptedUnitAI, AnEscortHeadsForItsMarkedUnitsRouteThenKeepsBesideTheUnit)
{
    struct Case
    {
        const char* what;
        const char* middleRow;
        bool following;
        std::vector<Vector2> route;
        Vector2 endsAt;
        bool followingAfter;
    };
    const std::vector<Case> cases = {
        {"following, beside it: stays", "a.AB.", true, {}, Vector2(2, 2), true},
        {"following, away from it: toward it", "a.A.B", true, {}, Vector2(3, 2), true},
        {"a far route point: toward it", "a.A.B", false, {Vector2(4, 4), Vector2(2, 5)}, Vector2(2, 4), false},
        {"a near route point: joins the unit", "a.A.B", false, {Vector2(3, 3)}, Vector2(3, 2), true},
        {"an empty route: the top threat", "a.A.B", false, {}, Vector2(1, 2), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ScriptedBoard board({".....", ".....", ".....", c.middleRow, ".....", "....."});
        GridUnit* escorted = board.Unit(2);
        escorted->GetGameObject()->SetName(pravix::Str("Escorted Traveller"));
        GameContentLists::Instance()->markedUnits->Add(escorted);
        auto* route = escorted->GetGameObject()->AddComponent<EscortRoute>();
        route->routeIndex = 1;
        for (const Vector2& point : c.route)
            route->secondRoute->Add(point);
        TranscribedUnitAI* logic = board.Logic(1);
        auto* order = logic->GetGameObject()->AddComponent<EscortOrder>();
        order->following = c.following;
        logic->SetUp();
        board.PlayTurn(1);
        GameContentLists::Instance()->markedUnits->Clear();
        EXPECT_TRUE(Vector2::Equal(Vector2(board.Unit(1)->cellX, board.Unit(1)->cellY), c.endsAt));
        EXPECT_EQ(order->following, c.followingAfter);
    }
}
// A unit prefab's rules are authored data: a copy of the prefab, as every spawn makes one, keeps each
// rule with its action prefab and its values.
TEST(ScriptedUnitAI, APrefabsRulesSurviveItsCopy)
{
    GameTestWorld world;
    auto* action =
        pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Strike"))->AddComponent<ActionScriptBase>();
    auto* logic = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Foe"))->AddComponent<ScriptedUnitAI>();
    auto* rule = pravix::NewObject<UnitAIRule>();
    rule->action = action;
    rule->chance = 0.4f;
    rule->crowdRule = true;
    rule->targeting = UnitAIRule::kWeakestThreat;
    logic->rulesA = ScriptedBoard::Rules({rule});
    logic->rulesC = ScriptedBoard::Rules({rule, rule});

    auto* copy = pravix::Cast<TessalyEngine::GameObject>(TessalyEngine::Object::Instantiate(logic->GetGameObject()));
    ScriptedUnitAI* copied = copy->GetComponent<ScriptedUnitAI>();
    ASSERT_EQ(copied->rulesA->Length(), 1);
    EXPECT_EQ(copied->rulesC->Length(), 2);
    UnitAIRule* kept = (*copied->rulesA)[0];
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->action.Get(), action);
    EXPECT_FLOAT_EQ(kept->chance, 0.4f);
    EXPECT_TRUE(kept->crowdRule);
    EXPECT_EQ(kept->targeting, UnitAIRule::kWeakestThreat);
}
} // namespace
} // namespace Game
