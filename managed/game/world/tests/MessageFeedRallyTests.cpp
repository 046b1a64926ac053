#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Collider.h"
#include "managed/engine/GameObject.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/StageProgress.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/BoardLayout.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/state/tests/UnitViewFixture.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"
#include "managed/game/world/tests/FrameAtlas.h"
#include "managed/game/world/tests/HudFixture.h"

namespace Game
{
namespace
{
using TessalyEngine::GameObject;

// The HUD over a 5 × 5 board with party units A (standby), B (the active unit, in control) and C (standby)
// on its middle row, each hurt; the gauge's threshold is 50 and the hub's rally ends without its voice, so
// the party keeps its look (and the feed shows the button again after the rally).
class FeedRally : public testing::Test, public HudFixture
{
protected:
    FeedRally()
    {
        New(EffectSpawner::MarkerParentName());
        GameObject* layer = New("Units");
        GameObject* boardObject = New("Board");
        board = boardObject->AddComponent<GridBoard>();
        GridBoard::SetInstance(board);
        board->cells = pravix::NewObject<GridBoard::CellTable>();
        board->currentLayout = boardObject->AddComponent<BoardLayout>();
        for (int32_t y = 0; y < 5; y++)
            for (int32_t x = 0; x < 5; x++)
            {
                GameObject* object = New("Cell", layer);
                object->AddComponent<KiteSprite>();
                GridCell* cell = object->AddComponent<GridCell>();
                cell->point = TessalyEngine::Vector2(static_cast<float>(x), static_cast<float>(y));
                cell->GetTransform()->SetLocalPosition(TessalyEngine::Vector3(x * 10.0f, y * 10.0f, 0));
                board->cells->Add(cell->point, cell);
            }
        for (int32_t i = 0; i < 3; i++)
            units.push_back(AddUnit(std::string(1, static_cast<char>('A' + i)).c_str(), i * 2, layer));
        hub->rallyVoice = false;
        hub->activeIndex = 1;
        world.Step();
        for (int32_t i : {0, 2})
            units[i]->StartCoroutine(units[i]->MakeStateRoutine(true, false).Get());
        GridUnit* active = units[1];
        active->turnStarted = true;
        active->StartCoroutine(active->MakeFinishRoutine(true).Get());
        world.Step(2);
    }

    GridUnit* AddUnit(const char* name, int32_t x, GameObject* layer)
    {
        GameObject* object = New(name, layer);
        ActionResolver* info = object->AddComponent<ActionResolver>();
        info->maxHealth = 20;
        info->health = 5;
        GridUnit* unit = object->AddComponent<GridUnit>();
        SpriteView* view = AttachTestView(unit);
        view->defaultAtlas = MakeFrameAtlas({"guard", "idle", "restore", "walk"});
        view->sprite->SetAtlas(view->defaultAtlas);
        // Member ids of their own make them the party the hub's rally heals.
        unit->memberId = x;
        unit->moveRange = 1;
        unit->actions = pravix::NewObject<pravix::List<pravix::Ref<ActionScriptBase>>>();
        ActionScriptBase* action = object->AddComponent<ActionScriptBase>();
        action->owner = unit;
        action->range = 1;
        unit->actions->Add(action);
        unit->cellX = static_cast<float>(x);
        unit->cellY = 2;
        GridCell* cell = board->cells->Get(TessalyEngine::Vector2(unit->cellX, unit->cellY));
        cell->kind = GridCell::kOccupied;
        cell->occupant = object;
        unit->GetTransform()->SetLocalPosition(unit->GetCellLocalPosition());
        hub->units->Insert(hub->partySize++, unit);
        return unit;
    }

    bool ColliderOn() { return feed->rallyButton->GetComponent<TessalyEngine::Collider>()->GetEnabled(); }
    static pravix::String* RecordKey()
    {
        return pravix::String::Concat(
            pravix::String::Concat(MessageFeed::RallyRecordPrefix(),
                                   pravix::Int32::ToString(StageProgress::GetCurrentIndex())),
            pravix::String::Concat(MessageFeed::RallyRecordSeparator(),
                                   pravix::Int32::ToString(PlayerProfile::GetEntryCountStatic())));
    }

    pravix::Ref<GridBoard> board;
    std::vector<pravix::Ref<GridUnit>> units;
};

TEST_F(FeedRally, OnePointShortOfTheThresholdThePressDoesNothing)
{
    hub->carriedValue = 49;
    feed->OnRallyButton();
    EXPECT_TRUE(ColliderOn());
    world.Step(HudFixture::Frames(2));
    EXPECT_TRUE(units[0]->standby && units[2]->standby);
    EXPECT_EQ(5, units[0]->GetInfo()->health);
    EXPECT_FALSE(hub->firstStage);
}

TEST_F(FeedRally, ARallyWhileTheActiveUnitsCommandRunsEndsAfterItsFirstStep)
{
    hub->carriedValue = 50;
    units[1]->busy = true;
    feed->OnRallyButton();
    EXPECT_FALSE(ColliderOn()) << "the press itself takes the collider off";
    world.Step(HudFixture::Frames(3));
    EXPECT_TRUE(units[0]->standby && units[2]->standby);
    EXPECT_EQ(5, units[0]->GetInfo()->health);
    EXPECT_FALSE(hub->firstStage);
    EXPECT_FALSE(GameDataStore::Instance()->GetBoolOr(RecordKey(), false));
}

// Standby units step out before the hub's rally (which heals the party) and back in after it, in list order;
// the unit out of standby is never touched.
TEST_F(FeedRally, AtTheThresholdTheRallyRunsBetweenTheStandbyUnitsSteppingOutAndBackIn)
{
    hub->carriedValue = 50;
    feed->OnRallyButton();
    EXPECT_FALSE(ColliderOn());
    world.Step(2);
    ASSERT_TRUE(ColliderOn()) << "the feed's upkeep turns the collider on again";
    feed->OnRallyButton();
    size_t mostRallies = 0;
    std::vector<std::string> course;
    bool healedSeen = false;
    std::vector<bool> last = {true, false, true};
    const bool ended = world.StepUntil(
        [&]
        {
            if (!healedSeen && units[0]->GetInfo()->health == 20)
            {
                healedSeen = true;
                course.push_back("healed");
            }
            size_t rallies = 0;
            for (const std::string& line : GameTestWorld::WaitingCoroutines())
                rallies += line.find("MessageFeed::MakeRallyRoutine") != std::string::npos ? 1 : 0;
            mostRallies = std::max(mostRallies, rallies);
            for (size_t i = 0; i < units.size(); i++)
                if (units[i]->standby != last[i])
                {
                    last[i] = units[i]->standby;
                    course.push_back(std::string(1, static_cast<char>('A' + i)) + (last[i] ? " on" : " off"));
                }
            return GameDataStore::Instance()->GetBoolOr(RecordKey(), false);
        },
        HudFixture::Frames(20));
    ASSERT_TRUE(ended) << "the rally stores its record at its end";
    EXPECT_EQ(1u, mostRallies) << "a press while the rally runs starts no second one";
    EXPECT_FALSE(feed->rallyRunning);
    EXPECT_EQ((std::vector<std::string>{"A off", "C off", "healed", "A on", "C on"}), course);
    EXPECT_TRUE(hub->firstStage) << "the party ends in its special mode";
    EXPECT_EQ("", feed->rallyButton->GetComponentInChildren<UILabel>()->GetText()->ToUTF8());
    EXPECT_TRUE(units[1]->commandable) << "the active unit has control again";
}
TEST_F(FeedRally, ARallyStoppedWhileTheHudIsAwayBringsItBack)
{
    hub->carriedValue = 50;
    feed->OnRallyButton();
    ASSERT_TRUE(world.StepUntil([this] { return !feed->hudShown; }, HudFixture::Frames(3)));
    feed->StopAllCoroutines();
    EXPECT_TRUE(feed->hudShown);
    EXPECT_FALSE(feed->rallyRunning);
}
} // namespace
} // namespace Game
