#include "managed/game/actions/MeterReactionActions.h"

#include <string>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/game/actions/ActionSteps.h"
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

GAME_CLASS(MeterReactionAction, Game::TriggeredActionBase) {}
GAME_CLASS(MeterTrickleAction, Game::MeterReactionAction) {}
GAME_CLASS(MeterSurgeAction, Game::MeterReactionAction) {}
GAME_CLASS(MeterPulseAction, Game::MeterReactionAction) {}
GAME_CLASS(MeterBurstAction, Game::MeterReactionAction) {}
GAME_CLASS(EventMeterAction, Game::TriggeredActionBase) {}
GAME_CLASS(RoundChargeAction, Game::TriggeredActionBase) {}
GAME_CLASS(ReactiveEffectAction, Game::TriggeredActionBase) {}

namespace Game
{
namespace
{
MessageFeed* Feed()
{
    MessageFeed* feed = MessageFeed::Instance();
    if (feed == nullptr)
        pravix::Throw(pravix::NewObject<pravix::NullReferenceException>());
    return feed;
}

constexpr float kFinishPause = 0.1f;
} // namespace

void ReactionTexts::Notice(pravix::String* key, pravix::String* value)
{
    ActionSteps::Note([&] { return "notice " + key->ToUTF8() + " " + value->ToUTF8(); });
    Feed()->ShowNotice(LanguageSettings::Instance()->GetTextReplaced(key, Table(), Placeholder(), value));
}

void ReactionTexts::Line(pravix::String* key, pravix::String* value)
{
    ActionSteps::Note([&] { return "line " + key->ToUTF8(); });
    LanguageSettings* texts = LanguageSettings::Instance();
    Feed()->ShowText(value == nullptr ? texts->GetTextOr(key, Table(), pravix::String::Empty())
                                      : texts->GetTextReplaced(key, Table(), Placeholder(), value),
                     false);
}

float ReactionTexts::MeterGainBonus()
{
    // The bonus block's gauge field.
    return PlayerProfile::Instance()->GetBonusStats()->extra19;
}

TessalyEngine::Coroutine* ReactionTexts::MeterGain(ActionScriptBase* action, float amount)
{
    ActionSteps::Note([&] { return "meter gain " + ActionSteps::Number(amount); });
    return action->StartCoroutine(Feed()->MakeTimedRoutine(amount).Get());
}

pravix::Routine MeterReactionAction::MakeActionRoutine(StrikeRecord*)
{
    ReactionTexts::Notice(TextKey(), pravix::Int32::ToString(meterAmount));
    co_yield ReactionTexts::MeterGain(this, static_cast<float>(meterAmount) * (1 + ReactionTexts::MeterGainBonus()));
    co_yield ActionSteps::WaitSeconds(kFinishPause);
    ReleaseReaction();
}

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
    co_yield ActionSteps::WaitSeconds(kFinishPause);
    ReleaseReaction();
}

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
    co_yield ActionSteps::WaitSeconds(kFinishPause);
    ReleaseReaction();
}

pravix::Routine ReactiveEffectAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Ref<GridUnit> unit = owner;
    ActionSteps::Animation(this, CastAnimation(), true);
    AttachTimedEffect<TimedEffectH>("TimedEffectH", false, unit->GetInfo(), 1, effectTurns)->factor = effectFactor;
    ReleaseReaction();
    co_return;
}
} // namespace Game
