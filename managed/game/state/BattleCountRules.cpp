#include "managed/game/state/BattleCountRules.h"
#include "managed/game/core/TextJoin.h"

#include <algorithm>

#include "Platform/Pravix/Number.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GoalTexts.h"

GAME_CLASS(DefeatsInOneRoundRule, Game::ConditionRule) {}
GAME_CLASS(RoundLimitRule, Game::ConditionRule) {}
GAME_CLASS(DefeatCountRule, Game::ConditionRule) {}
GAME_CLASS(EarlyDefeatRule, Game::ConditionRule) {}
GAME_CLASS(EarlyDefeatCountRule, Game::ConditionRule) {}
GAME_CLASS(DefeatCountNotFirstStageRule, Game::ConditionRule) {}
GAME_CLASS(ActionCountRule, Game::ConditionRule) {}
GAME_CLASS(CounterARule, Game::ConditionRule) {}
GAME_CLASS(CounterBRule, Game::ConditionRule) {}

namespace Game
{
using pravix::String;

namespace
{
GameStateHub* Hub()
{
    return GameStateHub::Instance();
}
} // namespace

void DefeatsInOneRoundRule::Begin()
{
    lastRound = Round();
    baseline = Hub()->defeatCount;
}

void DefeatsInOneRoundRule::Check()
{
    if (Round() == lastRound)
        return;
    lastRound = Round();
    const int32_t defeats = Hub()->defeatCount;
    if (defeats == baseline)
        return;
    if (defeats - baseline >= target)
        SetCompleted(true);
    baseline = defeats;
}

void DefeatsInOneRoundRule::Finish()
{
    if (Hub()->defeatCount - baseline >= target)
        SetCompleted(true);
    closed = true;
}

void RoundLimitRule::Check()
{
    if (limit < Round())
        achievable = false;
}

String* RoundLimitRule::GetProgressText()
{
    if (completed)
        return GetDescription();
    String* rounds =
        JoinTexts({pravix::Int32::ToString(Round()), GoalTexts::Divider(), pravix::Int32::ToString(limit)});
    return GetText()->Replace(GoalTexts::NumberPlaceholder(), rounds);
}

void DefeatCountRule::Check()
{
    if (Hub()->defeatCount >= target)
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
    return ProgressLine(GetDescription(), Hub()->defeatCount, target);
}

void EarlyDefeatRule::Check()
{
    if (Round() > 2)
        achievable = false;
    else if (Hub()->defeatCount > 0)
        SetCompleted(true);
}

void EarlyDefeatCountRule::Check()
{
    if (Round() > 2)
        achievable = false;
    else if (Hub()->defeatCount >= target)
        SetCompleted(true);
}

String* EarlyDefeatCountRule::GetProgressText()
{
    if (!achievable || completed)
        return GetDescription();
    return ProgressLine(GetDescription(), Hub()->defeatCount, target);
}

void DefeatCountNotFirstStageRule::Check()
{
    if (Hub()->firstStage)
        achievable = false;
    else if (Hub()->defeatCount >= target)
        SetCompleted(true);
}

String* DefeatCountNotFirstStageRule::GetProgressText()
{
    if (completed || !achievable)
        return GetDescription();
    return ProgressLine(GetDescription(), std::min(Hub()->defeatCount, target), target);
}

String* DefeatCountNotFirstStageRule::GetDescription()
{
    return Replace(ReplaceNumber(GetText(), target), GoalTexts::PlayerPlaceholder(), PlayerProfile::GetOwnName());
}

void ActionCountRule::Check()
{
    if (Hub()->actionCount >= target)
        SetCompleted(true);
}

String* ActionCountRule::GetProgressText()
{
    if (completed)
        return GetDescription();
    return ProgressLine(GetDescription(), Hub()->actionCount, target);
}

void CounterARule::Check()
{
    if (Hub()->counterA == target)
        SetCompleted(true);
}

void CounterBRule::Check()
{
    if (Hub()->counterB >= target)
        SetCompleted(true);
}

String* CounterBRule::GetProgressText()
{
    if (completed)
        return GetDescription();
    return ProgressLine(GetDescription(), Hub()->counterB, target);
}
} // namespace Game
