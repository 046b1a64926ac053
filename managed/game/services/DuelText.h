#pragma once

#include "Platform/Pravix/String.h"
#include "managed/game/services/GameModeSettings.h"

namespace Game
{
// The duel's texts: resource paths, store keys, modifier field names, text keys and formats.
class DuelText
{
public:
    DuelText() = delete;

    static pravix::String* DefaultOpponentName() { return pravix::Literal<"Brawler">(); }
    static pravix::String* OpponentPrefabPath() { return pravix::Literal<"Duel/Opponents/">(); }
    static pravix::String* OpponentAtlasPath() { return pravix::Literal<"Duel/OpponentAtlases/">(); }
    static pravix::String* DefaultOpponentPath() { return pravix::Literal<"Duel/Opponents/Brawler">(); }
    static pravix::String* MissingOpponentPrefix() { return pravix::Literal<"DuelScreen: no opponent named ">(); }
    static pravix::String* SeenFlagPrefix() { return pravix::Literal<"duelSeen">(); }
    static pravix::String* AssembleSound() { return pravix::Literal<"DuelAssemble">(); }
    static pravix::String* AssembleEffectPath() { return pravix::Literal<"Duel/Assemble">(); }
    static pravix::String* TextTable() { return pravix::Literal<"Duel">(); }
    static pravix::String* DuelSceneName() { return pravix::Literal<"Duel">(); }
    static pravix::String* NumberFormat() { return pravix::Literal<"00">(); }
    static pravix::String* FactorFormat() { return pravix::Literal<"0.00">(); }
    static pravix::String* PercentSuffix() { return pravix::Literal<"%">(); }
    static pravix::String* PieceSpritePrefix1() { return pravix::Literal<"gloves_">(); }
    static pravix::String* PieceSpritePrefix2() { return pravix::Literal<"core_">(); }
    static pravix::String* PieceSpritePrefix3() { return pravix::Literal<"boots_">(); }
    static pravix::String* PieceSpritePrefix4() { return pravix::Literal<"charm_">(); }
    static pravix::String* OverlaySpritePrefix() { return pravix::Literal<"overlay_">(); }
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

    // Animation suffixes, sounds, music and resources of the turns.
    static pravix::String* IdleAnimation() { return pravix::Literal<"idle">(); }
    static pravix::String* HurtAnimation() { return pravix::Literal<"hurt">(); }
    static pravix::String* KickAnimation() { return pravix::Literal<"kick">(); }
    static pravix::String* BlockAnimation() { return pravix::Literal<"block">(); }
    static pravix::String* PunchAnimationEven() { return pravix::Literal<"punchA">(); }
    static pravix::String* PunchAnimationOdd() { return pravix::Literal<"punchB">(); }
    static pravix::String* FighterAnimationPrefix() { return pravix::Literal<"fighter_">(); }
    static pravix::String* HealPartMarker() { return pravix::Literal<"Mend">(); }
    static pravix::String* GuardCursorAnimation() { return pravix::Literal<"guardCursor">(); }
    static pravix::String* GuardHitAnimation() { return pravix::Literal<"guardHit">(); }
    static pravix::String* GuardMissAnimation() { return pravix::Literal<"guardMiss">(); }
    static pravix::String* ComboMusic() { return pravix::Literal<"DuelCombo">(); }
    static pravix::String* DuelMusic() { return pravix::Literal<"DuelTheme">(); }
    static pravix::String* TriumphMusic() { return pravix::Literal<"DuelTriumph">(); }
    static pravix::String* DefeatMusic() { return pravix::Literal<"DuelDefeat">(); }
    static pravix::String* MissSound() { return pravix::Literal<"DuelMiss">(); }
    static pravix::String* PunchHitSound() { return pravix::Literal<"DuelPunch">(); }
    static pravix::String* OpponentHurtSound() { return pravix::Literal<"DuelOpponentHurt">(); }
    static pravix::String* HurtSound() { return pravix::Literal<"DuelHurt">(); }
    static pravix::String* BlockSound() { return pravix::Literal<"DuelBlock">(); }
    static pravix::String* GuardSound() { return pravix::Literal<"DuelGuard">(); }
    static pravix::String* GuardTapSound() { return pravix::Literal<"DuelGuardTap">(); }
    static pravix::String* PanelSound() { return pravix::Literal<"DuelPanel">(); }
    static pravix::String* ExplosionSound() { return pravix::Literal<"DuelExplosion">(); }
    static pravix::String* HitBannerPath() { return pravix::Literal<"Duel/HitBanner">(); }
    static pravix::String* HitFrameMissing() { return pravix::Literal<"DuelScreen: no hit frame in ">(); }

    // Floating texts and the texts of the turns.
    static pravix::String* HealPrefix() { return pravix::Literal<"+">(); }
    static pravix::String* BlueTextPrefix() { return pravix::Literal<"~">(); }
    static pravix::String* GainPrefix() { return pravix::Literal<" +">(); }
    static pravix::String* MissKey() { return pravix::Literal<"duel_miss">(); }
    static pravix::String* DefenceGainKey() { return pravix::Literal<"duel_defence_gain">(); }
    static pravix::String* LastPhaseHintKey() { return pravix::Literal<"duel_last_phase">(); }
    static pravix::String* GuardPerfectKey() { return pravix::Literal<"duel_guard_perfect">(); }
    static pravix::String* GuardGoodKey() { return pravix::Literal<"duel_guard_good">(); }
    static pravix::String* GuardFairKey() { return pravix::Literal<"duel_guard_fair">(); }
    static pravix::String* SecondWindKey() { return pravix::Literal<"duel_second_wind">(); }
    static pravix::String* PowerUpKey1() { return pravix::Literal<"duel_power_up_1">(); }
    static pravix::String* PowerUpKey2() { return pravix::Literal<"duel_power_up_2">(); }
    static pravix::String* PowerUpKey3() { return pravix::Literal<"duel_power_up_3">(); }
    static pravix::String* PowerUpKey4() { return pravix::Literal<"duel_power_up_4">(); }
    static pravix::String* StatusSeparator() { return pravix::Literal<"\n">(); }
    static pravix::String* CounterHeadingKey() { return pravix::Literal<"duel_counter">(); }
    static pravix::String* CounterNameKeyPrefix() { return pravix::Literal<"duel_counter_">(); }
    static pravix::String* CounterJoiner() { return pravix::Literal<": ">(); }

    // The part texts.
    static pravix::String* PartDescriptionSuffix() { return pravix::Literal<"_description">(); }
    static pravix::String* DamageRangeSeparator() { return pravix::Literal<"-">(); }
};
} // namespace Game
