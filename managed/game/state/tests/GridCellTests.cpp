#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/Exceptions.h"
#include "managed/engine/Collider.h"
#include "managed/engine/Transform.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/tests/BattleFixture.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"

namespace Game
{
namespace
{
using TessalyEngine::Color;

class GridCellTest : public ::testing::Test, public BattleFixture
{
protected:
    GridCellTest()
    {
        board->cellColor = Color(0.1f, 0.2f, 0.3f, 1);
        board->occupiedColor = Color(0.9f, 0.1f, 0.1f, 1);
        board->markColorD = Color(0.5f, 0.5f, 0, 1);
        board->highlightColor = Color(0, 1, 0, 1);
    }

    // A cell with a marker of the given size and a collider, started.
    GridCell* MarkedCell(int32_t x, int32_t kind, int32_t size = 40)
    {
        GridCell* cell = NewCell(x, 0);
        cell->kind = kind;
        KiteSprite* sprite = cell->GetComponent<KiteSprite>();
        sprite->SetWidth(size);
        sprite->SetHeight(size);
        cell->GetGameObject()->AddComponent<TessalyEngine::BoxCollider>();
        return cell;
    }

    static bool ColliderOn(GridCell* cell) { return cell->GetComponent<TessalyEngine::Collider>()->GetEnabled(); }
};

TEST_F(GridCellTest, StartShrinksTheMarkerAndHidesBlockedCells)
{
    GridCell* open = MarkedCell(0, GridCell::kFree, 50);
    GridCell* blocked = MarkedCell(1, GridCell::kBlocked, 50);
    GridCell* special = MarkedCell(2, GridCell::kFree, 50);
    special->special = true;
    world.Step();
    EXPECT_EQ(open->marker->GetWidth(), 12);
    EXPECT_EQ(open->marker->GetHeight(), 12);
    EXPECT_EQ(special->marker->GetWidth(), 50);
    EXPECT_EQ(GridCell::cellWidth, 50);
    EXPECT_FALSE(open->marker->GetEnabled());
    EXPECT_FALSE(ColliderOn(open));
    EXPECT_TRUE(open->GetGameObject()->GetActiveSelf());
    EXPECT_FALSE(blocked->GetGameObject()->GetActiveSelf());
}

TEST_F(GridCellTest, EveryCellFreeKeepsBlockedCellsWithoutTheirMarker)
{
    board->allCellsFree = true;
    GridCell* blocked = MarkedCell(0, GridCell::kBlocked);
    world.Step();
    EXPECT_TRUE(blocked->GetGameObject()->GetActiveSelf());
    EXPECT_FALSE(blocked->marker->GetEnabled());
}

TEST_F(GridCellTest, KindsSwitchColliderAndMarker)
{
    struct Case
    {
        int32_t kind;
        bool collider, marker;
        Color colour;
    };
    const Color untouched(1, 1, 1, 1);
    const Case cases[] = {
        {GridCell::kOccupied, true, true, board->occupiedColor},
        {GridCell::kFallen, true, true, board->cellColor},
        {GridCell::kBlocked, true, false, untouched},
        {GridCell::kFree, false, false, untouched},
    };
    for (const Case& c : cases)
    {
        GridCell* cell = MarkedCell(c.kind + 10, GridCell::kFree);
        world.Step();
        cell->SetKind(c.kind);
        EXPECT_EQ(cell->kind, c.kind);
        EXPECT_EQ(ColliderOn(cell), c.collider) << c.kind;
        EXPECT_EQ(cell->marker->GetEnabled(), c.marker) << c.kind;
        EXPECT_TRUE(Color::Equal(cell->marker->GetColor(), c.colour)) << c.kind;
    }
}

TEST_F(GridCellTest, KindOutsideTheRangeIsStoredThenRefused)
{
    GridCell* cell = MarkedCell(0, GridCell::kFree);
    world.Step();
    EXPECT_THROW(cell->SetKind(4), pravix::ArgumentOutOfRangeException*);
    EXPECT_EQ(cell->kind, 4);
    EXPECT_THROW(cell->SetKind(-1), pravix::ArgumentOutOfRangeException*);
}

TEST_F(GridCellTest, FreeingTheHoverCellClearsIt)
{
    GridCell* hovered = MarkedCell(0, GridCell::kOccupied);
    GridCell* other = MarkedCell(1, GridCell::kOccupied);
    world.Step();
    board->selectedCell = hovered;
    other->SetKind(GridCell::kFree);
    EXPECT_EQ(board->selectedCell.Get(), hovered);
    hovered->SetKind(GridCell::kFallen);
    EXPECT_EQ(board->selectedCell.Get(), hovered);
    hovered->SetKind(GridCell::kFree);
    EXPECT_EQ(board->selectedCell.Get(), nullptr);
}

TEST_F(GridCellTest, MarksKeepAnOccupiedCellClickable)
{
    GridCell* occupied = MarkedCell(0, GridCell::kFree);
    GridCell* open = MarkedCell(1, GridCell::kFree);
    world.Step();
    occupied->SetKind(GridCell::kOccupied);
    occupied->SetHighlighted(true);
    occupied->SetHighlighted(false);
    EXPECT_FALSE(occupied->targetMarked);
    EXPECT_TRUE(ColliderOn(occupied));
    open->SetDashMarked(true);
    EXPECT_TRUE(ColliderOn(open));
    open->SetDashMarked(false);
    EXPECT_FALSE(ColliderOn(open));
    open->SetSupportMarked(true);
    EXPECT_TRUE(open->supportMarked && open->walkMarked);
    open->SetSupportMarked(false);
    EXPECT_FALSE(open->walkMarked);
    open->SetSpecial(true);
    EXPECT_TRUE(Color::Equal(open->marker->GetColor(), board->markColorD));
    open->SetSpecial(false);
    EXPECT_TRUE(Color::Equal(open->marker->GetColor(), board->cellColor));
}

// Clearing a mark used to switch a blocked or fallen cell's collider off, so line of sight passed through it
// after every target display.
TEST_F(GridCellTest, ClearedMarksLeaveOnlyFreeCellsOpen)
{
    struct Case
    {
        int32_t kind;
        bool colliderAfter;
    };
    const Case cases[] = {
        {GridCell::kBlocked, true}, {GridCell::kFree, false}, {GridCell::kOccupied, true}, {GridCell::kFallen, true}};
    std::vector<GridCell*> cells;
    for (int32_t i = 0; i < 4; ++i)
        cells.push_back(MarkedCell(i, GridCell::kFree));
    world.Step();
    for (int32_t i = 0; i < 4; ++i)
    {
        GridCell* cell = cells[static_cast<size_t>(i)];
        cell->SetKind(cases[i].kind);
        for (void (GridCell::*setter)(bool) :
             {&GridCell::SetHighlighted, &GridCell::SetWalkMarked, &GridCell::SetDashMarked,
              &GridCell::SetSupportMarked, &GridCell::SetSpecial})
        {
            (cell->*setter)(true);
            EXPECT_TRUE(ColliderOn(cell)) << "kind " << cases[i].kind;
            (cell->*setter)(false);
            EXPECT_EQ(ColliderOn(cell), cases[i].colliderAfter) << "kind " << cases[i].kind;
        }
    }
}

TEST_F(GridCellTest, UnitsStandJustBelowTheirCell)
{
    GridCell* cell = NewCell(0, 0);
    cell->GetTransform()->SetPosition(TessalyEngine::Vector3(0.5f, 1.0f, 0));
    EXPECT_FLOAT_EQ(cell->GetStandPoint().y, 0.99f);
    EXPECT_FLOAT_EQ(cell->GetStandPoint().x, 0.5f);
}

pravix::Routine Finish(GridCell* host, pravix::Routine routine, bool* done)
{
    co_yield host->StartCoroutine(routine.Get());
    *done = true;
}

TEST_F(GridCellTest, ClearingTweenShrinksTheMarkerThenTakesTheColour)
{
    GridCell* cell = MarkedCell(0, GridCell::kFree, 40);
    world.Step();
    KiteWidget* widget = cell->marker;
    widget->SetWidth(40);
    widget->SetHeight(40);
    bool done = false;
    cell->StartCoroutine(
        Finish(cell, GridCell::MakeMarkerTween(widget, false, true, Color(), board->cellColor, 1.0f, 0.5f, 0.2f), &done)
            .Get());
    EXPECT_TRUE(Color::Equal(widget->GetColor(), board->cellColor));
    // The routine lets go at 0.8 of the time; the tween runs on to its end.
    world.Step(7);
    EXPECT_FALSE(done);
    world.Step(2);
    EXPECT_TRUE(done);
    world.Step(5);
    EXPECT_EQ(widget->GetWidth(), 20);
    EXPECT_EQ(widget->GetHeight(), 20);
}

TEST_F(GridCellTest, PulseTweenGrowsTowardHalfTheCell)
{
    GridCell* cell = MarkedCell(0, GridCell::kFree, 60);
    world.Step();
    KiteWidget* widget = cell->marker;
    cell->StartCoroutine(GridCell::MakeMarkerTween(widget, true, false, Color(), Color(), 1.0f, 1.0f, 1.0f).Get());
    EXPECT_TRUE(Color::Equal(widget->GetColor(), board->highlightColor));
    world.Step(10);
    EXPECT_EQ(widget->GetWidth(), 30);
}
TEST_F(GridCellTest, PathMarkersFadeInUnderTheMarkerTransform)
{
    pravix::NewObject<TessalyEngine::GameObject>(EffectSpawner::MarkerParentName());
    hub->markerTransform = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Markers"))->GetTransform();
    for (bool fadeOut : {false, true})
    {
        GridCell* cell = MarkedCell(fadeOut ? 1 : 0, GridCell::kFree);
        world.Step();
        cell->StartCoroutine(GridCell::MakePathMarkerRoutine(cell, fadeOut, 0.1f, 0.2f, 0.3f, 1, 1).Get());
        TessalyEngine::GameObject* marker = cell->pathMarker;
        ASSERT_NE(marker, nullptr);
        EXPECT_TRUE(marker->GetActiveSelf());
        EXPECT_EQ(marker->GetName()->ToUTF8(), "Path Marker");
        EXPECT_EQ(marker->GetTransform()->GetParent(), hub->markerTransform.Get());
        KiteSprite* sprite = marker->GetComponent<KiteSprite>();
        EXPECT_FLOAT_EQ(sprite->GetColor().a, 0);
        world.Step(8);
        EXPECT_NEAR(sprite->GetColor().a, fadeOut ? 0.55f : 1.0f, 0.35f);
        world.Step(30);
        EXPECT_EQ(TessalyEngine::Object::IsAlive(marker), !fadeOut) << fadeOut;
    }
}

TEST_F(GridCellTest, TapEffectsTakeTheMarkersColour)
{
    pravix::NewObject<TessalyEngine::GameObject>(EffectSpawner::MarkerParentName());
    GridCell* cell = MarkedCell(0, GridCell::kFree);
    world.Step();
    cell->SetKind(GridCell::kOccupied);
    cell->marker->SetDepth(5);
    cell->SpawnTapEffect();
    int32_t taps = 0;
    auto* sprites = TessalyEngine::Object::FindObjectsOfType(TessalyEngine::Object::RuntimeTypeOf<KiteSprite>());
    for (int32_t i = 0; i < sprites->Length(); i++)
    {
        auto* sprite = static_cast<KiteSprite*>((*sprites)[i].Get());
        if (sprite != cell->marker.Get() && sprite->GetDepth() == 6 &&
            Color::Equal(sprite->GetColor(), board->occupiedColor))
            taps++;
    }
    EXPECT_EQ(taps, 1);
}
// Every sprite but the cells' markers.
std::vector<KiteSprite*> EffectSprites()
{
    std::vector<KiteSprite*> found;
    auto* sprites = TessalyEngine::Object::FindObjectsOfType(TessalyEngine::Object::RuntimeTypeOf<KiteSprite>());
    for (int32_t i = 0; i < sprites->Length(); i++)
    {
        auto* sprite = static_cast<KiteSprite*>((*sprites)[i].Get());
        if (sprite->GetComponent<GridCell>() == nullptr)
            found.push_back(sprite);
    }
    return found;
}

TEST_F(GridCellTest, CellFlashesRiseAboveTheOccupantAndGo)
{
    pravix::NewObject<TessalyEngine::GameObject>(EffectSpawner::MarkerParentName());
    GridCell* empty = MarkedCell(0, GridCell::kFree);
    GridCell* held = MarkedCell(1, GridCell::kFree);
    Place(MakeUnit("Holder", 1), held);
    world.Step();
    const size_t before = EffectSprites().size();
    empty->StartCoroutine(GridCell::MakeCellFlashRoutine(empty, 0.1f).Get());
    held->StartCoroutine(GridCell::MakeCellFlashRoutine(held, 0.1f).Get());
    world.Step(4);
    EXPECT_EQ(EffectSprites().size(), before) << "waits for its delay";
    world.Step(2);
    std::vector<KiteSprite*> flashes = EffectSprites();
    ASSERT_EQ(flashes.size(), before + 1) << "only the held cell flashes";
    KiteSprite* flash = flashes.back();
    EXPECT_EQ(flash->GetDepth(), 2);
    float brightest = 0;
    for (int32_t i = 0; i < 15; i++)
    {
        world.Step();
        brightest = std::max(brightest, flash->GetColor().a);
    }
    EXPECT_NEAR(brightest, 1, 0.05f);
    world.Step(30);
    EXPECT_EQ(EffectSprites().size(), before);
}

TEST_F(GridCellTest, FlashMarkersSwingTheirAlphaAndGo)
{
    pravix::NewObject<TessalyEngine::GameObject>(EffectSpawner::MarkerParentName());
    auto* target = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Target"));
    world.Step();
    const size_t before = EffectSprites().size();
    GridCell::SpawnFlashMarker(target, 1, 0, 0, 1, 2);
    ASSERT_EQ(EffectSprites().size(), before + 1);
    KiteSprite* marker = EffectSprites().back();
    EXPECT_FLOAT_EQ(marker->GetTransform()->GetLocalScale().x, 2);
    world.Step(5);
    EXPECT_GT(marker->GetColor().a, 0.0f);
    EXPECT_LE(marker->GetColor().a, 0.3f);
    world.Step(10);
    EXPECT_EQ(EffectSprites().size(), before);
}
} // namespace
} // namespace Game
