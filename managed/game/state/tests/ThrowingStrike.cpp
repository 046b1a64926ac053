#include "managed/game/state/tests/ThrowingStrike.h"

#include "Platform/Pravix/Object.h"
#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(ThrowingStrike, Game::ActionScriptBase) {}

namespace Game
{
ThrowingStrike* ThrowingStrike::GiveTo(GridUnit* unit, float range)
{
    auto* strike = unit->GetGameObject()->AddComponent<ThrowingStrike>();
    strike->owner = unit;
    strike->range = range;
    (*unit->actions)[0] = strike;
    return strike;
}

pravix::Routine ThrowingStrike::MakeActionRoutine(StrikeRecord*)
{
    pravix::ThrowNullReference();
    co_return;
}
} // namespace Game
