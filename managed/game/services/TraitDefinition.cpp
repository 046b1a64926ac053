#include "managed/game/services/TraitDefinition.h"

#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/LanguageSettings.h"
#include "managed/game/state/TextTableNames.h"

GAME_CLASS(TraitDefinition, TessalyEngine::PravixBehaviour)
{
    using Game::TraitDefinition;
    c.Field("baseAttack", &TraitDefinition::baseAttack);
    c.Field("baseAttackB", &TraitDefinition::baseAttackB);
    c.Field("baseMax", &TraitDefinition::baseMax);
    c.Field("baseThird", &TraitDefinition::baseThird);
    c.Field("baseMove", &TraitDefinition::baseMove);
    c.Field("baseCharge", &TraitDefinition::baseCharge);
    c.Field("baseRate", &TraitDefinition::baseRate);
    c.Field("baseRateA", &TraitDefinition::baseRateA);
    c.Field("baseRateC", &TraitDefinition::baseRateC);
    c.Field("baseRateB", &TraitDefinition::baseRateB);
    c.Field("titleKey", &TraitDefinition::titleKey);
    c.Field("atlas", &Game::TraitDefinition::atlas);
    c.Field("spritePrefix", &Game::TraitDefinition::spritePrefix);
    c.Field("idleVariants", &Game::TraitDefinition::idleVariants);
}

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
