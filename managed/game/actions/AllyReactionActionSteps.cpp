#include "managed/game/actions/AllyReactionActionSteps.h"

#include <string>

#include "managed/engine/Debug.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/MessageFeed.h"

namespace Game
{
namespace AllyReactionActionSteps
{
void Announce(pravix::String* key)
{
    ActionSteps::Note([&] { return "text " + key->ToUTF8(); });
    pravix::String* text = LanguageSettings::Instance()->GetTextOr(key, pravix::Literal<"General">(), key);
    TessalyEngine::Debug::WriteInfo(text);
    MessageFeed* feed = MessageFeed::Instance();
    if (TessalyEngine::Object::IsAlive(feed))
        feed->ShowText(text, false);
}
} // namespace AllyReactionActionSteps
} // namespace Game
