#include "managed/game/state/ActionScriptBase.h"

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Quaternion.h"
#include "managed/engine/Vector3.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/services/TextTableNames.h"
#include "managed/game/services/Truncation.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/StrikeRecord.h"

GAME_CLASS(ActionScriptBase, TessalyEngine::PravixBehaviour) {}

namespace Game
{
pravix::String* ActionScriptBase::GetLocalizedName()
{
    return LanguageSettings::Instance()->GetTextOr(GetGameObject()->GetName(), TextTableNames::Definitions(),
                                                   pravix::String::Empty());
}

pravix::String* ActionScriptBase::GetLocalizedDescription()
{
    return LanguageSettings::Instance()->GetTextOr(
        pravix::String::Concat(GetGameObject()->GetName(), DescriptionSuffix()), TextTableNames::Definitions(),
        pravix::String::Empty());
}

float ActionScriptBase::GetCostBonus()
{
    return TessalyEngine::Object::IsAlive(sourceItem) ? sourceItem->GetTotalStats()->actionValueBonus : 0.0f;
}

int32_t ActionScriptBase::GetScaledValue()
{
    return TessalyEngine::Mathf::RoundToInteger(static_cast<float>(chargeCost) * (1 + GetCostBonus()));
}

int32_t ActionScriptBase::GetTurnsUntilReady()
{
    if (!TessalyEngine::Object::IsAlive(owner->member))
        return cooldown;
    const float rate = static_cast<float>(owner->member->GetScaledStat());
    // At rate 0 a short charge gives infinity: the engine's ceiling would answer the most negative int.
    return TessalyEngine::Mathf::MaxOf(
        0, TruncateToInt(TessalyEngine::Mathf::CeilValue(static_cast<float>(GetScaledValue() - charge) / rate)));
}

pravix::Routine ActionScriptBase::MakeActionRoutine(StrikeRecord*)
{
    co_return;
}

StrikeRecord* ActionScriptBase::CurrentStrike()
{
    auto* strike = pravix::NewObject<StrikeRecord>(targetCell);
    strike->target = targetInfo;
    strike->targetUnit = targetUnit;
    strike->dodged = dodged;
    strike->critical = critical;
    strike->countered = countered;
    return strike;
}

void ActionScriptBase::TakeStrike(StrikeRecord* strike)
{
    targetCell = strike->cell;
    targetInfo = strike->target;
    targetUnit = strike->targetUnit;
    dodged = strike->dodged;
    critical = strike->critical;
    countered = strike->countered;
}

void ActionScriptBase::FaceTowardCell(GridUnit* unit, float x, float y)
{
    pravix::Ref<GridCell> cell;
    if (!GridBoard::Instance()->cells->TryGetValue(TessalyEngine::Vector2(x, y), cell))
        return;
    pravix::Ref<GridUnit> facing = unit;
    const bool left = cell->GetTransform()->GetPosition().x <= facing->GetTransform()->GetPosition().x;
    if (facing->GetGroup() == 1)
        facing->body->SetRotation(TessalyEngine::Quaternion::FromEuler(0, left ? 180.0f : 0.0f, 0));
    else
        facing->body->SetLocalScale(TessalyEngine::Vector3(left ? -1.0f : 1.0f, 1, 1));
}
} // namespace Game
