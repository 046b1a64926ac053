#include "managed/game/state/DefeatCountRule.h"

#include "Platform/Pravix/Number.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/TextJoin.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GoalTexts.h"

GAME_CLASS(DefeatCountRule, Game::ConditionRule) {}

namespace Game
{
using pravix::String;

void DefeatCountRule::Check()
{
    if (GameStateHub::Instance()->defeatCount >= target)
        SetCompleted(true);
}

void DefeatCountRule::Finish()
{
    Check();
    closed = true;
}

String* DefeatCountRule::GetProgressText()
{
    if (completed)
        return GetDescription();
    return ProgressLine(GetDescription(), GameStateHub::Instance()->defeatCount, target);
}
} // namespace Game
