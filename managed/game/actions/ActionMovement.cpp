#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Random.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

namespace Game
{
using TessalyEngine::Object;
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

pravix::Routine ActionScriptBase::MakeOwnerLungeRoutine()
{
    co_yield StartCoroutine(MakeLungeRoutine(owner).Get());
}

pravix::Routine ActionScriptBase::MakeLungeRoutine(GridUnit* unitArgument)
{
    pravix::Ref<GridUnit> unit = unitArgument;
    StartCoroutine(unit->view->MakeEffectRoutine(LungeEffectName(), true, 12, true).Get());
    const Vector3 from = unit->body->GetLocalPosition();
    const Vector3 stand = GridBoard::Instance()->cells->Get(targetCell)->GetStandPoint();
    const Vector3 to = unit->body->GetParent()->InverseTransformPoint(stand);
    const Vector3 half(from.x + (to.x - from.x) * 0.5f, from.y + (to.y - from.y) * 0.5f,
                       from.z + (to.z - from.z) * 0.5f);
    co_yield StartCoroutine(unit->MakeLocalWalkRoutine(1, half.x, half.y, half.z, 1.0f).Get());
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(0.05f);
}

pravix::Routine ActionScriptBase::MakeReturnRoutine()
{
    co_yield StartCoroutine(MakeReturnToCellRoutine(owner).Get());
}

pravix::Routine ActionScriptBase::MakeReturnToCellRoutine(GridUnit* unitArgument)
{
    pravix::Ref<GridUnit> unit = unitArgument;
    StartCoroutine(unit->view->MakeEffectRoutine(ReturnEffectName(), false, 10, true).Get());
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(0.1f);
    const Vector3 home = unit->GetCellLocalPosition();
    co_yield StartCoroutine(unit->MakeLocalWalkRoutine(1, home.x, home.y, home.z, 0.6f).Get());
    const Vector3 at = unit->body->GetPosition();
    EffectSpawner::Instance()->SpawnSpriteEffect(LandingEffectName(), unit->view->GetTopDepth() + 1,
                                                 unit->body->GetParent(), false, 10, KitePivot::kBottom, nullptr, at.x,
                                                 at.y, at.z, 0, true);
}

Vector2 ActionScriptBase::TraceKnockbackCell(int32_t count, Vector2 from, Vector2 to)
{
    const Vector2 direction = Vector2(to.x - from.x, to.y - from.y).GetNormalised();
    Vector2 result = to;
    GridBoard* board = GridBoard::Instance();
    for (int32_t i = 1; i <= count; i++)
    {
        const Vector2 step(TessalyEngine::Mathf::RoundValue(to.x + direction.x * static_cast<float>(i)),
                           TessalyEngine::Mathf::RoundValue(to.y + direction.y * static_cast<float>(i)));
        pravix::Ref<GridCell> cell;
        if (!board->cells->TryGetValue(step, cell) || cell->kind != GridCell::kFree)
            break;
        result = step;
    }
    return result;
}

pravix::Routine ActionScriptBase::MakeKnockbackRoutine(ActionResolver* targetArgument, int32_t distance)
{
    pravix::Ref<ActionResolver> target = targetArgument;
    if (!Object::IsAlive(target) || target->health <= 0 || target->group == 2 || target->immovable || countered ||
        dodged)
        co_return;
    pravix::Ref<GridUnit> pushed = target->GetComponent<GridUnit>();
    if (!Object::IsAlive(pushed))
        co_return;
    GameAudio::Instance()->Play(KnockbackSound(), false, false, false, 0.6f, 1.0f, 0.14f);
    pravix::Ref<GridUnit> acting = owner;
    Vector2 from(acting->cellX, acting->cellY);
    const Vector2 at(pushed->cellX, pushed->cellY);
    if (iconName.Get() != nullptr && iconName->Contains(SidePushTag()))
    {
        const Vector2 offset(targetCell.x - from.x, targetCell.y - from.y);
        const float side = TessalyEngine::Random::Range(0, 2) != 0 ? 1.0f : -1.0f;
        if (offset.x == 0)
            from = Vector2(at.x + side, at.y);
        else if (offset.y == 0)
            from = Vector2(at.x, at.y + side);
    }
    const Vector2 destination = TraceKnockbackCell(distance, from, at);
    pushed->SetCellOccupant(nullptr);
    pushed->SetCellKind(GridCell::kFree);
    pushed->cellX = destination.x;
    pushed->cellY = destination.y;
    pushed->SetCellKind(GridCell::kOccupied);
    pushed->SetCellOccupant(pushed);
    const Vector3 stand = GridBoard::Instance()->cells->Get(destination)->GetStandPoint();
    co_yield StartCoroutine(pushed->MakeWalkRoutine(1, stand.x, stand.y, stand.z, kKnockbackSpeed).Get());
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(0.1f);
}

pravix::Routine ActionScriptBase::MakePullRoutine(GridUnit* unitArgument)
{
    pravix::Ref<GridUnit> pulled = unitArgument;
    if (!Object::IsAlive(pulled) || pulled->GetInfo()->health <= 0 || pulled->GetInfo()->immovable)
        co_return;
    pravix::Ref<GridUnit> acting = owner;
    const std::optional<Vector2> found =
        GridBoard::Instance()->NearestReachableCell(nullptr, Vector2(acting->cellX, acting->cellY), targetCell);
    // No free cell around the owner: the unit stays where it is.
    if (!found.has_value())
    {
        TessalyEngine::Debug::WriteWarning(
            pravix::String::Concat(NoPullCellText(), pulled->GetGameObject()->GetName()));
        co_return;
    }
    const Vector2 destination = *found;
    acting->ClearTargetCells();
    pulled->SetCellOccupant(nullptr);
    pulled->SetCellKind(GridCell::kFree);
    const Vector3 stand = GridBoard::Instance()->cells->Get(destination)->GetStandPoint();
    co_yield StartCoroutine(pulled->MakeWalkRoutine(1, stand.x, stand.y, stand.z, kPullSpeed).Get());
    pulled->cellX = destination.x;
    pulled->cellY = destination.y;
    pulled->SetCellKind(GridCell::kOccupied);
    pulled->SetCellOccupant(pulled);
}
} // namespace Game
