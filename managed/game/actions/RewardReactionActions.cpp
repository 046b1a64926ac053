#include "managed/game/actions/RewardReactionActions.h"

#include <string>

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Random.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/Truncation.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/MessageFeed.h"

GAME_CLASS(StepRewardReactionAction, Game::TriggeredActionBase) {}
GAME_CLASS(FlatRewardReactionAction, Game::TriggeredActionBase) {}
GAME_CLASS(DualRewardReactionAction, Game::TriggeredActionBase) {}
GAME_CLASS(RewardOrBurstReactionAction, Game::TriggeredActionBase) {}
GAME_CLASS(InertBehaviour, TessalyEngine::PravixBehaviour) {}

namespace Game
{
namespace
{
MessageFeed* RewardFeed()
{
    MessageFeed* feed = MessageFeed::Instance();
    if (!TessalyEngine::Object::IsAlive(feed))
        pravix::Throw(pravix::NewObject<pravix::NullReferenceException>());
    return feed;
}

void Notice(pravix::String* key, int32_t value)
{
    ActionSteps::Note([&] { return "notice " + key->ToUTF8() + " " + std::to_string(value); });
    RewardFeed()->ShowNotice(LanguageSettings::Instance()->GetTextReplaced(
        key, RewardTexts::Table(), RewardTexts::Placeholder(), pravix::Int32::ToString(value)));
}

float RewardScale()
{
    return 1 + PlayerProfile::Instance()->GetBonusStats()->rewardBonus;
}

// The feed rounds this one to the nearest, halves to even.
TessalyEngine::Coroutine* GrantRounded(ActionScriptBase* action, int32_t amount)
{
    const float scaled = static_cast<float>(amount) * RewardScale();
    ActionSteps::Note([&] { return "grant " + ActionSteps::Number(scaled); });
    return action->StartCoroutine(RewardFeed()->MakeTimedRoutine(scaled).Get());
}

TessalyEngine::Coroutine* GrantTruncated(ActionScriptBase* action, int32_t amount)
{
    const auto scaled = TruncateToInt(static_cast<float>(amount) * RewardScale());
    ActionSteps::Note([&] { return "grant " + std::to_string(scaled); });
    return action->StartCoroutine(RewardFeed()->MakeRoutine(scaled).Get());
}

constexpr float kRewardFinishPause = 0.1f;
} // namespace

pravix::Routine StepRewardReactionAction::MakeActionRoutine(StrikeRecord*)
{
    auto* moved = pravix::As<GameEvtUnitMoved>(linkedObject.Get());
    if (moved == nullptr)
        pravix::Throw(pravix::NewObject<pravix::InvalidCastException>());
    const int32_t amount = moved->Count * stepReward;
    Notice(TextKey(), amount);
    co_yield GrantRounded(this, amount);
    co_yield ActionSteps::WaitSeconds(kRewardFinishPause);
    ReleaseReaction();
}

pravix::Routine FlatRewardReactionAction::MakeActionRoutine(StrikeRecord*)
{
    Notice(TextKey(), rewardAmount);
    co_yield GrantTruncated(this, rewardAmount);
    co_yield ActionSteps::WaitSeconds(kRewardFinishPause);
    ReleaseReaction();
}

pravix::Routine DualRewardReactionAction::MakeActionRoutine(StrikeRecord*)
{
    // The record's own class decides, not a base it shares.
    pravix::Object* event = linkedObject.Get();
    if (event != nullptr && event->GetClass() == FirstRewardEvent::StaticClass())
    {
        Notice(FirstTextKey(), firstReward);
        co_yield GrantRounded(this, firstReward);
    }
    else if (event != nullptr && event->GetClass() == SecondRewardEvent::StaticClass())
    {
        Notice(SecondTextKey(), secondReward);
        co_yield GrantRounded(this, secondReward);
    }
    co_yield ActionSteps::WaitSeconds(kRewardFinishPause);
    ReleaseReaction();
}

pravix::Routine RewardOrBurstReactionAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Ref<GridUnit> unit = owner;
    pravix::Object* event = linkedObject.Get();
    if (event != nullptr && event->GetClass() == FirstRewardEvent::StaticClass())
    {
        Notice(TextKey(), rewardAmount);
        co_yield GrantRounded(this, rewardAmount);
    }
    else if (event != nullptr && event->GetClass() == SecondRewardEvent::StaticClass())
    {
        ActionSteps::Note([] { return std::string("burst text"); });
        RewardFeed()->ShowText(
            LanguageSettings::Instance()->GetTextOr(BurstTextKey(), RewardTexts::Table(), pravix::String::Empty()),
            false);
        pravix::Ref<BurstComponent> burst = unit->GetComponent<BurstComponent>();
        if (TessalyEngine::Object::IsAlive(burst))
        {
            pravix::Ref<pravix::List<pravix::Ref<ActionResolver>>> struck =
                GameStateHub::Instance()->FindUnitsInSquare(1, 1, unit->cellX, unit->cellY);
            for (int32_t i = 0; i < struck->Count(); i++)
            {
                pravix::Ref<ActionResolver> foe = (*struck)[i];
                ActionSteps::HurtEffectAt(foe);
                co_yield ActionSteps::Strike(this, foe, TessalyEngine::Random::Range(burst->lowerA, burst->upperA),
                                             this);
            }
        }
        else
        {
            pravix::Ref<pravix::List<pravix::Ref<GridUnit>>> allies =
                GameStateHub::Instance()->FindSameSideAround(unit, 1);
            for (int32_t i = 0; i < allies->Count(); i++)
            {
                pravix::Ref<ActionResolver> ally = (*allies)[i]->GetInfo();
                co_yield ActionSteps::Strike(this, ally, SupportSteps::HealAmount(ally, healFactor), this);
            }
        }
    }
    co_yield ActionSteps::WaitSeconds(kRewardFinishPause);
    ReleaseReaction();
}
} // namespace Game
