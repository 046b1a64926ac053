#include "managed/game/screens/duel/DuelModifier.h"

#include "Platform/Pravix/CultureInfo.h"
#include "Platform/Pravix/Number.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/screens/duel/DuelSupport.h"
#include "managed/game/services/DuelText.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/LeaderPerk.h"

GAME_CLASS(DuelModifier, pravix::Object) {}

namespace Game
{
namespace duelmodifierdetail
{
using pravix::String;

String* DecimalText(float value)
{
    return pravix::Single::ToString(value, pravix::CultureInfo::InvariantCulture());
}
} // namespace duelmodifierdetail
using namespace duelmodifierdetail;
using duelsupport::DuelLocalized;

DuelModifier::DuelModifier() : effectName(String::Empty()) {}

String* DuelModifier::GetDurationText()
{
    if (turnsLeft > 99)
        return String::Empty();
    String* text = String::Concat(DuelText::DurationOpening(), pravix::Int32::ToString(turnsLeft));
    text = String::Concat(text, DuelText::DurationSeparator());
    text = String::Concat(text, DuelLocalized(turnsLeft == 1 ? DuelText::TurnKey() : DuelText::TurnsKey()));
    return String::Concat(text, DuelText::DurationClosing());
}

String* DuelModifier::Describe()
{
    String* heal = DuelLocalized(DuelText::HealPerTurnLabelKey());
    String* defenceLabel = DuelLocalized(DuelText::DefenceLabelKey());
    String* hit = DuelLocalized(DuelText::HitChanceLabelKey());
    String* factor = DuelLocalized(DuelText::DamageFactorLabelKey());
    String* damage = DuelLocalized(DuelText::DamagePerTurnLabelKey());
    String* labelH = DuelLocalized(DuelText::StatHLabelKey());
    String* labelF = DuelLocalized(DuelText::StatFLabelKey());
    String* duration = GetDurationText();
    String* text = String::Empty();
    auto line = [&](String* start, String* value, String* label)
    {
        text = String::Concat(text, start);
        text = String::Concat(text, value);
        text = String::Concat(text, label);
        text = String::Concat(text, duration);
    };
    // Gains read + or -, the harmful stats read - whatever their sign.
    auto signedStart = [](float value)
    { return value > 0 ? DuelText::ModifierPlusPrefix() : DuelText::ModifierMinusPrefix(); };
    if (healPerTurn != 0)
        line(signedStart(static_cast<float>(healPerTurn)), pravix::Int32::ToString(healPerTurn), heal);
    if (defence != 0)
        line(signedStart(static_cast<float>(defence)), pravix::Int32::ToString(defence), defenceLabel);
    if (hitChance != 0)
        line(signedStart(hitChance), DecimalText(hitChance * 100), hit);
    if (damageFactor != 0)
        line(signedStart(damageFactor), DecimalText(damageFactor), factor);
    if (damagePerTurn > 0)
        line(DuelText::ModifierMinusPrefix(), pravix::Int32::ToString(damagePerTurn), damage);
    if (statH > 0)
        line(DuelText::ModifierMinusPrefix(), pravix::Int32::ToString(statH), labelH);
    if (statF != 0)
        line(DuelText::ModifierMinusPrefix(), DecimalText(statF * 100), labelF);
    if (blocksNewEffects)
        line(DuelText::ModifierMinusPrefix(), String::Empty(), DuelLocalized(DuelText::BlockingKey()));
    if (detonates >= 1)
        line(DuelText::ModifierMinusPrefix(), String::Empty(), DuelLocalized(DuelText::DetonationKey()));
    return TrimLeadingLineBreaks(text);
}
} // namespace Game
