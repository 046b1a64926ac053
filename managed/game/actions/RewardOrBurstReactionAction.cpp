#include "managed/game/actions/RewardOrBurstReactionAction.h"

#include <string>

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Random.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/RewardReactionActionSteps.h"
#include "managed/game/actions/RewardTexts.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/Truncation.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/MessageFeed.h"

GAME_CLASS(RewardOrBurstReactionAction, Game::TriggeredActionBase) {}

namespace Game
{
pravix::Routine RewardOrBurstReactionAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Ref<GridUnit> unit = owner;
    pravix::Object* event = linkedObject.Get();
    if (event != nullptr && event->GetClass() == FirstRewardEvent::StaticClass())
    {
        RewardReactionActionSteps::Notice(TextKey(), rewardAmount);
        co_yield RewardReactionActionSteps::GrantRounded(this, rewardAmount);
    }
    else if (event != nullptr && event->GetClass() == SecondRewardEvent::StaticClass())
    {
        ActionSteps::Note([] { return std::string("burst text"); });
        RewardReactionActionSteps::RewardFeed()->ShowText(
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
            pravix::Ref<UnitList> allies = GameStateHub::Instance()->FindSameSideAround(unit, 1);
            for (int32_t i = 0; i < allies->Count(); i++)
            {
                pravix::Ref<ActionResolver> ally = (*allies)[i]->GetInfo();
                co_yield ActionSteps::Strike(this, ally, SupportSteps::HealAmount(ally, healFactor), this);
            }
        }
    }
    co_yield ActionSteps::WaitSeconds(RewardReactionActionSteps::kRewardFinishPause);
    ReleaseReaction();
}
} // namespace Game
