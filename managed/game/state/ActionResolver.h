#pragma once
#include <cstdint>

#include "Platform/Pravix/Coroutine.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class ActionPayload;
class BreakableTarget;
class GridUnit;
class SpriteView;
class UnitEffectBase;
class VulnerableEffect;

// What a unit or a breakable board object has left to take: its health and defence, and the side it fights
// on (0 the party). Every hit and heal of the battle goes through Run, which applies it, shows its number,
// raises the events reactions listen to and waits for those reactions. Main thread only.
class ActionResolver : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(ActionResolver, TessalyEngine::PravixBehaviour)
public:
    ActionResolver() = default;

    // The effect whose factor raises the damage the resolver's unit takes; the effects' role table names it
    // from here.
    using Amplifier = VulnerableEffect;

    static constexpr pravix::TextConstant<"hurt"> HurtName{};
    static constexpr pravix::TextConstant<"dodge"> NudgeSoundName{};
    static constexpr pravix::TextConstant<"dodge"> NudgeEffectName{};
    static constexpr pravix::TextConstant<"Damage"> NumberLabelName{};
    static constexpr pravix::TextConstant<"ActionResolver: "> HitLogPrefix{};
    static constexpr pravix::TextConstant<" hits "> HitText{};
    static constexpr pravix::TextConstant<"a hit strikes "> UnsourcedHitText{};
    static constexpr pravix::TextConstant<" for "> HitAmountText{};
    static constexpr pravix::TextConstant<", "> HitSeparator{};
    static constexpr pravix::TextConstant<" health left"> HitHealthText{};
    // The special hit (this target struck by a member whose actor's name holds the attacker text) and the
    // special defeat (a target whose name holds the kill text) each earn an achievement; the hit is kept.
    static constexpr pravix::TextConstant<"Stone Colossus"> SpecialTargetName{};
    static constexpr pravix::TextConstant<"[apprentice]"> SpecialAttackerText{};
    static constexpr pravix::TextConstant<"[elusive]"> SpecialKillText{};
    static constexpr pravix::TextConstant<"specialHitEarned"> SpecialHitKey{};

    // Reaction ids of a defeat: the victor's line, else the fallen unit's.
    static constexpr int32_t kVictorReactionId = 6;
    static constexpr int32_t kFallenReactionId = 16;
    // A reaction that never lowers its unit's count is given this long before the resolution goes on.
    static constexpr int32_t kReactionWaitFrames = 600;
    static constexpr float kPopupRise = 0.07f;
    static constexpr float kPopupScaleStep = 0.12f;
    static constexpr float kPopupLifetime = 1.3f;
    static constexpr float kNudgeDistance = 0.01f;
    static constexpr float kNudgeSeconds = 0.25f;

    // The top depth of the unit's view, else of the first widget on or below it, else 0.
    static int32_t GetUnitDepth(GridUnit* unit);
    // The same for the resolver's own object, which may be a board object without a unit.
    int32_t GetUnitDepth();

    // Raises maxHealth to at least 1, caches the view and the breakable target, and clears damageTaken.
    PRAVIX_MESSAGE(void, Start);

    // Applies the payload (damage above 0, healing below) and returns the resolution unstarted. A disabled
    // resolver ignores it.
    pravix::Routine Run(ActionPayload* payload, bool showNumber, bool applyDefence, bool raiseEvents);
    pravix::Routine MakeNumberPopupRoutine(ActionPayload* payload, bool fadeAlways);
    // The struck-but-missed look: a sound, a puff above the unit and, with a view, a nudge right and back.
    pravix::Routine MakeHitNudgeRoutine();
    // The one wait on a unit's reactions: a frame at a time until its pendingReactions is back at the
    // snapshot; a count still raised after maxFrames is logged as an error naming the unit and the event, and
    // the wait ends so that the battle goes on.
    static pravix::Routine MakeReactionWaitRoutine(GridUnit* unit, int32_t snapshot, const char* eventName,
                                                   int32_t maxFrames = kReactionWaitFrames);

    // A new effect of class T on the resolver's object, ticking in the side's part of the turn cycle; turns
    // -1 lasts until something ends it.
    template <class T> T* AddEffect(int32_t tickPhase, int32_t turns, bool harmful)
    {
        T* effect = GetGameObject()->template AddComponent<T>();
        SetUpEffect(effect, tickPhase, turns, harmful);
        return effect;
    }
    // What AddEffect gives a new effect, for an effect added by its registered name.
    static void SetUpEffect(UnitEffectBase* effect, int32_t tickPhase, int32_t turns, bool harmful);

    PRAVIX_FIELD(maxHealth, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(health, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(defence, pravix::kFieldPublic, int32_t) = 0;
    // The chance an evadable action misses the unit.
    PRAVIX_FIELD(evasion, pravix::kFieldPublic, float) = 0;
    // Clear while the unit is hidden from the other side's threat ranking.
    PRAVIX_FIELD(detectable, pravix::kFieldPublic, bool) = true;
    PRAVIX_FIELD(group, pravix::kFieldPublic, int32_t) = 0;
    // Every amount resolved, heals counting negative.
    PRAVIX_FIELD(damageTaken, pravix::kFieldPublic, int32_t) = 0;
    // Never pushed, never evades or counters.
    PRAVIX_FIELD(immovable, pravix::kFieldPublic, bool) = false;
    // A fallen unit that drops no items.
    PRAVIX_FIELD(noDrop, pravix::kFieldPublic, bool) = false;
    // None for a board object.
    pravix::Ref<SpriteView> view;
    pravix::Ref<BreakableTarget> breakable;
    pravix::Ref<TessalyEngine::GameObject> popupLabel;
    float popupScale = 0;

private:
    // Damage becomes at least 1 after the amplifier and the defence; the payload keeps what was applied.
    void AdjustDamage(ActionPayload* payload, bool applyDefence);
    // "ActionResolver: <source> hits <target> for <n>, <health> health left", one line per hit that hurts.
    void LogHit(GridUnit* source, int32_t dealt);
    void ReportSpecialHit(ActionPayload* payload);
    void ReportSpecialDefeat();
    pravix::Routine Defeat(ActionPayload* payload);
};
} // namespace Game
