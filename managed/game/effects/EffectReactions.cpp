#include "managed/game/effects/EffectReactions.h"

#include "Platform/Pravix/Dictionary.h"
#include "Platform/Pravix/Heap.h"
#include "managed/game/effects/EffectTexts.h"
#include "managed/game/services/EventBus.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/state/UnitEffectBase.h"

namespace Game
{
namespace
{
using EffectList = pravix::List<pravix::Ref<UnitEffectBase>>;

// The effects listening under each key; destroyed ones are dropped as the list is next changed.
pravix::Ref<pravix::Dictionary<pravix::Ref<pravix::String>, pravix::Ref<EffectList>>> s_Listening;

EffectList* ListeningUnder(pravix::String* key)
{
    if (s_Listening == nullptr)
        s_Listening = pravix::NewObject<pravix::Dictionary<pravix::Ref<pravix::String>, pravix::Ref<EffectList>>>();
    pravix::Ref<EffectList> effects;
    if (!s_Listening->TryGetValue(key, effects))
    {
        effects = pravix::NewObject<EffectList>();
        s_Listening->Set(key, effects);
    }
    for (int32_t i = effects->Count() - 1; i >= 0; i--)
        if (!TessalyEngine::Object::IsAlive((*effects)[i]))
            effects->RemoveAt(i);
    return effects;
}
} // namespace

void ListenUnder(UnitEffectBase* effect, pravix::String* key)
{
    EventBus::AddListener(key, effect->GetGameObject());
    EffectList* effects = ListeningUnder(key);
    if (!effects->Contains(effect))
        effects->Add(effect);
}

void StopListening(UnitEffectBase* effect, pravix::String* key)
{
    EffectList* effects = ListeningUnder(key);
    const int32_t index = effects->IndexOf(effect);
    if (index >= 0)
        effects->RemoveAt(index);
    for (int32_t i = 0; i < effects->Count(); i++)
        if ((*effects)[i]->GetGameObject() == effect->GetGameObject())
            return;
    EventBus::RemoveListener(key, effect->GetGameObject());
}

void ShowEffectFeedText(pravix::String* key)
{
    MessageFeed* feed = MessageFeed::Instance();
    if (!TessalyEngine::Object::IsAlive(feed))
        return;
    feed->ShowText(LanguageSettings::Instance()->GetTextOr(key, EffectTexts::TableName(), pravix::String::Empty()),
                   false);
}
} // namespace Game
