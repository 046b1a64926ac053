#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/state/ActionResolver.h"

namespace Game
{
// The wind-up several of the boosts share.
inline constexpr pravix::TextConstant<"wind_up"> BoostWindUpAnimation{};

namespace BoostHealStanceActionSteps
{
// The resolver of whoever stands on the acting unit's own cell.
ActionResolver* OwnResolver(ActionScriptBase* action);

int32_t GroupOf(ActionScriptBase* action);

void Boost(ActionScriptBase* action, ActionResolver* on, int32_t turns, float factor);
} // namespace BoostHealStanceActionSteps
} // namespace Game
