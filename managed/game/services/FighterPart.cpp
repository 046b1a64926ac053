#include "managed/game/services/FighterPart.h"

#include "Platform/Pravix/Number.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Random.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/DuelText.h"
#include "managed/game/services/Fighter.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/PlayerProfile.h"

GAME_CLASS(FighterPart, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using pravix::Int32;
using pravix::String;
using TessalyEngine::Mathf;

FighterPart::FighterPart()
    : iconSprite(String::Empty()), animationSuffix(String::Empty()), overlayPart(String::Empty()),
      launchSound(String::Empty()), hitSound(String::Empty())
{
}

String* FighterPart::GetDisplayName()
{
    return LanguageSettings::Instance()->GetTextOr(GetGameObject()->GetName(), DuelText::TextTable(), String::Empty());
}

String* FighterPart::BuildDescription()
{
    Fighter* fighter = PlayerProfile::Instance()->fighter;
    const int32_t attack = fighter->GetAttack();
    String* damage = Int32::ToString(Mathf::RoundToInteger(static_cast<float>(attack) * MinFactor));
    if (MinFactor != MaxFactor)
    {
        damage = String::Concat(String::Concat(damage, DuelText::DamageRangeSeparator()),
                                Int32::ToString(Mathf::RoundToInteger(static_cast<float>(attack) * MaxFactor)));
    }
    String* text = LanguageSettings::Instance()->GetTextOr(
        String::Concat(GetGameObject()->GetName(), DuelText::PartDescriptionSuffix()), DuelText::TextTable(),
        String::Empty());
    String* values[] = {
        damage,
        Int32::ToString(Mathf::RoundToInteger(PercentValue * 100)),
        Int32::ToString(Mathf::RoundToInteger((DefenceBonus + 1) * static_cast<float>(fighter->GetDefence()))),
        Int32::ToString(heal),
        Int32::ToString(cooldownLength),
    };
    static constexpr const char* kPlaceholders[] = {"{0}", "{1}", "{2}", "{3}", "{4}"};
    for (int32_t i = 0; i < 5; i++)
        text = text->Replace(pravix::Str(kPlaceholders[i]), values[i]);
    return text;
}

int32_t FighterPart::RollDamage(FighterPart* part)
{
    if (part->MinFactor + part->MaxFactor <= 0)
        return 0;
    const float attack = static_cast<float>(PlayerProfile::Instance()->fighter->GetAttack());
    return Mathf::RoundToInteger(attack * TessalyEngine::Random::Range(part->MinFactor, part->MaxFactor));
}
} // namespace Game
