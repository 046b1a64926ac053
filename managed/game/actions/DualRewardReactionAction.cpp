#include "managed/game/actions/DualRewardReactionAction.h"

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Random.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/RewardReactionActionSteps.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/Truncation.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/MessageFeed.h"

GAME_CLASS(DualRewardReactionAction, Game::TriggeredActionBase) {}

namespace Game
{
pravix::Routine DualRewardReactionAction::MakeActionRoutine(StrikeRecord*)
{
    // The record's own class decides, not a base it shares.
    pravix::Object* event = linkedObject.Get();
    if (event != nullptr && event->GetClass() == FirstRewardEvent::StaticClass())
    {
        RewardReactionActionSteps::Notice(FirstTextKey(), firstReward);
        co_yield RewardReactionActionSteps::GrantRounded(this, firstReward);
    }
    else if (event != nullptr && event->GetClass() == SecondRewardEvent::StaticClass())
    {
        RewardReactionActionSteps::Notice(SecondTextKey(), secondReward);
        co_yield RewardReactionActionSteps::GrantRounded(this, secondReward);
    }
    co_yield ActionSteps::WaitSeconds(RewardReactionActionSteps::kRewardFinishPause);
    ReleaseReaction();
}
} // namespace Game
