#include "managed/game/services/ActorDefinition.h"

#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/TextTableNames.h"
#include "managed/game/uitoolkit/atlas/KiteAtlas.h"

GAME_CLASS(ActorDefinition, TessalyEngine::PravixBehaviour) {}

namespace Game
{
pravix::String* ActorDefinition::GetTitle()
{
    pravix::String* name = GetGameObject()->GetName();
    return LanguageSettings::Instance()->GetTextOr(pravix::String::Concat(name, TitleKeySuffix()),
                                                   TextTableNames::Definitions(), name);
}

pravix::String* ActorDefinition::GetDescription()
{
    return LanguageSettings::Instance()->GetTextOr(
        pravix::String::Concat(GetGameObject()->GetName(), DescriptionKeySuffix()), TextTableNames::Definitions(),
        pravix::String::Empty());
}

pravix::String* ActorDefinition::GetDefaultName()
{
    for (const char* key : kNameKeys)
    {
        if (defaultName.Get() != nullptr && defaultName->Equals(pravix::Str(key)))
            return LanguageSettings::Instance()->GetTextOr(pravix::String::Concat(NameKeyPrefix(), defaultName),
                                                           TextTableNames::General(), pravix::String::Empty());
    }
    return defaultName;
}
} // namespace Game
