#include "managed/game/actions/RewardReactionActionSteps.h"

#include <string>

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Random.h"
#include "managed/game/actions/ActionSteps.h"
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

namespace Game
{
namespace RewardReactionActionSteps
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

TessalyEngine::Coroutine* GrantRounded(ActionScriptBase* action, int32_t amount)
{
    const float scaled = static_cast<float>(amount) * RewardScale();
    ActionSteps::Note([&] { return "grant " + ActionSteps::Number(scaled); });
    return action->StartCoroutine(RewardFeed()->MakeTimedRoutine(scaled).Get());
}
} // namespace RewardReactionActionSteps
} // namespace Game
