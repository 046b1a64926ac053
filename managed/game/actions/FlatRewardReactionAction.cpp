#include "managed/game/actions/FlatRewardReactionAction.h"

#include <string>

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

GAME_CLASS(FlatRewardReactionAction, Game::TriggeredActionBase) {}

namespace Game
{
namespace
{
TessalyEngine::Coroutine* GrantTruncated(ActionScriptBase* action, int32_t amount)
{
    const auto scaled = TruncateToInt(static_cast<float>(amount) * RewardReactionActionSteps::RewardScale());
    ActionSteps::Note([&] { return "grant " + std::to_string(scaled); });
    return action->StartCoroutine(RewardReactionActionSteps::RewardFeed()->MakeRoutine(scaled).Get());
}
} // namespace

pravix::Routine FlatRewardReactionAction::MakeActionRoutine(StrikeRecord*)
{
    RewardReactionActionSteps::Notice(TextKey(), rewardAmount);
    co_yield GrantTruncated(this, rewardAmount);
    co_yield ActionSteps::WaitSeconds(RewardReactionActionSteps::kRewardFinishPause);
    ReleaseReaction();
}
} // namespace Game
