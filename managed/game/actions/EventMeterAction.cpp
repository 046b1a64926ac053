#include "managed/game/actions/EventMeterAction.h"

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/MeterReactionActionSteps.h"
#include "managed/game/actions/ReactionTexts.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/StatBlock.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/MessageFeed.h"

GAME_CLASS(EventMeterAction, Game::TriggeredActionBase) {}

namespace Game
{
pravix::Routine EventMeterAction::MakeActionRoutine(StrikeRecord*)
{
    // The record's own class decides, not a base it shares.
    pravix::Object* event = linkedObject.Get();
    const bool high = event != nullptr && event->GetClass() == HighEvent::StaticClass();
    const bool low = event != nullptr && event->GetClass() == LowEvent::StaticClass();
    if (high || low)
    {
        const int32_t amount = high ? highMeterAmount : lowMeterAmount;
        ReactionTexts::Notice(high ? HighTextKey() : LowTextKey(), pravix::Int32::ToString(amount));
        co_yield ReactionTexts::MeterGain(this, static_cast<float>(amount) * (1 + ReactionTexts::MeterGainBonus()));
    }
    co_yield ActionSteps::WaitSeconds(MeterReactionActionSteps::kFinishPause);
    ReleaseReaction();
}
} // namespace Game
