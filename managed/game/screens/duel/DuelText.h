#pragma once

#include "Platform/Pravix/String.h"
#include "managed/game/battle/GameModeSettings.h"

namespace Game
{
// The duel's texts: resource paths, store keys, modifier field names, text keys and formats.
class DuelText
{
public:
    DuelText() = delete;

    static pravix::String* TextTable() { return pravix::Literal<"Duel">(); }
    static pravix::String* DuelSceneName() { return pravix::Literal<"Duel">(); }
    static pravix::String* NumberFormat() { return pravix::Literal<"00">(); }
    static pravix::String* PieceAtlasPrefix() { return pravix::Literal<"Pieces">(); }
    static pravix::String* NameSeparator() { return pravix::Literal<"_">(); }

    // Fields of DuelModifier that the turn rules sum by name.
    static pravix::String* HealPerTurnField() { return pravix::Literal<"healPerTurn">(); }
    static pravix::String* DamagePerTurnField() { return pravix::Literal<"damagePerTurn">(); }
    static pravix::String* DefenceField() { return pravix::Literal<"defence">(); }
    static pravix::String* HitChanceField() { return pravix::Literal<"hitChance">(); }
    static pravix::String* DamageFactorField() { return pravix::Literal<"damageFactor">(); }

    // The game mode's scene multipliers scale the opponent's HP and damage.
    static pravix::String* OpponentHpScaleKey() { return GameModeSettings::SceneGoalKey(); }
    static pravix::String* OpponentDamageScaleKey() { return GameModeSettings::SceneValueKey(); }

    // The modifier description.
    static pravix::String* ModifierPlusPrefix() { return pravix::Literal<"\n(+) ">(); }
    static pravix::String* ModifierMinusPrefix() { return pravix::Literal<"\n(-) ">(); }
    static pravix::String* DurationOpening() { return pravix::Literal<" (">(); }
    static pravix::String* DurationSeparator() { return pravix::Literal<" ">(); }
    static pravix::String* DurationClosing() { return pravix::Literal<")">(); }
    static pravix::String* TurnKey() { return pravix::Literal<"duel_turn">(); }
    static pravix::String* TurnsKey() { return pravix::Literal<"duel_turns">(); }
    static pravix::String* HealPerTurnLabelKey() { return pravix::Literal<"duel_heal_per_turn">(); }
    static pravix::String* DamagePerTurnLabelKey() { return pravix::Literal<"duel_damage_per_turn">(); }
    static pravix::String* HitChanceLabelKey() { return pravix::Literal<"duel_hit_chance">(); }
    static pravix::String* DamageFactorLabelKey() { return pravix::Literal<"duel_damage_factor">(); }
    static pravix::String* DefenceLabelKey() { return pravix::Literal<"duel_defence">(); }
    static pravix::String* StatHLabelKey() { return pravix::Literal<"duel_stat_h">(); }
    static pravix::String* StatFLabelKey() { return pravix::Literal<"duel_stat_f">(); }
    static pravix::String* BlockingKey() { return pravix::Literal<"duel_blocking">(); }
    static pravix::String* DetonationKey() { return pravix::Literal<"duel_detonation">(); }

    // The part texts.
    static pravix::String* PartDescriptionSuffix() { return pravix::Literal<"_description">(); }
    static pravix::String* DamageRangeSeparator() { return pravix::Literal<"-">(); }
};
} // namespace Game
