#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/HelmDeviceControl.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/HoverTooltip.h"
#include "managed/game/services/PointerPicker.h"
#include "managed/game/services/StatBlock.h"
#include "managed/game/services/tests/EnglishTextTables.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SlotMessages.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/uitoolkit/interaction/KiteButton.h"
#include "managed/game/world/tests/HudFixture.h"

namespace Game
{
namespace
{
using TessalyEngine::GameObject;
using TessalyEngine::Vector3;

// A memberless unit in its special look, active on the hub, in the second stage, with the slot anchor at
// x = 10.
class ActionBar : public testing::Test, public HudFixture
{
protected:
    ActionBar()
    {
        LoadEnglishTextTables();
        GameDataStore::Instance()->SetInt(GameDataStore::StageIndexKey(), 1);
        feed->slotAnchor = New("Anchor")->GetTransform();
        feed->slotAnchor->SetLocalPosition(Vector3(10, -4, 0));
        world.Step();
    }

    // Actions in bar order of their position, every one ready.
    GridUnit* MakeUnit(int32_t shownActions)
    {
        GameObject* object = New("Unit");
        object->AddComponent<ActionResolver>();
        unit = object->AddComponent<GridUnit>();
        unit->memberId = GridUnit::kMemberlessId;
        unit->view = New("View", object)->AddComponent<SpriteView>();
        unit->view->altLook = true;
        unit->view->plainColour = TessalyEngine::Color(0.2f, 0.4f, 0.6f, 1);
        // A view has its body sprite once bound; a memberless unit binds to no member.
        unit->view->Bind(nullptr);
        unit->actions = pravix::NewObject<pravix::List<pravix::Ref<ActionScriptBase>>>();
        for (int32_t i = 0; i < shownActions + 1; i++)
        {
            ActionScriptBase* action = New("Action", object)->AddComponent<ActionScriptBase>();
            action->owner = unit;
            action->barOrder = i;
            // One hidden action at the end of the list.
            action->hiddenFromBar = i == shownActions ? 1 : 0;
            unit->actions->Add(action);
        }
        hub->units->Clear();
        hub->units->Add(unit);
        hub->activeIndex = 0;
        return unit;
    }
    // An empty board, for the unit's commands to mark and clear cells on.
    void MakeBoard()
    {
        GridBoard* board = New("Board")->AddComponent<GridBoard>();
        // The battle scene's parent of the pooled cell markers, which the command buttons' cells take.
        New(EffectSpawner::MarkerParentName());
        board->cells = pravix::NewObject<GridBoard::CellTable>();
        GridBoard::SetInstance(board);
    }
    GameObject* Slot(int32_t index) { return (*feed->actionSlots)[index]; }
    Vector3 Local(int32_t index) { return Slot(index)->GetTransform()->GetLocalPosition(); }

    pravix::Ref<GridUnit> unit;
};

TEST_F(ActionBar, TheSlotsAreLaidOutByCountAroundTheAnchorWithTheHighestOrderRightmost)
{
    struct Case
    {
        int32_t shown;
        std::vector<float> xs;
        float scale;
    };
    const Case cases[] = {
        {1, {}, 1},
        {3, {-2, 22}, 1},
        {8, {-44, -26, -8, 10, 28, 46, 64}, 0.75f},
    };
    for (const Case& c : cases)
    {
        MakeUnit(c.shown);
        feed->SetActionBarShown(false);
        feed->SetActionBarShown(true);
        ASSERT_EQ(c.xs.size(), static_cast<size_t>(feed->actionSlots->Count())) << c.shown;
        for (int32_t i = 0; i < feed->actionSlots->Count(); i++)
        {
            EXPECT_NEAR(c.xs[i], Local(i).x, 1e-4) << c.shown << " slot " << i;
            EXPECT_NEAR(-4, Local(i).y, 1e-4);
            EXPECT_FLOAT_EQ(c.scale, Slot(i)->GetTransform()->GetLocalScale().x);
            EXPECT_EQ(feed->lowerPanel->GetTransform(), Slot(i)->GetTransform()->GetParent());
        }
    }

    // Shown twice builds once; hidden with no bar it only hides the confirm panel.
    pravix::Ref<GameObject> first = Slot(0);
    feed->SetActionBarShown(true);
    EXPECT_EQ(first.Get(), Slot(0));
    feed->SetActionBarShown(false);
    world.Step();
    EXPECT_FALSE(TessalyEngine::Object::IsAlive(first));
    feed->SetConfirmPanel(2);
    feed->SetActionBarShown(false);
    EXPECT_TRUE(feed->confirmPanel->GetActiveSelf()) << "already hidden: nothing happens";
    feed->SetActionBarShown(true);
    EXPECT_FALSE(feed->confirmPanel->GetActiveSelf());
}

// A long bar stays inside the narrowest board's rim, 15 small slots wide, and on the screen: it wraps into even
// rows, no two slots overlap, and every action keeps a slot, read in bar order, that its marker stands on.
TEST_F(ActionBar, ALongBarWrapsIntoRowsInsideTheRimAndEveryActionKeepsItsSlot)
{
    struct Case
    {
        int32_t shown;
        std::vector<int32_t> rowSizes;
    };
    const Case cases[] = {{4, {3}}, {12, {11}}, {16, {15}}, {18, {9, 8}}, {33, {11, 11, 10}}};
    for (const Case& c : cases)
    {
        MakeUnit(c.shown);
        feed->SetActionBarShown(false);
        feed->SetActionBarShown(true);
        ASSERT_EQ(c.shown - 1, feed->actionSlots->Count()) << c.shown;
        // Rows by height, top first; each row left to right.
        std::vector<std::vector<std::pair<float, int32_t>>> rows;
        std::vector<float> heights;
        for (int32_t i = 0; i < feed->actionSlots->Count(); i++)
        {
            const Vector3 at = Local(i);
            const float half = 11 * Slot(i)->GetTransform()->GetLocalScale().x;
            EXPECT_LE(at.x + half, 10 + 135.0f) << c.shown << " slot " << i;
            EXPECT_GE(at.x - half, 10 - 135.0f) << c.shown << " slot " << i;
            // The second row stands below the anchor, at the screen's edge; none lower.
            EXPECT_GE(at.y, -4 - 18.0f) << c.shown << " slot " << i;
            size_t row = 0;
            while (row < heights.size() && std::abs(heights[row] - at.y) > 1e-3f)
                row++;
            if (row == heights.size())
            {
                heights.push_back(at.y);
                rows.emplace_back();
            }
            rows[row].push_back({at.x, (*unit->actions)[i + 1]->barOrder});
        }
        // Slots of the full size stand 24 apart, the small ones 18.
        const float scale = Slot(0)->GetTransform()->GetLocalScale().x;
        std::vector<size_t> order(rows.size());
        for (size_t r = 0; r < order.size(); r++)
            order[r] = r;
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return heights[a] > heights[b]; });
        std::vector<int32_t> sizes;
        std::vector<int32_t> reading;
        for (size_t r : order)
        {
            std::sort(rows[r].begin(), rows[r].end());
            sizes.push_back(static_cast<int32_t>(rows[r].size()));
            for (size_t j = 0; j < rows[r].size(); j++)
            {
                if (j > 0)
                {
                    EXPECT_NEAR(24 * scale, rows[r][j].first - rows[r][j - 1].first, 1e-3) << c.shown << " row " << r;
                }
                reading.push_back(rows[r][j].second);
            }
            EXPECT_NEAR(10, (rows[r].front().first + rows[r].back().first) / 2, 1e-3) << "centred: " << c.shown;
        }
        EXPECT_EQ(c.rowSizes, sizes) << c.shown;
        EXPECT_TRUE(std::is_sorted(reading.begin(), reading.end())) << "bar order reads left to right and down";
        for (size_t r = 1; r < order.size(); r++)
            EXPECT_NEAR(18, heights[order[r - 1]] - heights[order[r]], 1e-3) << c.shown;
    }

    // The last action of the long bar, in its lower row, is chosen by its slot and marked on it.
    MakeUnit(18);
    feed->SetActionBarShown(false);
    feed->SetActionBarShown(true);
    feed->RefreshActionMenu(17, true);
    ASSERT_TRUE(TessalyEngine::Object::IsAlive(feed->selectionMarker));
    EXPECT_EQ(Slot(16)->GetTransform(), feed->selectionMarker->GetTransform()->GetParent());
    EXPECT_NEAR(-4 - 18, Local(16).y, 1e-3);
    EXPECT_FLOAT_EQ(17, Slot(16)->GetComponent<SlotMessages>()->firstArgument);
}

// The bar stays shown from one unit's turn to the next: each unit's turn shows that unit's own slots, so
// that a slot never names a position the next unit's list lacks or holds another action at.
TEST_F(ActionBar, TheNextUnitsTurnShowsItsOwnSlots)
{
    GridUnit* first = MakeUnit(5);
    feed->TintAndShowActionBar();
    ASSERT_EQ(4, feed->actionSlots->Count());
    pravix::Ref<GameObject> firstSlot = Slot(0);

    GridUnit* second = MakeUnit(3);
    hub->units->Insert(0, first);
    hub->activeIndex = 1;
    feed->TintAndShowActionBar();
    ASSERT_EQ(2, feed->actionSlots->Count());
    EXPECT_NE(firstSlot.Get(), Slot(0));
    for (int32_t i = 0; i < feed->actionSlots->Count(); i++)
        EXPECT_LT(static_cast<int32_t>(Slot(i)->GetComponent<SlotMessages>()->firstArgument), second->actions->Count());

    // The same unit's bar shown again is kept.
    pravix::Ref<GameObject> kept = Slot(0);
    feed->TintAndShowActionBar();
    EXPECT_EQ(kept.Get(), Slot(0));
}

// A member's hidden reaction comes before the actions its items grant: the bar leaves the hidden one out
// wherever it stands and still shows every action after it, laid out as a bar of as many slots.
TEST_F(ActionBar, AHiddenActionBeforeShownOnesGetsNoSlotAndTheActionsAfterItStillShow)
{
    MakeUnit(4);
    (*unit->actions)[2]->hiddenFromBar = 1;
    (*unit->actions)[4]->hiddenFromBar = 0;
    feed->TintAndShowActionBar();
    ASSERT_EQ(3, feed->actionSlots->Count());
    std::vector<int32_t> positions;
    for (int32_t i = 0; i < feed->actionSlots->Count(); i++)
        positions.push_back(static_cast<int32_t>(Slot(i)->GetComponent<SlotMessages>()->firstArgument));
    EXPECT_EQ((std::vector<int32_t>{1, 3, 4}), positions);
    // Four shown actions: three slots, 24 apart about the anchor, the highest order rightmost.
    EXPECT_NEAR(10 - 24, Local(0).x, 1e-4);
    EXPECT_NEAR(10, Local(1).x, 1e-4);
    EXPECT_NEAR(10 + 24, Local(2).x, 1e-4);
}

// The marker stands on the slot of the chosen action, not on the one after it, and an action without a slot gets none.
TEST_F(ActionBar, TheMarkerOfAnActionAfterAHiddenOneStandsOnItsOwnSlot)
{
    MakeUnit(4);
    (*unit->actions)[2]->hiddenFromBar = 1;
    (*unit->actions)[4]->hiddenFromBar = 0;
    feed->TintAndShowActionBar();
    for (const auto& [position, slot] : {std::pair{3, 1}, std::pair{4, 2}, std::pair{1, 0}})
    {
        feed->RefreshActionMenu(position, true);
        ASSERT_TRUE(TessalyEngine::Object::IsAlive(feed->selectionMarker)) << position;
        EXPECT_EQ(Slot(slot)->GetTransform(), feed->selectionMarker->GetTransform()->GetParent()) << position;
    }
    feed->RefreshActionMenu(2, true);
    world.Step();
    EXPECT_FALSE(TessalyEngine::Object::IsAlive(feed->selectionMarker)) << "the hidden action has no slot";
}

TEST_F(ActionBar, ShowingWithoutAnActiveUnitShowsNothing)
{
    hub->units->Clear();
    EXPECT_NO_THROW(feed->SetActionBarShown(true));
    EXPECT_EQ(0, feed->actionSlots->Count());
    EXPECT_NO_THROW(feed->TintAndShowActionBar());
}

TEST_F(ActionBar, AnActionStillWaitingShowsItsTurnsGreyAndCannotBeUsed)
{
    MakeUnit(3);
    (*unit->actions)[1]->cooldown = 2;
    (*unit->actions)[2]->cooldownTurns = 3;
    feed->TintAndShowActionBar();
    EXPECT_FLOAT_EQ(0.4f, feed->unitTint->GetColor().g) << "a memberless unit tints in its view's colour";
    // Slot 0 holds position 1: the lower order sorts it to the left, but the list keeps build order.
    GameObject* waiting = Slot(0);
    auto* icon =
        waiting->GetTransform()->Find(MessageFeed::SlotIconPath())->GetGameObject()->GetComponent<KiteSprite>();
    auto* wait = waiting->GetTransform()->Find(MessageFeed::SlotWaitPath())->GetGameObject()->GetComponent<UILabel>();
    EXPECT_EQ("2", wait->GetText()->ToUTF8());
    EXPECT_FLOAT_EQ(0.5f, icon->GetColor().r);
    EXPECT_FALSE(waiting->GetComponent<SlotMessages>()->GetEnabled());
    EXPECT_FALSE(waiting->GetComponent<KiteButton>()->IsEnabled());
    EXPECT_FALSE(MessageFeed::IsSlotUsable(1));
    EXPECT_NE(std::string::npos,
              waiting->GetComponent<HoverTooltip>()->description->ToUTF8().find("Ready in: 2 turns"));

    GameObject* ready = Slot(1);
    EXPECT_EQ("", ready->GetTransform()
                      ->Find(MessageFeed::SlotWaitPath())
                      ->GetGameObject()
                      ->GetComponent<UILabel>()
                      ->GetText()
                      ->ToUTF8());
    EXPECT_TRUE(ready->GetComponent<SlotMessages>()->GetEnabled());
    EXPECT_NE(std::string::npos, ready->GetComponent<HoverTooltip>()->description->ToUTF8().find("Recharge: 3 turns"));
    auto* messages = ready->GetComponent<SlotMessages>();
    EXPECT_EQ(GameStateHub::ObjectName()->ToUTF8(), messages->firstTarget->ToUTF8());
    EXPECT_FLOAT_EQ(2, messages->firstArgument);
    EXPECT_FLOAT_EQ(2, messages->secondArgument);
    EXPECT_FALSE(MessageFeed::IsSlotUsable(-1));
    EXPECT_FALSE(MessageFeed::IsSlotUsable(4));
}

TEST_F(ActionBar, ThePowerLineRoundsHalvesToEven)
{
    MakeUnit(2);
    unit->attackValue = 1;
    unit->attackValueB = 2;
    ActionScriptBase* action = (*unit->actions)[1];
    GameItem* item = New("Item")->AddComponent<GameItem>();
    item->kind = 1;
    item->baseStats->actionPower = 0.5f;
    action->sourceItem = item;
    action->alternateValue = 1;
    action->hasNote = true;
    feed->SetActionBarShown(true);
    // 1 × 1.5 = 1.5: 1.5 + 1 = 2.5 rounds to 2, 1.5 + 2 = 3.5 to 4.
    const std::string hint = Slot(0)->GetComponent<HoverTooltip>()->description->ToUTF8();
    EXPECT_NE(std::string::npos, hint.find("\nPower: 2-4\nReaches far\n")) << hint;
}

TEST_F(ActionBar, MarkingASlotButTheFirstStopsEverySlotsMessagesUntilCleared)
{
    MakeUnit(4);
    feed->SetActionBarShown(true);
    auto entries = [&]
    {
        std::vector<bool> on;
        for (int32_t i = 0; i < feed->actionSlots->Count(); i++)
            on.push_back(Slot(i)->GetComponent<SlotMessages>()->entriesEnabled);
        return on;
    };
    feed->MarkSlotSelected(1);
    EXPECT_EQ(Slot(0)->GetTransform(), feed->selectionMarker->GetTransform()->GetParent());
    EXPECT_EQ((std::vector<bool>{true, true, true}), entries());
    pravix::Ref<GameObject> first = feed->selectionMarker;
    feed->MarkSlotSelected(2);
    world.Step();
    EXPECT_FALSE(TessalyEngine::Object::IsAlive(first)) << "one marker at a time";
    EXPECT_EQ(Slot(1)->GetTransform(), feed->selectionMarker->GetTransform()->GetParent());
    EXPECT_EQ((std::vector<bool>{false, false, false}), entries());
    feed->ClearSlotSelection();
    EXPECT_EQ((std::vector<bool>{true, true, true}), entries());
}

TEST_F(ActionBar, AClickOnASlotChoosesItsActionThroughTheHub)
{
    MakeBoard();
    MakeUnit(3);
    feed->SetActionBarShown(true);
    Slot(1)->SendMessage(pravix::Str("OnClick"));
    EXPECT_EQ(2, unit->selectedAction);
    EXPECT_TRUE(feed->confirmPanel->GetActiveSelf());
    EXPECT_FLOAT_EQ(2, feed->confirmPanel->GetComponentInChildren<SlotChoice>()->slotIndex);
}

TEST_F(ActionBar, TheConfirmControlChoosesThePanelsSlotOnlyWhileTheFeedHasTheFocusAndThePanelShows)
{
    auto* device = pravix::NewObject<HelmDevice>(pravix::Str("Pad"));
    device->AddControl(16, pravix::Str("face"));
    HelmInputManager::SetCurrentDevice(device);
    MakeBoard();
    uint64_t tick = 10;
    auto press = [&]
    {
        for (bool down : {true, false})
        {
            device->FaceButton2()->FeedState(down, ++tick, 0);
            device->FaceButton2()->Commit();
            world.Step();
        }
    };
    struct Case
    {
        const char* what;
        bool focus;
        bool panel;
        int32_t selected;
    } cases[] = {{"focus and panel", true, true, 2}, {"no focus", false, true, 0}, {"no panel", true, false, 0}};
    for (const Case& c : cases)
    {
        MakeUnit(3);
        feed->SetConfirmPanel(c.panel ? 2 : 0);
        GameObject* other = New("Dialog");
        if (!c.focus)
            PointerPicker::PushFocus(other);
        press();
        EXPECT_EQ(c.selected, unit->selectedAction) << c.what;
        PointerPicker::RemoveFocus(other);
    }
    HelmInputManager::SetCurrentDevice(nullptr);
}

TEST_F(ActionBar, TheCommandButtonsActOnTheActiveUnit)
{
    MakeBoard();
    MakeUnit(3);
    unit->commandable = true;
    unit->selectedAction = 2;
    feed->SetConfirmPanel(2);
    feed->OnCancelButton();
    world.Step();
    EXPECT_FALSE(feed->confirmPanel->GetActiveSelf());
    EXPECT_EQ(0, unit->selectedAction) << "cancel goes back to the first action";

    unit->selectedAction = 2;
    feed->OnStayButton();
    world.Step();
    EXPECT_EQ(0, unit->selectedAction) << "staying on the unit's own cell closes the command";
    EXPECT_TRUE(unit->commandable) << "and hands control back";

    feed->OnEndTurnButton();
    world.Step();
    EXPECT_TRUE(unit->acted && unit->moved && unit->done);
    EXPECT_FALSE(unit->commandable);

    hub->units->Clear();
    for (void (MessageFeed::*button)() :
         {&MessageFeed::OnEndTurnButton, &MessageFeed::OnStayButton, &MessageFeed::OnCancelButton})
        EXPECT_THROW((feed.Get()->*button)(), pravix::NullReferenceException*);
}
} // namespace
} // namespace Game
