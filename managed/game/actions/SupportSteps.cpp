#include "managed/game/actions/SupportSteps.h"

#include <optional>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Debug.h"
#include "managed/engine/Random.h"
#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/Truncation.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/CameraController.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameContentLists.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/state/UnitAI.h"
#include "managed/game/state/UnitEffectBase.h"

namespace Game
{
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

int32_t SupportSteps::HealAmount(ActionResolver* target, float share)
{
    return TruncateToInt(-(static_cast<float>(pravix::Ref<ActionResolver>(target)->maxHealth) * share));
}

int32_t SupportSteps::PreciseHealAmount(ActionResolver* target, double share)
{
    return TruncateToInt(-(static_cast<double>(pravix::Ref<ActionResolver>(target)->maxHealth) * share));
}

float SupportSteps::ShareFor(ActionResolver* target, float summonedShare, float otherShare)
{
    GridUnit* unit = pravix::Ref<ActionResolver>(target)->GetComponent<GridUnit>();
    return GameContentLists::Instance()->markedUnits->Contains(unit) ? summonedShare : otherShare;
}

TessalyEngine::Coroutine* SupportSteps::Resolve(ActionScriptBase* action, ActionResolver* target, int32_t amount)
{
    return ActionSteps::Strike(action, target, amount, pravix::Ref<GridUnit>(action->owner).Get());
}

TessalyEngine::GameObject* SupportSteps::Sparkle(ActionResolver* target, pravix::String* name, float dy)
{
    pravix::Ref<ActionResolver> info = target;
    TessalyEngine::Transform* at = info->GetTransform();
    const Vector3 position = at->GetPosition();
    return EffectSpawner::Instance()->SpawnFrameSequence(
        name, kSparkleFrames, ActionResolver::GetUnitDepth(info->GetComponent<GridUnit>()) + 1, at->GetParent(), false,
        ActionSteps::kFramesPerSecond, KitePivot::kCenter, position.x, position.y + dy, 0, 1.0f);
}

TessalyEngine::Coroutine* SupportSteps::EndEffect(ActionScriptBase* action, UnitEffectBase* effect)
{
    return action->StartCoroutine(pravix::Ref<UnitEffectBase>(effect)->EndRoutine().Get());
}

void SupportSteps::MoveOwner(ActionScriptBase* action, Vector2 cell)
{
    pravix::Ref<GridUnit>(action->owner)->TakeCell(cell);
}

bool SupportSteps::RetakeCell(GridUnit* unitArgument)
{
    pravix::Ref<GridUnit> unit = unitArgument;
    GridBoard* board = GridBoard::Instance();
    const Vector2 own(unit->cellX, unit->cellY);
    pravix::Ref<GridCell> cell = board->cells->Get(own);
    if (TessalyEngine::Object::IsAlive(cell->occupant) && cell->occupant != unit->GetGameObject())
    {
        std::optional<Vector2> free = board->NearestFreeCell(own);
        if (!free)
        {
            TessalyEngine::Debug::WriteError(pravix::String::Concat(FullBoardText(), unit->GetGameObject()->GetName()));
            return false;
        }
        unit->cellX = free->x;
        unit->cellY = free->y;
        unit->body->SetPosition(StandPoint(*free));
    }
    unit->SetCellKind(GridCell::kOccupied);
    unit->SetCellOccupant(unit);
    return true;
}

Vector2 SupportSteps::FarthestTargetCell(ActionScriptBase* action)
{
    pravix::Ref<GridUnit> unit = action->owner;
    const Vector2 own(unit->cellX, unit->cellY);
    Vector2 best = own;
    float bestDistance = 0;
    for (int32_t i = 0; i < unit->targetCells->Count(); i++)
    {
        const Vector2 key = (*unit->targetCells)[i];
        const float distance = GridBoard::DiagonalDistance(own, key);
        if (distance > bestDistance)
        {
            best = key;
            bestDistance = distance;
        }
    }
    return best;
}

TessalyEngine::Coroutine* SupportSteps::PanTo(ActionScriptBase* action, Vector2 cell)
{
    // Without a camera controller the board keeps its fixed view, as with the action steps' camera moves.
    CameraController* camera = CameraController::Instance();
    if (camera == nullptr)
        return nullptr;
    return action->StartCoroutine(camera->MakePanToCellRoutine(0, cell.x, cell.y).Get());
}

ThreatPick SupportSteps::PickThreat(ActionScriptBase* action)
{
    ThreatPick pick;
    pick.ai = pravix::Ref<GridUnit>(action->owner)->GetComponent<UnitAI>();
    pravix::Ref<pravix::List<pravix::Ref<GridUnit>>> units = GameStateHub::Instance()->CopyUnits();
    pick.picked = (*units)[TessalyEngine::Random::Range(0, units->Count())];
    pick.ai->AddThreat(pick.picked, 1);
    pick.ai->UpdateThreat();
    pick.top = pick.ai->GetTopTargetCell();
    return pick;
}

void SupportSteps::DropThreat(const ThreatPick& pick)
{
    pick.ai->AddThreat(pick.picked, -1);
}

bool SupportSteps::AimAtThreat(ActionScriptBase* action, const ThreatPick& pick)
{
    if (!pick.top)
        return false;
    action->targetCell = *pick.top;
    ActionSteps::Turn(action);
    return true;
}

bool SupportSteps::SettleOn(ActionScriptBase* action, const ThreatPick& pick, std::optional<Vector2> cell)
{
    if (!cell)
    {
        NoCellFor(action);
        DropThreat(pick);
        return false;
    }
    action->targetCell = *cell;
    return true;
}

pravix::Routine SupportSteps::MakeThreatRelocationRoutine(ActionScriptBase* action, RelocationLook look)
{
    const ThreatPick pick = PickThreat(action);
    if (!AimAtThreat(action, pick))
    {
        if (look.unscoredPickGoesBack)
            DropThreat(pick);
        co_return;
    }
    pravix::Ref<GridUnit> unit = action->owner;
    if (!SettleOn(action, pick,
                  GridBoard::Instance()->NearestReachableCell(nullptr, action->targetCell,
                                                              Vector2(unit->cellX, unit->cellY))))
        co_return;
    ActionSteps::Animation(action, look.vanishAnimation, false);
    ActionSteps::Sound(look.vanishSound, 0.6f, 1.0f, look.vanishSoundDelay);
    co_yield ActionSteps::WaitForEnd(action);
    co_yield MakeReappearRoutine(action, unit, action->targetCell);
    if (look.arrivalPause > 0)
        co_yield ActionSteps::WaitSeconds(look.arrivalPause);
    ActionSteps::Sound(look.arrivalSound, 0.6f, 1.0f, look.arrivalSoundDelay);
    ActionSteps::Animation(action, look.arrivalAnimation, true);
    co_yield ActionSteps::WaitForEnd(action);
    unit->moved = true;
    DropThreat(pick);
    co_yield ActionSteps::WaitSeconds(0.4f);
}

void SupportSteps::NoCellFor(ActionScriptBase* action)
{
    TessalyEngine::Debug::WriteWarning(
        pravix::String::Concat(NoCellText(), pravix::Ref<GridUnit>(action->owner)->GetGameObject()->GetName()));
}

Vector3 SupportSteps::StandPoint(Vector2 cell)
{
    return pravix::Ref<GridCell>(GridBoard::Instance()->cells->Get(cell))->GetStandPoint();
}

void SupportSteps::PlaceOwnerModel(ActionScriptBase* action)
{
    pravix::Ref<GridUnit> unit = action->owner;
    unit->body->SetPosition(StandPoint(Vector2(unit->cellX, unit->cellY)));
}

pravix::Routine SupportSteps::MakeReappearRoutine(ActionScriptBase* action, GridUnit* unitArgument, Vector2 cell)
{
    pravix::Ref<GridUnit> unit = unitArgument;
    unit->view->FadeOut(0.1f);
    co_yield ActionSteps::WaitSeconds(0.5f);
    MoveOwner(action, cell);
    PlaceOwnerModel(action);
    co_yield PanTo(action, cell);
    unit->view->FadeIn(0.1f);
}
} // namespace Game
