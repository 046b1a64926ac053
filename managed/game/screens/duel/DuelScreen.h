#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/screens/duel/DuelModifier.h"
#include "managed/game/screens/duel/FighterPart.h"
#include "managed/game/world/DuelOpponent.h"
#include "managed/game/world/StatBlock.h"

namespace Game
{
// A turn-based duel of the player's fighter against one opponent: the state both sides' turns share and
// the rules they reckon by. The opponent phase in progress is ScenePlayer::phase, which the opponent's
// stat pieces read.
class DuelScreen : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(DuelScreen, TessalyEngine::PravixBehaviour)
public:
    DuelScreen();

    // Guard windows around the cursor's centre, each half-width on top of the one before.
    static constexpr float kGuardCentre = 0.58f;
    static constexpr float kGuardPerfect = 0.007f;
    static constexpr float kGuardGood = 0.033f;
    static constexpr float kGuardFair = 0.085f;

    // The profile fighter's HP; the setters never raise it past its max HP.
    static int32_t GetFighterHp();
    static int32_t GetFighterMaxHp();
    static void SetFighterHpClamped(int32_t value);
    static void SetFighterHp(int32_t value) { SetFighterHpClamped(value); }
    // Stores the value as the fighter's base max HP and as its HP.
    static void SetFighterBaseHp(int32_t value);

    // The opponent's base HP, and its damage, scaled by the store's factors (1 and stored when missing).
    int32_t GetOpponentMaxHp();
    static float GetOpponentDamageScale();
    int32_t GetFighterDefence();
    // The table's entry at the combo; past its end, the last step goes on.
    static float LookupByCombo(pravix::Array<float>* table, int32_t combo);
    // Never below 0.
    float GetHitChance();
    // May be negative.
    float GetDamageFactor();
    // The table entry at the combo, held at the last one, with the bonus and no modifiers.
    float GetClampedDamageFactor();
    float GetComboValue();
    float GetNegatedCombo() const { return static_cast<float>(-combo); }
    // The int or float field of the name summed over a side's modifiers; another type raises
    // InvalidCastException.
    float SumModifierField(pravix::String* fieldName, bool opponentSide = false);
    static bool AnyBlocksNewEffects(pravix::List<pravix::Ref<DuelModifier>>* modifiers);
    // Each modifier of both sides loses a turn; those with none left go.
    void TickModifiers();
    // Takes out both sides' records of the opponent's pieces and adds them anew for the current phase.
    void RebuildPieceRecords();

    // Whether a roll in [0, 1) hits with the part: a first hit gets 0.1 more, a second 0.05.
    bool IsHit(float roll, FighterPart* part);
    // The rolled damage times the damage factor, more against a charging opponent, less the armour, and
    // never below 0: armour never heals the opponent.
    int32_t DamageToOpponent(int32_t rolled);
    // Heals the fighter by the part's heal times the combo's hits to come; the amount healed.
    int32_t HealFromPart(FighterPart* part);
    // The special attack the roll charges: the first ready one whose weight uses up the roll; -1 when
    // every special attack is cooling down or their weights fall short.
    int32_t PickChargedAttack(float roll);
    // The guard factor of a tap at cursor progress t (bounds inclusive): 2, 1, 0.5, else 0.25.
    static float GuardFactorAt(float t);
    // The damage left after the defence scaled by the guard factor, never below 0.
    static int32_t DamageTaken(int32_t damage, int32_t defence, float guardFactor);
    // The fighter modifier (unless a shield blocks new ones) and the opponent modifier of the attack.
    void AddAttackModifiers(DuelAttack* attack);
    // Adds turns of cooldown to one part drawn from the filled positions after the two body parts; nothing
    // when there is none.
    void AddRandomPartCooldown(int32_t turns);

    pravix::Ref<DuelOpponent> opponent;
    int32_t chargedAttackIndex = -1;
    int32_t opponentHp = 0;
    int32_t opponentPhases = 3;
    pravix::Ref<pravix::List<int32_t>> attackCooldowns;
    pravix::Ref<pravix::List<pravix::Ref<DuelModifier>>> opponentModifiers;
    pravix::Ref<pravix::List<pravix::Ref<DuelModifier>>> fighterModifiers;
    float guardFactor = 1;
    int32_t fighterDefence = 0;
    int32_t combo = 0;
    pravix::Ref<pravix::Array<float>> comboValueTable;
    pravix::Ref<pravix::Array<float>> hitChanceTable;
    pravix::Ref<pravix::Array<float>> damageFactorTable;
    pravix::Ref<StatBlock> bonus;
    pravix::Ref<pravix::String> opponentName;

private:
    // The two lasting records of the opponent's pieces in the current phase.
    DuelModifier* NewFighterPieceRecord();
    DuelModifier* NewOpponentPieceRecord();
};
} // namespace Game
