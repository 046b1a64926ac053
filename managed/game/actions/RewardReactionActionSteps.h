#pragma once
#include <cstdint>

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Random.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/ReversalComponent.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TriggeredActionBase.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/GameEventRecords.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/Truncation.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/MessageFeed.h"

namespace Game
{
// The two event classes the dual reward and the reward-or-burst reactions tell apart: damage their unit dealt
// and a defeat it dealt.
using FirstRewardEvent = GameEvtResolveSource;

using SecondRewardEvent = GameEvtResolvePair;

namespace RewardReactionActionSteps
{
MessageFeed* RewardFeed();

void Notice(pravix::String* key, int32_t value);

float RewardScale();

// The feed rounds this one to the nearest, halves to even.
TessalyEngine::Coroutine* GrantRounded(ActionScriptBase* action, int32_t amount);

constexpr float kRewardFinishPause = 0.1f;
} // namespace RewardReactionActionSteps
} // namespace Game
