#include "managed/game/effects/EffectReactions.h"

#include "managed/game/effects/EffectTexts.h"
#include "managed/game/state/LanguageSettings.h"
#include "managed/game/world/MessageFeed.h"

namespace Game
{
void ShowEffectFeedText(pravix::String* key)
{
    MessageFeed* feed = MessageFeed::Instance();
    if (!TessalyEngine::Object::IsAlive(feed))
        return;
    feed->ShowText(LanguageSettings::Instance()->GetTextOr(key, EffectTexts::TableName(), pravix::String::Empty()),
                   false);
}
} // namespace Game
