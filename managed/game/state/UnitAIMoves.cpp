#include <optional>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/CameraController.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/state/UnitAI.h"

namespace Game
{
using TessalyEngine::Vector2;

std::optional<Vector2> UnitAI::PickMoveCell(Vector2 toward, bool farthest)
{
    std::optional<Vector2> chosen;
    float best = farthest ? 0.0f : 2147483648.0f;
    for (int32_t i = 0; i < unit->moveCells->Count(); i++)
    {
        const Vector2 cell = (*unit->moveCells)[i];
        const float distance = GridBoard::DiagonalDistance(cell, toward);
        // Strictly better only: the first of equals wins.
        if (farthest ? distance > best : distance < best)
        {
            chosen = cell;
            best = distance;
        }
    }
    return chosen;
}

void UnitAI::ShareTarget()
{
    const int32_t radius = ContentDatabase::currentEntry->shareRadiusBase + 2;
    pravix::List<pravix::Ref<GridUnit>>* allies = GameStateHub::Instance()->FindSameSideAround(unit, radius);
    for (int32_t i = 0; i < allies->Count(); i++)
    {
        UnitAI* ally = (*allies)[i]->GetGameObject()->GetComponent<UnitAI>();
        if (ally == nullptr || !ally->targetCell || !targetCell)
            continue;
        if (GridBoard::Instance()->cells->Get(*targetCell)->GetOccupantInfo() == nullptr)
            continue;
        ally->targetCell = targetCell;
    }
}

pravix::Routine UnitAI::MakeMoveRoutine(float x, float y, bool away)
{
    const std::optional<Vector2> chosen = PickMoveCell(Vector2(x, y), away);
    if (!chosen)
    {
        unit->done = true;
        co_return;
    }
    co_yield StartCoroutine(unit->MakeCellCommandRoutine(*chosen).Get());
}

pravix::Routine UnitAI::MakeMoveTowardRoutine(float x, float y)
{
    return MakeMoveRoutine(x, y, false);
}

pravix::Routine UnitAI::MakeMoveAwayRoutine(float x, float y)
{
    return MakeMoveRoutine(x, y, true);
}

pravix::Routine UnitAI::MakeKeepInRangeRoutine()
{
    if (!targetCell)
        pravix::Throw(pravix::NewObject<pravix::InvalidOperationException>());
    const Vector2 from = *targetCell;
    const float range = (*unit->actions)[unit->selectedAction]->range;
    std::optional<Vector2> chosen;
    float best = 0;
    for (int32_t i = 0; i < unit->moveCells->Count(); i++)
    {
        const Vector2 cell = (*unit->moveCells)[i];
        const float distance = GridBoard::DiagonalDistance(cell, from);
        if (distance > best && distance <= range)
        {
            chosen = cell;
            best = distance;
        }
    }
    if (chosen)
        co_yield StartCoroutine(unit->MakeCellCommandRoutine(*chosen).Get());
    mode = unit->done ? kKeptAndDone : kKeptAndActing;
    StopCoroutine(pravix::Literal<"TurnRoutine">());
    co_yield StartCoroutine(pravix::Literal<"TurnRoutine">());
}

pravix::Routine UnitAI::MakeSummonRoutine(int32_t contentIndex, float x, float y)
{
    if (CameraController* camera = CameraController::Instance())
        co_yield StartCoroutine(camera->MakePanToCellRoutine(0, x, y).Get());
    pravix::Ref<GridUnit> summoned = ActionScriptBase::PlaceListedUnit(contentIndex, x, y);
    SpriteView* view = summoned->view;
    GameStateHub* hub = GameStateHub::Instance();
    StartCoroutine(view->MakeEffectRoutine(SummonAnimation(), false, 10, true).Get());
    view->FadeIn(kSummonFadeSeconds);
    TessalyEngine::Transform* body = summoned->body;
    const TessalyEngine::Vector3 at = body->GetPosition();
    EffectSpawner::Instance()->SpawnSpriteEffect(SummonEffectName(), view->GetTopDepth() + 1, body->GetParent(), false,
                                                 10, KitePivot::kCenter, nullptr, at.x, at.y + kSummonEffectRise, at.z,
                                                 4, true);
    GameAudio::Instance()->Play(SummonSound(), false, false, false, kSummonSoundVolume, 1.0f, 0);
    if (UnitAI* own = GetGameObject()->GetComponent<UnitAI>())
    {
        own->UpdateThreat();
        if (ActionResolver* target = own->GetTopTargetInfo())
        {
            GridUnit* targetUnit = target->GetComponent<GridUnit>();
            GridUnit::FaceTowardCell(summoned, targetUnit->cellX, targetUnit->cellY);
        }
    }
    // Behind the party, spent for this round: the summoned unit acts from the next one.
    hub->units->Insert(hub->partySize, summoned);
    summoned->acted = true;
    summoned->moved = true;
    summoned->done = true;
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(kSummonPause);
}
} // namespace Game
