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

    static constexpr pravix::TextConstant<"Brawler"> DefaultOpponentName{};
    static constexpr pravix::TextConstant<"Duel/Opponents/"> OpponentPrefabPath{};
    static constexpr pravix::TextConstant<"Duel/OpponentAtlases/"> OpponentAtlasPath{};
    static constexpr pravix::TextConstant<"Duel/Opponents/Brawler"> DefaultOpponentPath{};
    static constexpr pravix::TextConstant<"DuelScreen: no opponent named "> MissingOpponentPrefix{};
    static constexpr pravix::TextConstant<"duelSeen"> SeenFlagPrefix{};
    static constexpr pravix::TextConstant<"DuelAssemble"> AssembleSound{};
    static constexpr pravix::TextConstant<"Duel/Assemble"> AssembleEffectPath{};
    static constexpr pravix::TextConstant<"Duel"> TextTable{};
    static constexpr pravix::TextConstant<"Duel"> DuelSceneName{};
    static constexpr pravix::TextConstant<"00"> NumberFormat{};
    static constexpr pravix::TextConstant<"0.00"> FactorFormat{};
    static constexpr pravix::TextConstant<"%"> PercentSuffix{};
    static constexpr pravix::TextConstant<"gloves_"> PieceSpritePrefix1{};
    static constexpr pravix::TextConstant<"core_"> PieceSpritePrefix2{};
    static constexpr pravix::TextConstant<"boots_"> PieceSpritePrefix3{};
    static constexpr pravix::TextConstant<"charm_"> PieceSpritePrefix4{};
    static constexpr pravix::TextConstant<"overlay_"> OverlaySpritePrefix{};
    static constexpr pravix::TextConstant<"Pieces"> PieceAtlasPrefix{};
    static constexpr pravix::TextConstant<"_"> NameSeparator{};

    // Fields of DuelModifier that the turn rules sum by name.
    static constexpr pravix::TextConstant<"healPerTurn"> HealPerTurnField{};
    static constexpr pravix::TextConstant<"damagePerTurn"> DamagePerTurnField{};
    static constexpr pravix::TextConstant<"defence"> DefenceField{};
    static constexpr pravix::TextConstant<"hitChance"> HitChanceField{};
    static constexpr pravix::TextConstant<"damageFactor"> DamageFactorField{};

    // The game mode's scene multipliers scale the opponent's HP and damage.
    static pravix::String* OpponentHpScaleKey() { return GameModeSettings::SceneGoalKey(); }
    static pravix::String* OpponentDamageScaleKey() { return GameModeSettings::SceneValueKey(); }

    // The modifier description.
    static constexpr pravix::TextConstant<"\n(+) "> ModifierPlusPrefix{};
    static constexpr pravix::TextConstant<"\n(-) "> ModifierMinusPrefix{};
    static constexpr pravix::TextConstant<" ("> DurationOpening{};
    static constexpr pravix::TextConstant<" "> DurationSeparator{};
    static constexpr pravix::TextConstant<")"> DurationClosing{};
    static constexpr pravix::TextConstant<"duel_turn"> TurnKey{};
    static constexpr pravix::TextConstant<"duel_turns"> TurnsKey{};
    static constexpr pravix::TextConstant<"duel_heal_per_turn"> HealPerTurnLabelKey{};
    static constexpr pravix::TextConstant<"duel_damage_per_turn"> DamagePerTurnLabelKey{};
    static constexpr pravix::TextConstant<"duel_hit_chance"> HitChanceLabelKey{};
    static constexpr pravix::TextConstant<"duel_damage_factor"> DamageFactorLabelKey{};
    static constexpr pravix::TextConstant<"duel_defence"> DefenceLabelKey{};
    static constexpr pravix::TextConstant<"duel_stat_h"> StatHLabelKey{};
    static constexpr pravix::TextConstant<"duel_stat_f"> StatFLabelKey{};
    static constexpr pravix::TextConstant<"duel_blocking"> BlockingKey{};
    static constexpr pravix::TextConstant<"duel_detonation"> DetonationKey{};

    // Animation suffixes, sounds, music and resources of the turns.
    static constexpr pravix::TextConstant<"idle"> IdleAnimation{};
    static constexpr pravix::TextConstant<"hurt"> HurtAnimation{};
    static constexpr pravix::TextConstant<"kick"> KickAnimation{};
    static constexpr pravix::TextConstant<"block"> BlockAnimation{};
    static constexpr pravix::TextConstant<"punchA"> PunchAnimationEven{};
    static constexpr pravix::TextConstant<"punchB"> PunchAnimationOdd{};
    static constexpr pravix::TextConstant<"fighter_"> FighterAnimationPrefix{};
    static constexpr pravix::TextConstant<"Mend"> HealPartMarker{};
    static constexpr pravix::TextConstant<"guardCursor"> GuardCursorAnimation{};
    static constexpr pravix::TextConstant<"guardHit"> GuardHitAnimation{};
    static constexpr pravix::TextConstant<"guardMiss"> GuardMissAnimation{};
    static constexpr pravix::TextConstant<"DuelCombo"> ComboMusic{};
    static constexpr pravix::TextConstant<"DuelTheme"> DuelMusic{};
    static constexpr pravix::TextConstant<"DuelTriumph"> TriumphMusic{};
    static constexpr pravix::TextConstant<"DuelDefeat"> DefeatMusic{};
    static constexpr pravix::TextConstant<"DuelMiss"> MissSound{};
    static constexpr pravix::TextConstant<"DuelPunch"> PunchHitSound{};
    static constexpr pravix::TextConstant<"DuelOpponentHurt"> OpponentHurtSound{};
    static constexpr pravix::TextConstant<"DuelHurt"> HurtSound{};
    static constexpr pravix::TextConstant<"DuelBlock"> BlockSound{};
    static constexpr pravix::TextConstant<"DuelGuard"> GuardSound{};
    static constexpr pravix::TextConstant<"DuelGuardTap"> GuardTapSound{};
    static constexpr pravix::TextConstant<"DuelPanel"> PanelSound{};
    static constexpr pravix::TextConstant<"DuelExplosion"> ExplosionSound{};
    static constexpr pravix::TextConstant<"Duel/HitBanner"> HitBannerPath{};
    static constexpr pravix::TextConstant<"DuelScreen: no hit frame in "> HitFrameMissing{};

    // Floating texts and the texts of the turns.
    static constexpr pravix::TextConstant<"+"> HealPrefix{};
    static constexpr pravix::TextConstant<"~"> BlueTextPrefix{};
    static constexpr pravix::TextConstant<" +"> GainPrefix{};
    static constexpr pravix::TextConstant<"duel_miss"> MissKey{};
    static constexpr pravix::TextConstant<"duel_defence_gain"> DefenceGainKey{};
    static constexpr pravix::TextConstant<"duel_last_phase"> LastPhaseHintKey{};
    static constexpr pravix::TextConstant<"duel_guard_perfect"> GuardPerfectKey{};
    static constexpr pravix::TextConstant<"duel_guard_good"> GuardGoodKey{};
    static constexpr pravix::TextConstant<"duel_guard_fair"> GuardFairKey{};
    static constexpr pravix::TextConstant<"duel_second_wind"> SecondWindKey{};
    static constexpr pravix::TextConstant<"duel_power_up_1"> PowerUpKey1{};
    static constexpr pravix::TextConstant<"duel_power_up_2"> PowerUpKey2{};
    static constexpr pravix::TextConstant<"duel_power_up_3"> PowerUpKey3{};
    static constexpr pravix::TextConstant<"duel_power_up_4"> PowerUpKey4{};
    static constexpr pravix::TextConstant<"\n"> StatusSeparator{};
    static constexpr pravix::TextConstant<"duel_counter"> CounterHeadingKey{};
    static constexpr pravix::TextConstant<"duel_counter_"> CounterNameKeyPrefix{};
    static constexpr pravix::TextConstant<": "> CounterJoiner{};

    // The part texts.
    static constexpr pravix::TextConstant<"_description"> PartDescriptionSuffix{};
    static constexpr pravix::TextConstant<"-"> DamageRangeSeparator{};
};
} // namespace Game
