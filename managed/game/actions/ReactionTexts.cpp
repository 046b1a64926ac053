#include "managed/game/actions/ReactionTexts.h"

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
} // namespace Game
