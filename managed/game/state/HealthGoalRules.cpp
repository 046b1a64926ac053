#include "managed/game/state/HealthGoalRules.h"

#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GoalTexts.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(PartyHealthFloorRule, Game::ConditionRule) {}
GAME_CLASS(UnitHealthFloorRule, Game::ConditionRule) {}
GAME_CLASS(NoPartyDefeatRule, Game::ConditionRule) {}
GAME_CLASS(KeepUnitAliveRule, Game::ConditionRule) {}

namespace Game
{
using pravix::String;

bool IsHealthBelow(ActionResolver* info, int32_t percent)
{
    return static_cast<float>(info->health) / static_cast<float>(info->maxHealth) <
           static_cast<float>(percent) / 100.0f;
}

ActionResolver* FindNamedUnitInfo(String* subject)
{
    auto* units = GameStateHub::Instance()->units.Get();
    for (int32_t i = 0; i < units->Count(); i++)
    {
        GridUnit* unit = (*units)[i];
        if (*unit->GetGameObject()->GetName() == *subject || *ConditionRule::GetMemberName(unit) == *subject)
            return unit->GetInfo();
    }
    return nullptr;
}

void PartyHealthFloorRule::Check()
{
    GameStateHub* hub = GameStateHub::Instance();
    for (int32_t i = 0; i < hub->partySize && i < hub->units->Count(); i++)
        if (IsHealthBelow((*hub->units)[i]->GetInfo(), percent))
            achievable = false;
}

String* PartyHealthFloorRule::GetDescription()
{
    return ReplaceNumber(GetText(), percent);
}

void UnitHealthFloorRule::Check()
{
    if (unitInfo.Get() == nullptr)
    {
        unitInfo = FindNamedUnitInfo(subject);
        return;
    }
    if (IsHealthBelow(unitInfo, percent))
        achievable = false;
}

String* UnitHealthFloorRule::GetDescription()
{
    return Replace(ReplaceNumber(GetText(), percent), GoalTexts::ItemPlaceholder(), LocalizedSubject(subject));
}

void NoPartyDefeatRule::Check()
{
    GameStateHub* hub = GameStateHub::Instance();
    for (int32_t i = 0; i < hub->partySize && i < hub->units->Count(); i++)
        if ((*hub->units)[i]->GetInfo()->health <= 0)
            achievable = false;
}

void KeepUnitAliveRule::Check()
{
    if (unitInfo.Get() == nullptr)
    {
        unitInfo = FindNamedUnitInfo(subject);
        return;
    }
    if (unitInfo->health <= 0)
        achievable = false;
}

String* KeepUnitAliveRule::GetDescription()
{
    return Replace(GetText(), GoalTexts::ItemPlaceholder(), LocalizedSubject(subject));
}
} // namespace Game
