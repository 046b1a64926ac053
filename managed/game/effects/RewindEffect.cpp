#include "managed/game/effects/RewindEffect.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/effects/EffectBoard.h"
#include "managed/game/effects/EffectShow.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/MessageFeed.h"

GAME_CLASS(RewindEffect, Game::UnitEffectBase) {}

namespace Game
{
bool RewindEffect::IsStanding(GridUnit* recorded)
{
    return TessalyEngine::Object::IsAlive(recorded) && recorded->GetGameObject()->GetActiveInHierarchy() &&
           recorded->GetInfo()->health > 0;
}

void RewindEffect::Start()
{
    UnitEffectBase::Start();
    recordedUnits = pravix::NewObject<pravix::List<pravix::Ref<GridUnit>>>();
    recordedPositions = pravix::NewObject<pravix::Dictionary<pravix::Ref<GridUnit>, TessalyEngine::Vector2>>();
    pravix::List<pravix::Ref<GridUnit>>* units = GameStateHub::Instance()->units;
    for (int32_t i = 0; i < units->Count(); i++)
    {
        GridUnit* standing = (*units)[i];
        if (!IsStanding(standing) || recordedPositions->ContainsKey(standing))
            continue;
        recordedUnits->Add(standing);
        recordedPositions->Set(standing, TessalyEngine::Vector2(standing->cellX, standing->cellY));
    }
}

pravix::Routine RewindEffect::EndRoutine()
{
    MessageFeed* feed = MessageFeed::Instance();
    if (TessalyEngine::Object::IsAlive(feed))
        feed->StartCoroutine(feed->MakeDoubleFlashRoutine(1, 1, 1, 1).Get());
    for (int32_t i = 0; recordedUnits != nullptr && i < recordedUnits->Count(); i++)
        if (IsStanding((*recordedUnits)[i]))
            LeaveCell((*recordedUnits)[i]);
    for (int32_t i = 0; recordedUnits != nullptr && i < recordedUnits->Count(); i++)
    {
        GridUnit* recorded = (*recordedUnits)[i];
        if (IsStanding(recorded))
            TakeCellNear(recorded, recordedPositions->Get(recorded));
    }
    co_yield EffectShow::Wait(1.5f);
    if (TessalyEngine::Object::IsAlive(this))
        TessalyEngine::Object::DestroyImmediate(this);
}
} // namespace Game
