#include "managed/game/services/TraitDefinition.h"

#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/TextTableNames.h"

GAME_CLASS(TraitDefinition, TessalyEngine::PravixBehaviour) {}

namespace Game
{
pravix::String* TraitDefinition::GetFullDescription()
{
    LanguageSettings* texts = LanguageSettings::Instance();
    pravix::String* name = GetGameObject()->GetName();
    pravix::String* description = texts->GetTextOr(pravix::String::Concat(name, DescriptionKeySuffix()),
                                                   TextTableNames::Definitions(), pravix::String::Empty());
    pravix::String* second = texts->GetTextOr(pravix::String::Concat(name, SecondTextKeySuffix()),
                                              TextTableNames::Definitions(), pravix::String::Empty());
    return pravix::String::Concat(pravix::String::Concat(description, TextSeparator()), second);
}
} // namespace Game
