#pragma once
#include <cstdint>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "Platform/Pravix/String.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/actions/TriggeredActionBase.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/GameEventRecords.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/StatBlock.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/MessageFeed.h"

namespace TessalyEngine
{
class Coroutine;
}

namespace Game
{
// The steps the meter, chance and meter-bonus reactions share: their notices, read from one table with one
// placeholder, and the battle-meter gain raised by the team's bonus.
struct ReactionTexts
{
    static constexpr pravix::TextConstant<"General"> Table{};
    static constexpr pravix::TextConstant<"{amount}"> Placeholder{};

    // The key's text with the placeholder replaced, as a notice of the feed.
    static void Notice(pravix::String* key, pravix::String* value);
    // The key's text, or nothing, as a plain line of the feed; with a value, the placeholder replaced by it.
    static void Line(pravix::String* key, pravix::String* value = nullptr);
    // The team's meter-gain bonus, a fraction.
    static float MeterGainBonus();
    // The feed's meter routine with the amount, on the action, for the caller to wait on.
    static TessalyEngine::Coroutine* MeterGain(ActionScriptBase* action, float amount);
};
} // namespace Game
