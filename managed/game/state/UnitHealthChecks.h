#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"
#include "managed/game/state/ActionResolver.h"

namespace Game
{
class ActionResolver;

namespace UnitHealthChecks
{
// Below the percentage, in floats: 10 of 20 is not below 50.
bool IsHealthBelow(ActionResolver* info, int32_t percent);

// The resolver of the first hub unit whose object or member name is the subject, else none.
ActionResolver* FindNamedUnitInfo(pravix::String* subject);
} // namespace UnitHealthChecks
} // namespace Game
