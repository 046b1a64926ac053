#include "managed/game/actions/StepRewardReactionAction.h"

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

GAME_CLASS(StepRewardReactionAction, Game::TriggeredActionBase) {}

namespace Game
{
pravix::Routine StepRewardReactionAction::MakeActionRoutine(StrikeRecord*)
{
    auto* moved = pravix::As<GameEvtUnitMoved>(linkedObject.Get());
    if (moved == nullptr)
        pravix::Throw(pravix::NewObject<pravix::InvalidCastException>());
    const int32_t amount = moved->Count * stepReward;
    RewardReactionActionSteps::Notice(TextKey(), amount);
    co_yield RewardReactionActionSteps::GrantRounded(this, amount);
    co_yield ActionSteps::WaitSeconds(RewardReactionActionSteps::kRewardFinishPause);
    ReleaseReaction();
}
} // namespace Game
