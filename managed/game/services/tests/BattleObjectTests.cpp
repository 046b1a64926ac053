#include <gtest/gtest.h>

#include <string>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/battle/DeathBlast.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/ContentEntry.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/StageProgress.h"
#include "managed/game/services/tests/DrawnUnitView.h"
#include "managed/game/state/ActionPayload.h"
#include "managed/game/state/AreaEffectRule.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/state/SurvivalRecorder.h"
#include "managed/game/state/TeleportPad.h"
#include "managed/game/state/tests/BattleFixture.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;
using TessalyEngine::Vector3;

// A board whose cells stand a hundred units apart, as on the interface layer, its units with views; a stage of one
// area-effect goal, whose completion a (disabled) feed announces on its gauges and popups.
class BattleObjects : public ::testing::Test, public BattleFixture
{
protected:
    BattleObjects()
    {
        pravix::NewObject<GameObject>(EffectSpawner::MarkerParentName());
        auto* feed = pravix::NewObject<GameObject>(Str("Feed"))->AddComponent<MessageFeed>();
        feed->SetEnabled(false);
        feed->gaugeGroup = pravix::NewObject<GameObject>(Str("Gauges"));
        feed->textPopupParent = pravix::NewObject<GameObject>(Str("Popups"));
        auto* fill = pravix::NewObject<GameObject>(Str("Gauge Fill"));
        fill->GetTransform()->SetParent(feed->gaugeGroup->GetTransform(), false);
        feed->gaugeFill = fill->AddComponent<KiteSprite>();
        entry = pravix::NewObject<GameObject>(Str("Entry"))->AddComponent<ContentEntry>();
        auto* goals = pravix::NewObject<pravix::List<pravix::Ref<ConditionRule>>>();
        areaGoal = pravix::NewObject<AreaEffectRule>();
        areaGoal->key = AreaEffectRule::KindName();
        goals->Add(areaGoal);
        entry->goalLists->Add(goals);
        ContentDatabase::currentEntry = entry;
        hub->stageIndex = 0;
    }
    ~BattleObjects() override { ContentDatabase::currentEntry = nullptr; }

    void Board(const std::vector<std::string>& rows)
    {
        Draw(rows);
        layer = pravix::NewObject<GameObject>(Str("Units"));
        layer->AddComponent<KitePanel>();
        for (size_t y = 0; y < rows.size(); y++)
            for (size_t x = 0; x < rows[0].size(); x++)
                if (GridCell* cell = board->cells->ContainsKey(Point(x, y)) ? Cell(x, y) : nullptr)
                    cell->GetTransform()->SetPosition(Vector3(x * 100.0f, y * 100.0f, 0));
        for (int32_t i = 0; i < hub->units->Count(); i++)
        {
            GridUnit* unit = Unit(i);
            unit->GetTransform()->SetParent(layer->GetTransform(), false);
            unit->GetTransform()->SetPosition(unit->GetCell()->GetStandPoint());
            AttachDrawnTestView(unit);
            // The blasts are what these tests are about: the fixture's catalogue has nothing for the fallen to drop.
            unit->GetInfo()->noDrop = true;
        }
    }

    // A board object of the other side on the cell, drawn in the units' panel.
    DeathBlast* Blast(float x, float y, int32_t damage)
    {
        GameObject* object = pravix::NewObject<GameObject>(Str("Barrel"));
        object->GetTransform()->SetParent(layer->GetTransform(), false);
        ActionResolver* info = object->AddComponent<ActionResolver>();
        info->group = 1;
        info->maxHealth = 4;
        info->health = 4;
        auto* drawing = pravix::NewObject<GameObject>(Str("Drawing"));
        drawing->GetTransform()->SetParent(object->GetTransform(), false);
        drawing->AddComponent<KiteSprite>();
        DeathBlast* blast = object->AddComponent<DeathBlast>();
        blast->cellX = x;
        blast->cellY = y;
        blast->damage = damage;
        return blast;
    }

    void Explode(DeathBlast* blast)
    {
        // The fixture gives no clip of the blast's sound: each play logs the missing clip, which the tests count.
        ExpectLoggedLine(GameAudio::MissingClipText()->ToUTF8() + DeathBlast::SoundName()->ToUTF8());
        blast->info->health = 0;
        world.Step(60);
    }

    static TessalyEngine::Vector2 Point(size_t x, size_t y)
    {
        return TessalyEngine::Vector2(static_cast<float>(x), static_cast<float>(y));
    }
    GridCell* Cell(size_t x, size_t y) { return BattleFixture::Cell(static_cast<float>(x), static_cast<float>(y)); }
    int32_t Health(int32_t index) { return Unit(index)->GetInfo()->health; }

    pravix::Ref<GameObject> layer;
    pravix::Ref<ContentEntry> entry;
    pravix::Ref<AreaEffectRule> areaGoal;
    LogCapture log;
};

TEST_F(BattleObjects, ABlastDefeatsTheOtherSideTwoCellsAwaySparesThePartyThereAndExplodesOnce)
{
    Board({
        "A...b", //
        ".....", //
        "....c", //
        ".a...", //
        ".....",
    });
    // Units in letter order, the party's first: a (1, 1), b (4, 4), c (4, 2), A (0, 4).
    DeathBlast* blast = Blast(2, 2, 3);
    world.Step();
    Explode(blast);
    EXPECT_EQ(Health(0), 7) << "next to it";
    EXPECT_EQ(Health(1), 10) << "two cells away";
    EXPECT_EQ(Health(2), 10) << "two cells away in a line";
    EXPECT_EQ(Health(3), 0);
    EXPECT_TRUE(blast->started);
    EXPECT_TRUE(areaGoal->IsCompleted());
    const std::string sound = GameAudio::MissingClipText()->ToUTF8() + DeathBlast::SoundName()->ToUTF8();
    EXPECT_EQ(log.Count(sound), 1);

    // Back up and down again: no second blast.
    blast->info->health = 2;
    world.Step();
    Unit(0)->GetInfo()->health = 10;
    Explode(blast);
    EXPECT_EQ(Health(0), 10);
    EXPECT_EQ(log.Count(sound), 1);
}

TEST_F(BattleObjects, ABlastThatHitsOnlyThePartyCompletesNoGoal)
{
    Board({
        "...", //
        ".a.", //
        "...",
    });
    DeathBlast* blast = Blast(0, 0, 4);
    world.Step();
    Explode(blast);
    EXPECT_EQ(Health(0), 6);
    EXPECT_FALSE(areaGoal->IsCompleted());
}

TEST_F(BattleObjects, ABlastOnAUnitThatFallsToAHitStillReachesEveryTarget)
{
    Board({
        "aB.C", //
        "....",
    });
    // Units: a (0, 1), B (1, 1), C (3, 1). B's fall puts its object away while its blast runs.
    GridUnit* bomb = Unit(1);
    bomb->GetGameObject()->AddComponent<KiteSprite>();
    DeathBlast* blast = bomb->GetGameObject()->AddComponent<DeathBlast>();
    blast->cellX = 1;
    blast->cellY = 1;
    blast->damage = 3;
    ExpectLoggedLine(GameAudio::MissingClipText()->ToUTF8() + DeathBlast::SoundName()->ToUTF8());
    world.Step();
    ActionResolver* info = bomb->GetInfo();
    hub->StartCoroutine(
        info->Run(pravix::NewObject<ActionPayload>(10, nullptr, false, nullptr), true, false, true).Get());
    world.Step(60);
    EXPECT_FALSE(bomb->GetGameObject()->GetActiveSelf());
    EXPECT_EQ(Health(2), 0);
    EXPECT_EQ(Health(0), 7);
    EXPECT_TRUE(areaGoal->IsCompleted());
}

TEST_F(BattleObjects, AFallenSurvivorNamesThisStageAndTheNextForItsFallForGood)
{
    Board({"a.."});
    GridUnit* keeper = Unit(0);
    keeper->GetGameObject()->AddComponent<SurvivalRecorder>();
    const int32_t stage = StageProgress::GetCurrentIndex();
    auto names = [&]
    { return StageProgress::GetName(stage)->ToUTF8() + "/" + StageProgress::GetName(stage + 1)->ToUTF8(); };
    const std::string standing = SurvivalRecorder::StandingName()->ToUTF8();
    const std::string fallen = SurvivalRecorder::FallenName()->ToUTF8();

    world.Step();
    EXPECT_EQ(names(), standing + "/" + standing);
    keeper->GetInfo()->health = 0;
    world.Step();
    EXPECT_EQ(names(), fallen + "/" + fallen);
    EXPECT_EQ(keeper->view->currentAnimation->ToUTF8(), SurvivalRecorder::FallAnimation()->ToUTF8());
    // Standing again, it still writes nothing.
    keeper->GetInfo()->health = 5;
    world.Step(3);
    EXPECT_EQ(names(), fallen + "/" + fallen);
}

TEST_F(BattleObjects, APadJumpsItsUnitToTheFreeCellNearestItsExit)
{
    Board({
        "##.", //
        "#A#", //
        "###", //
        "a..",
    });
    GridUnit* unit = Unit(0);
    TeleportPad* pad = pravix::NewObject<GameObject>(Str("Pad"))->AddComponent<TeleportPad>();
    pad->entryCell = TessalyEngine::Vector2(0, 0);
    pad->exitPoint = TessalyEngine::Vector2(1, 2);
    pad->StartCoroutine(pad->Relocate(unit).Get());
    ASSERT_TRUE(world.StepUntil([&] { return unit->cellX == 2 && unit->cellY == 3; }, 200));
    EXPECT_EQ(Cell(0, 0)->kind, GridCell::kFree);
    EXPECT_EQ(Cell(0, 0)->occupant.Get(), nullptr);
    EXPECT_EQ(Cell(2, 3)->kind, GridCell::kOccupied);
    EXPECT_EQ(Cell(2, 3)->occupant.Get(), unit->GetGameObject());
    const Vector3 at = unit->GetTransform()->GetPosition();
    const Vector3 stand = Cell(2, 3)->GetStandPoint();
    EXPECT_NEAR(at.x, stand.x, 1e-4f);
    EXPECT_NEAR(at.y, stand.y, 1e-4f);
    EXPECT_EQ(unit->view->currentAnimation->ToUTF8(), TeleportPad::ArriveAnimation()->ToUTF8());
}

TEST_F(BattleObjects, APadWithNoFreeCellLeftLeavesItsUnitWhereItStands)
{
    Board({
        "#A", //
        "a#",
    });
    GridUnit* unit = Unit(0);
    const Vector3 before = unit->GetTransform()->GetPosition();
    TeleportPad* pad = pravix::NewObject<GameObject>(Str("Pad"))->AddComponent<TeleportPad>();
    pad->exitPoint = TessalyEngine::Vector2(1, 1);
    pad->StartCoroutine(pad->Relocate(unit).Get());
    world.Step(30);
    EXPECT_EQ(unit->cellX, 0);
    EXPECT_EQ(unit->cellY, 0);
    EXPECT_EQ(Cell(0, 0)->kind, GridCell::kOccupied);
    EXPECT_EQ(Cell(0, 0)->occupant.Get(), unit->GetGameObject());
    EXPECT_EQ(unit->GetTransform()->GetPosition().y, before.y);
    EXPECT_TRUE(log.Contains(TeleportPad::NoFreeCellText()->ToUTF8()));
}
} // namespace
} // namespace Game
