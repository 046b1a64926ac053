#pragma once
#include "managed/engine/Debug.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/TriggeredActionBase.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/MessageFeed.h"

namespace Game
{
namespace AllyReactionActionSteps
{
constexpr float kAllyPause = 0.2f;

// The log's line and the feed's, when there is a feed, in the player's language.
void Announce(pravix::String* key);
} // namespace AllyReactionActionSteps
} // namespace Game
