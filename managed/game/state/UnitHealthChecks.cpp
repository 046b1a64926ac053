#include "managed/game/state/UnitHealthChecks.h"

#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/ConditionRule.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GoalTexts.h"
#include "managed/game/state/GridUnit.h"

namespace Game
{
namespace UnitHealthChecks
{
using pravix::String;

bool IsHealthBelow(ActionResolver* info, int32_t percent)
{
    return static_cast<float>(info->health) / static_cast<float>(info->maxHealth) <
           static_cast<float>(percent) / 100.0f;
}

bool TrackNamedUnitInfo(pravix::Ref<ActionResolver>& info, String* subject)
{
    if (info.Get() != nullptr)
        return true;
    auto* units = GameStateHub::Instance()->units.Get();
    for (int32_t i = 0; i < units->Count(); i++)
    {
        GridUnit* unit = (*units)[i];
        if (*unit->GetGameObject()->GetName() == *subject || *ConditionRule::GetMemberName(unit) == *subject)
        {
            info = unit->GetInfo();
            break;
        }
    }
    return false;
}
} // namespace UnitHealthChecks
} // namespace Game
