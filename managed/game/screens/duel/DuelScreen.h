#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/AudioSource.h"
#include "managed/engine/Behaviour.h"
#include "managed/engine/Camera.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/screens/duel/DuelModifier.h"
#include "managed/game/services/FighterPart.h"
#include "managed/game/services/StatBlock.h"
#include "managed/game/uitoolkit/atlas/KiteAtlas.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"
#include "managed/game/world/DuelOpponent.h"

namespace Game
{
class GameAudio;
class PlayerProfile;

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

    // In the duel scene itself the duel sets itself up, against the opponent it was saved with. A profile
    // without a fighter makes one first and waits a frame for the fighter's own start to equip it.
    PRAVIX_MESSAGE(pravix::Routine, Start);
    // The duel against the opponent prefab of the name, the default opponent when there is none; ends by
    // starting the intro.
    void Setup(pravix::String* name);
    // Activates the background at the index alone; an index past the list leaves none active.
    void ShowBackground(int32_t index);
    pravix::Routine Intro();

    // The status labels: the fighter's modifiers, the opponent's and the counter-attack's name.
    void RefreshStatusLabels();

    // The fighter's side: one turn or one more choice within a combo, an attack of a part with its hits
    // to come, the end of the turn, and the rest of the fighter's animation.
    pravix::Routine FighterTurn();
    // From a part button: a part that is cooling down is refused.
    PRAVIX_MESSAGE(void, SelectPart, int32_t index);
    pravix::Routine FighterAttack(FighterPart* part, int32_t hits);
    pravix::Routine EndFighterTurn(bool fighterAgain);
    pravix::Routine WaitFighterAnimation();
    // The opponent's side: three basic attacks while nothing is charged, else the charged special attack.
    pravix::Routine OpponentTurn();
    // Without the guard game the defence counts once.
    pravix::Routine OpponentAttack(DuelAttack* attack, bool guardGame);
    pravix::Routine GuardGame();
    // The endings: the first fall of the fighter turns into the second wind.
    pravix::Routine Victory();
    pravix::Routine Defeat();
    pravix::Routine SecondWind();
    pravix::Routine PowerUp();
    pravix::Routine ResetPartCooldowns();
    void ReportResult(bool won);

    // What the duel shows, each frame: combo, hit chance and damage factor, HP bars and numbers, the camera,
    // the speed lines, the sway and the pieces that follow the body's frame.
    PRAVIX_MESSAGE(void, Update);
    void SyncPieceSprites();
    void ShowPartButtons(bool show);
    PRAVIX_MESSAGE(void, EnableButtonColliders);
    PRAVIX_MESSAGE(void, HideMessagePanel);
    // The value tweens of the power-up hand over their values as floats.
    PRAVIX_MESSAGE(void, SetFighterHpValue, float value);
    PRAVIX_MESSAGE(void, SetFighterBaseHpValue, float value);
    pravix::Routine HideMessagePanelAfter(float seconds);
    void FloatText(bool fighterSide, pravix::String* text);
    void FlashMarker(bool good, bool repeat);
    static void PlaySpriteAnimation(KiteSpriteAnimation* animation, pravix::String* namePrefix, bool loop);
    void PlayOpponentAnimation(pravix::String* suffix, bool loop);
    // The empty suffix is the fighter's rest pose, its idle animation: every frame of the body starts with the
    // bare prefix.
    void PlayFighterAnimation(pravix::String* suffix, bool loop);

    PRAVIX_FIELD(battleCamera, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Camera>);
    PRAVIX_FIELD(swayRoot, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(deferredBehaviourB, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Behaviour>);
    PRAVIX_FIELD(deferredBehaviourA, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Behaviour>);
    PRAVIX_FIELD(opponent, pravix::kFieldPublic, pravix::Ref<DuelOpponent>);
    PRAVIX_FIELD(opponentSprite, pravix::kFieldPublic, pravix::Ref<KiteSprite>);
    PRAVIX_FIELD(opponentAnimation, pravix::kFieldPublic, pravix::Ref<KiteSpriteAnimation>);
    PRAVIX_FIELD(opponentHpBar, pravix::kFieldPublic, pravix::Ref<KiteSprite>);
    PRAVIX_FIELD(chargedAttackIndex, pravix::kFieldPublic, int32_t) = -1;
    PRAVIX_FIELD(opponentHp, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(opponentPhases, pravix::kFieldPublic, int32_t) = 3;
    PRAVIX_FIELD(chargeAnimation, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(attackCooldowns, pravix::kFieldPublic, pravix::Ref<pravix::List<int32_t>>);
    PRAVIX_FIELD(opponentModifiers, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<DuelModifier>>>);
    PRAVIX_FIELD(partButtons, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<KiteSprite>>>);
    PRAVIX_FIELD(partCooldownLabels, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<UILabel>>>);
    PRAVIX_FIELD(fighterRoot, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(fighterAnimation, pravix::kFieldPublic, pravix::Ref<KiteSpriteAnimation>);
    PRAVIX_FIELD(fighterSprites, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<KiteSprite>>>);
    PRAVIX_FIELD(fighterHpBar, pravix::kFieldPublic, pravix::Ref<KiteSprite>);
    PRAVIX_FIELD(opponentNextBar, pravix::kFieldPublic, pravix::Ref<KiteSprite>);
    PRAVIX_FIELD(animationStep, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(fighterAnimationLength, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(hitDelay, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(selectedPart, pravix::kFieldPublic, int32_t) = -1;
    PRAVIX_FIELD(lingeringEffect, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(fighterDown, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(pieceAtlases, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<KiteAtlas>>>);
    PRAVIX_FIELD(fighterModifiers, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<DuelModifier>>>);
    PRAVIX_FIELD(lastPieceSuffix, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(overlaySuffix, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(comboLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(comboBadge, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(hitPulseTarget, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(hitChanceLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(damageFactorLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(partPanel, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(barColours, pravix::kFieldPublic, pravix::Ref<pravix::List<TessalyEngine::Color>>);
    PRAVIX_FIELD(rosterMarkers, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<KiteSprite>>>);
    PRAVIX_FIELD(punchTarget, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(speedLinesA, pravix::kFieldPublic, pravix::Ref<KiteWidget>);
    PRAVIX_FIELD(speedLinesB, pravix::kFieldPublic, pravix::Ref<KiteWidget>);
    PRAVIX_FIELD(explosionPrefab, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(impactPrefab, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(goodMarker, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(badMarker, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(introObjectA, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Component>);
    PRAVIX_FIELD(introObjectB, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Component>);
    PRAVIX_FIELD(opponentTextTemplate, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(fighterTextTemplate, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(fighterHpLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(opponentHpLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(chargeWarning, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Component>);
    PRAVIX_FIELD(fighterStatusLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(opponentStatusLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(messagePanel, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(secondWindBanner, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(secondWindUsed, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(fighterBarSpeed, pravix::kFieldPublic, float) = 0.2f;
    PRAVIX_FIELD(guardPanel, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(guardCursor, pravix::kFieldPublic, pravix::Ref<KiteSpriteAnimation>);
    PRAVIX_FIELD(guardMarker, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Component>);
    PRAVIX_FIELD(guardResultLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(guardFactor, pravix::kFieldPublic, float) = 1;
    PRAVIX_FIELD(backgrounds, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<TessalyEngine::GameObject>>>);
    PRAVIX_FIELD(fighterDefence, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(combo, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(comboValueTable, pravix::kFieldPublic, pravix::Ref<pravix::Array<float>>);
    PRAVIX_FIELD(hitChanceTable, pravix::kFieldPublic, pravix::Ref<pravix::Array<float>>);
    PRAVIX_FIELD(damageFactorTable, pravix::kFieldPublic, pravix::Ref<pravix::Array<float>>);
    PRAVIX_FIELD(swayDirection, pravix::kFieldPublic, int32_t) = 1;
    PRAVIX_FIELD(swayPhase, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(comboMusic, pravix::kFieldPublic, pravix::Ref<TessalyEngine::AudioSource>);
    PRAVIX_FIELD(scriptedDuel, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(turnNumber, pravix::kFieldPublic, int32_t) = 1;
    PRAVIX_FIELD(bonus, pravix::kFieldPublic, pravix::Ref<StatBlock>);
    PRAVIX_FIELD(opponentName, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    // The duel's own routines under way (its set-up, intro, turns, attacks, guard game and endings, not its
    // effects): one of them runs for as long as the duel goes on, each starting the next before it ends, so
    // none with the duel still there means one of them failed.
    int32_t runningRoutines = 0;

private:
    // Counts one of the duel's own routines, however it ends.
    struct RoutineGuard
    {
        explicit RoutineGuard(DuelScreen* owner) : duel(owner) { duel->runningRoutines++; }
        ~RoutineGuard() { duel->runningRoutines--; }
        RoutineGuard(const RoutineGuard&) = delete;
        RoutineGuard& operator=(const RoutineGuard&) = delete;
        DuelScreen* duel;
    };
    // The set-up's steps.
    void ShowFighterPieces(PlayerProfile* profile);
    void SetUpPartButtons();
    // An attack's steps that take no time, in the order it takes them.
    void StartAttackAnimation(FighterPart* part);
    // True when the part's launch sound waits for its hit or gain, and the attack for a frame.
    bool PlayLaunchSound(FighterPart* part, GameAudio* audio);
    // Stops the fighter's animation on the frame its part hits in.
    bool HitFrameShown(pravix::String* frameText);
    void ShowPartHit(FighterPart* part, GameAudio* audio);
    void ApplyPartGains(FighterPart* part, pravix::String* launch, GameAudio* audio);
    void StrikeOpponent(FighterPart* part, GameAudio* audio);
    void StartVictory(FighterPart* part);
    void ShowPhaseBroken(GameAudio* audio);
    pravix::Routine FloatTextRoutine(bool fighterSide, pravix::String* text);
    pravix::Routine FlashMarkerRoutine(bool good, bool repeat);
    pravix::Routine CounterAttack();
    pravix::Routine BreakPhase();
    // The opponent loops its idle animation and the charge animation comes from its modifiers' effects.
    void IdleAfterAttack();
    // An explosion beside the object: a clone parented to the object's parent, gone after 1.1 s.
    void Explode(TessalyEngine::GameObject* near, TessalyEngine::Vector3 offset);
    // The parts the fighter shows, by button position; null where there is none.
    static FighterPart* PartAt(int32_t index);
    // The two lasting records of the opponent's pieces in the current phase.
    DuelModifier* NewFighterPieceRecord();
    DuelModifier* NewOpponentPieceRecord();
};
} // namespace Game
