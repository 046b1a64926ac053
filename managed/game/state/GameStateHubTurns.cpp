#include "Platform/Pravix/Heap.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/MessageFeed.h"

namespace Game
{
pravix::Routine GameStateHub::MakeSwitchUnitRoutine(GridUnit* unit)
{
    pravix::Ref<GridUnit> next = unit;
    pravix::Ref<GridUnit> active = GetActiveUnit();
    if (active.Get() == next.Get() || switchingUnit || active == nullptr || !active->commandable)
        co_return;
    switchingUnit = true;
    SwitchGuard guard{this};
    co_yield StartCoroutine(active->MakeReleaseRoutine().Get());
    activeIndex = units->IndexOf(next);
    if (MessageFeed* feed = MessageFeed::Instance())
        feed->TintAndShowActionBar();
    // The next unit's turn is under way before the released one's ends: the phase's wait on the turn it
    // began goes on through the switched-to unit's turn, then the released unit, not done, gets its turn
    // again.
    pravix::Ref<TessalyEngine::Coroutine> started = StartCoroutine(next->MakeTurnStartRoutine().Get());
    active->turnStarted = false;
    co_yield started.Get();
}
} // namespace Game

namespace Game
{
void GameStateHub::OnActionChosen(float choice)
{
    int32_t chosen = static_cast<int32_t>(choice);
    GridUnit* active = GetActiveUnit();
    MessageFeed* feed = MessageFeed::Instance();
    if (chosen == active->selectedAction)
    {
        GameAudio::Instance()->Play(ActionConfirmSound(), false, false, false, kMenuSoundVolume, 1.0f, 0);
        feed->SetConfirmPanel(0);
        active->ClearTargetCells();
        active->ShowMoveCells();
        chosen = 0;
    }
    else
        feed->SetConfirmPanel(chosen);
    StartCoroutine(active->MakeValueRoutine(chosen).Get());
}

void GameStateHub::OnActionPicked(bool keep, int32_t choice)
{
    GridUnit* active = GetActiveUnit();
    MessageFeed* feed = MessageFeed::Instance();
    if (keep || choice == active->selectedAction)
    {
        if (choice == active->selectedAction)
            return;
        feed->SetConfirmPanel(0);
        active->ClearMoveCells();
        active->SelectAction(choice);
        return;
    }
    feed->SetConfirmPanel(0);
    active->ClearTargetCells();
    active->ShowMoveCells();
    StartCoroutine(active->MakeValueRoutine(0).Get());
}
} // namespace Game
