#include "managed/game/services/ActionScriptBase.h"

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Mathf.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/services/TextTableNames.h"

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
} // namespace Game
