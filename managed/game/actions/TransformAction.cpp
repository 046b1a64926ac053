#include "managed/game/actions/TransformAction.h"

#include <optional>
#include <string>

#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Random.h"
#include "managed/engine/Vector2.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/BossRelocation.h"
#include "managed/game/actions/BossState.h"
#include "managed/game/actions/BossStepNames.h"
#include "managed/game/actions/BossSummonActionSteps.h"
#include "managed/game/actions/MinionMarker.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/BoardLayout.h"
#include "managed/game/state/GameContentLists.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/state/UnitAI.h"

GAME_CLASS(TransformAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using TessalyEngine::Vector2;
} // namespace

bool TransformAction::IsNotTracked(GridUnit* unit)
{
    pravix::Ref<UnitList> tracked = GameContentLists::Instance()->markedUnits;
    return tracked == nullptr || !tracked->Contains(unit);
}

void TransformAction::DismissMinions()
{
    GameStateHub* hub = GameStateHub::Instance();
    pravix::Ref<UnitList> active = hub->ListActiveSideOneUnits();
    for (int32_t i = 0; i < active->Count(); i++)
    {
        pravix::Ref<GridUnit> unit = (*active)[i];
        if (!IsNotTracked(unit))
            continue;
        Steps::Note([&] { return "dismiss " + Steps::NameOf(unit); });
        unit->view->FadeOut(0.2f);
        const int32_t n = TessalyEngine::Random::Range(0, 2);
        Steps::EffectAt(pravix::String::Concat(DismissPrefix(), pravix::Int32::ToString(n)), unit->GetInfo(),
                        EffectAnchor::kCentre, KitePivot::kBottom);
        unit->SetCellOccupant(nullptr);
        unit->SetCellKind(GridCell::kFree);
        if (GridCell* cell = unit->GetCell())
            cell->SetHighlighted(false);
        // Only a unit before the current turn moves the turn back: lowering it for every removal would let it
        // drift onto another unit, or below the list.
        const int32_t index = hub->units->IndexOf(unit);
        if (index >= 0)
        {
            hub->units->RemoveAt(index);
            if (index < hub->activeIndex)
                hub->activeIndex--;
        }
        TessalyEngine::Object::Destroy(unit->GetGameObject());
    }
}

pravix::Routine TransformAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Ref<GridUnit> unit = owner;
    pravix::Ref<BossState> boss = unit->GetComponent<BossState>();
    if (boss->anchorIndex == 0)
    {
        if (const std::optional<Vector2> cell = BossSummonActionSteps::AnchorCell(unit, 1))
        {
            co_yield StartCoroutine(MakeBossRelocationRoutine(this, *cell, true).Get());
            co_yield Steps::WaitSeconds(0.4f);
        }
        else
            SupportSteps::NoCellFor(this);
    }
    DismissMinions();
    co_yield Steps::SpokenReaction(this, kReactionId);
    Steps::Note([] { return std::string("voice transform"); });
    GameAudio::Instance()->Play(TransformVoice(), false, true, false, 0.6f, 1.0f, 0);
    unit->ClearTargetCells();
    unit->ClearMoveCells();
    Steps::SetCameraMode(0);

    // The second form takes the boss's cell; the boss is no longer its occupant.
    pravix::Ref<GridUnit> form = PlaceListedUnit(kSecondForm, unit->cellX, unit->cellY);
    pravix::Ref<UnitList> tracked = GameContentLists::Instance()->markedUnits;
    if (tracked == nullptr)
        GameContentLists::Instance()->markedUnits = tracked = pravix::NewObject<UnitList>();
    tracked->Insert(0, form);
    pravix::Ref<SpriteView> view = form->view;
    view->FadeIn(0);
    StartCoroutine(view->MakeEffectRoutine(TransformPose(), false, 10, true).Get());
    co_yield Steps::WaitSeconds(0.01f);
    unit->view->SetWidgetsEnabled(false);
    co_yield StartCoroutine(view->MakeAnimationRoutine().Get());

    // The form takes the boss's place in the turn order; the boss leaves the list as well as the board.
    GameStateHub* hub = GameStateHub::Instance();
    const int32_t own = hub->units->IndexOf(unit);
    if (own >= 0)
    {
        hub->units->RemoveAt(own);
        if (own < hub->activeIndex)
            hub->activeIndex--;
    }
    hub->units->Insert(
        TessalyEngine::Mathf::MinOf(TessalyEngine::Mathf::MaxOf(hub->activeIndex, 0), hub->units->Count()), form);
    hub->insertedUnits++;
    pravix::Ref<UnitList> everyone = hub->units;
    for (int32_t i = 0; i < everyone->Count(); i++)
    {
        FormChangeEffect* effect =
            AttachTimedEffect<FormChangeEffect>("FormChangeEffect", false, (*everyone)[i]->GetInfo(), 0, -1);
        effect->factor = kFormChangeFactor;
    }
    form->acted = true;
    form->moved = true;
    form->done = true;
    unit->StopAllCoroutines();
    TessalyEngine::Object::Destroy(unit->GetGameObject());
}
} // namespace Game
