#include "managed/game/actions/RoundChargeAction.h"

#include <string>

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

GAME_CLASS(RoundChargeAction, Game::TriggeredActionBase) {}

namespace Game
{
pravix::Routine RoundChargeAction::MakeActionRoutine(StrikeRecord*)
{
    const int32_t round = GameStateHub::Instance()->roundNumber;
    if (lastRound == round)
    {
        ReleaseReaction();
        co_return;
    }
    lastRound = round;
    pravix::Ref<GridUnit> unit = owner;
    ReactionTexts::Notice(TextKey(), pravix::Int32::ToString(meterAmount));
    ReactionTexts::Line(ChargeTextKey());
    if (unit->member == nullptr)
        pravix::Throw(pravix::NewObject<pravix::NullReferenceException>());
    const int32_t rate = unit->member->GetScaledStat();
    ActionSteps::Note([&] { return "charge " + std::to_string(rate); });
    unit->AdvanceActionCounters(rate);
    co_yield ReactionTexts::MeterGain(this, static_cast<float>(meterAmount) * (1 + ReactionTexts::MeterGainBonus()));
    co_yield ActionSteps::WaitSeconds(MeterReactionActionSteps::kFinishPause);
    ReleaseReaction();
}
} // namespace Game
