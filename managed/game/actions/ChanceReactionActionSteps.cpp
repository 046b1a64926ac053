#include "managed/game/actions/ChanceReactionActionSteps.h"

#include <string>

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Random.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"

namespace Game
{
namespace ChanceReactionActionSteps
{
bool Lucky(float chance)
{
    const float roll = TessalyEngine::Random::Range(0.0f, 1.0f);
    ActionSteps::Note([&] { return "roll " + ActionSteps::Number(roll); });
    return roll <= chance;
}
} // namespace ChanceReactionActionSteps
} // namespace Game
