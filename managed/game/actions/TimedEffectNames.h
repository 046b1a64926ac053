#pragma once
#include <cstdint>

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/core/GameGenerics.h"
#include "managed/game/effects/ArmourBreakEffect.h"
#include "managed/game/effects/AttackBoostEffect.h"
#include "managed/game/effects/DamageOverTimeEffect.h"
#include "managed/game/effects/DamageOverTimeLightEffect.h"
#include "managed/game/effects/DamageThresholdResetEffect.h"
#include "managed/game/effects/DefenceBoostEffect.h"
#include "managed/game/effects/EmpowerEffect.h"
#include "managed/game/effects/EvasionBoostEffect.h"
#include "managed/game/effects/FlashMarkerEffect.h"
#include "managed/game/effects/FlatDefenceEffect.h"
#include "managed/game/effects/FormationGuardEffect.h"
#include "managed/game/effects/GuardEffect.h"
#include "managed/game/effects/HealingAuraEffect.h"
#include "managed/game/effects/HeavyAttackBoostEffect.h"
#include "managed/game/effects/HobbleEffect.h"
#include "managed/game/effects/PermanentMarkerEEffect.h"
#include "managed/game/effects/PermanentMarkerFEffect.h"
#include "managed/game/effects/PlainDefenceBoostEffect.h"
#include "managed/game/effects/ProvokeEffect.h"
#include "managed/game/effects/SapEffect.h"
#include "managed/game/effects/SkipTurnEffect.h"
#include "managed/game/effects/SlowEffect.h"
#include "managed/game/effects/StunEffect.h"
#include "managed/game/effects/ValueMarkerEffect.h"
#include "managed/game/effects/WeakenEffect.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/VulnerableEffect.h"

namespace Game
{
// The names the scripted actions attach, look up or end timed effects by, each the effects folder's class
// whose fields and use fit it. One table for the actions and the effects: a name's class changes here and
// nowhere else, and kTimedEffectNames lists the same rows by name.
using TimedEffectA = HobbleEffect; // ended by a rally
// A rally's gain and its price (harmful), their factors the evasion added and the attack taken.
using TimedEffectB = EvasionBoostEffect;
using TimedEffectC = WeakenEffect;
// The lingering affliction, at its class's own strength.
using TimedEffectD = SlowEffect;
// The long stance: its factor is the defence added.
using TimedEffectE = FlatDefenceEffect;
// A harmful slowing sweep; its second parameter is the move penalty.
using TimedEffectF = SlowEffect;
using TimedEffectH = AttackBoostEffect;
// A surge of defence, the power-up and invigoration: the amount the actions give is its flat bonus, the
// power-up's share its factor. One class with TimedEffectN, so a power-up finds the one it carries.
using TimedEffectI = DefenceBoostEffect;
using TimedEffectN = TimedEffectI;
// The toggled stance: its parameter is the damage that breaks it.
using TimedEffectK = DamageThresholdResetEffect;
using TimedEffectJ = TimedEffectK;
using TimedEffectL = PlainDefenceBoostEffect;
// Its unit loses its turns; a cleanse or a revive that ends it gives the turn back. A trampled unit gets
// it, and so does one a cleanse may free.
using TimedEffectM = SkipTurnEffect;
using TimedEffectR = SkipTurnEffect;
// A stunned pause after an impact, harmless to cleansing, no value set.
using TimedEffectP = StunEffect;
// The owner's guard lowered after its own heavy blow.
using HeavyActionSelfEffect = ArmourBreakEffect;
// Hits on the struck unit deal factor more.
using StrikeAfterEffect = VulnerableEffect;
// Never cleansed.
using UncleansableEffect = PermanentMarkerEEffect;
// A twin affliction: the evasion and counter chance lowered by its two factors, then its value a turn.
using AfflictFirstEffect = SapEffect;
using AfflictSecondEffect = DamageOverTimeLightEffect;
// A marking strike's mark pins its unit: its value is taken from the move range, which keeps 1 cell.
using MarkingEffect = HobbleEffect;
// A charging unit's state until its release, at its value; no other action gives it, so finding it on a
// unit means the unit is charging.
using ChargeEffect = FormationGuardEffect;
// A shockwave's lingering hurt: its value is the damage a turn.
using ShockwaveEffect = DamageOverTimeEffect;
// The one-turn tag a marking of the target cells leaves; others test for it by its class.
using TargetMarkEffect = PermanentMarkerFEffect;
// A harmful affliction whose factor is the attack taken.
using FactorAffliction = WeakenEffect;
// The lines' affliction, at its class's own strength.
using LineAffliction = SlowEffect;
// The surrounded slam's mark on its one target, its value shown.
using SlamMark = ValueMarkerEffect;
// The slammed units' and the area affliction's: the value is the move penalty.
using SlamHobble = HobbleEffect;
// The slamming unit's own gain, its factor the attack added.
using SlamSelfEffect = AttackBoostEffect;
// A charge held until its release: the amount is the defence added meanwhile.
using ReleaseCharge = FlatDefenceEffect;
// The strikes' lingering affliction: the value is its damage each turn.
using StrikeAffliction = DamageOverTimeEffect;
// Left by a rush on the party units around its landing: the value is the move penalty.
using RushEffect = HobbleEffect;
// A squad rally's, a second wind's and a mass heal's boost, and a fortification's second: its factor only.
using RecoveryBoostEffect = PlainDefenceBoostEffect;
// An empowerment: its attack scale, then its move bonus.
using EmpowermentEffect = EmpowerEffect;
// A hex: hits on its unit deal factor more.
using HexEffect = VulnerableEffect;
// A fortification's first, at its class's own strength.
using FortifyGuardEffect = GuardEffect;
// A brief guard: its evasion and counter bonuses are the action's two factors.
using BriefGuardEffect = GuardEffect;
// A summoner's guard while its minions arrive: the action's parameter is its flat bonus.
using TimedEffectG = DefenceBoostEffect;
// A rally formation's strength: its factor is the attack added.
using TimedEffectQ = AttackBoostEffect;
// An afflicting pull's, at its class's own strength.
using TimedEffectO = SlowEffect;
// A swarm caller's guard for the turn its minions arrive: the call's two settings are its evasion and counter
// bonuses.
using SwarmEffect = GuardEffect;
// What a joint assault leaves on a summoned unit it failed to fell: hits on it deal factor more.
using JointBreakEffect = VulnerableEffect;
// What a team strike of three supporters leaves on a tracked unit it failed to fell: hits on it deal factor
// more.
using TrackedMarkEffect = VulnerableEffect;
// What a boss's change of form leaves on every unit for good: hits on it deal factor more.
using FormChangeEffect = VulnerableEffect;
// The mark a marking action leaves on its target; no value is written.
using MarkKindEffect = FlashMarkerEffect;
// An ally's granted strength: its factor is the attack added.
using AllyGrantEffect = AttackBoostEffect;
// The two self effects written no value, each at its class's own strength.
using PrimarySelfEffect = HeavyAttackBoostEffect;
using SecondarySelfEffect = GuardEffect;
// A focus: its factor is the evasion added.
using FocusSelfEffect = EvasionBoostEffect;
// A lasting self effect: its factor is the defence added, until something ends it.
using LastingSelfEffect = PlainDefenceBoostEffect;
// A unit's self-inflicted burden: its guard broken for a turn.
using BurdenSelfEffect = ArmourBreakEffect;
// A staggering blow's one harmful turn: the stunned unit loses its evasion and counter chance, no value set.
using StaggerEffect = StunEffect;
// A configured aura: it carries the configuring action's eight settings beside its own factor.
using ConfiguredAuraEffect = HealingAuraEffect;
// A renewal's mark on the units of the marked cells: their computer logic is drawn to the caster, its provoker.
using RenewalEffect = ProvokeEffect;

struct TimedEffectRow
{
    const char* effect;
    const char* effectClass;
};

inline constexpr TimedEffectRow kTimedEffectNames[] = {
    {"VulnerableEffect", "VulnerableEffect"},
    {"TimedEffectA", "HobbleEffect"},
    {"TimedEffectB", "EvasionBoostEffect"},
    {"TimedEffectC", "WeakenEffect"},
    {"TimedEffectD", "SlowEffect"},
    {"TimedEffectE", "FlatDefenceEffect"},
    {"TimedEffectF", "SlowEffect"},
    {"TimedEffectH", "AttackBoostEffect"},
    {"TimedEffectI", "DefenceBoostEffect"},
    {"TimedEffectN", "DefenceBoostEffect"},
    {"TimedEffectJ", "DamageThresholdResetEffect"},
    {"TimedEffectK", "DamageThresholdResetEffect"},
    {"TimedEffectL", "PlainDefenceBoostEffect"},
    {"TimedEffectM", "SkipTurnEffect"},
    {"TimedEffectP", "StunEffect"},
    {"TimedEffectR", "SkipTurnEffect"},
    {"HeavyActionSelfEffect", "ArmourBreakEffect"},
    {"StrikeAfterEffect", "VulnerableEffect"},
    {"UncleansableEffect", "PermanentMarkerEEffect"},
    {"AfflictFirstEffect", "SapEffect"},
    {"AfflictSecondEffect", "DamageOverTimeLightEffect"},
    {"MarkingEffect", "HobbleEffect"},
    {"ChargeEffect", "FormationGuardEffect"},
    {"ShockwaveEffect", "DamageOverTimeEffect"},
    {"TargetMarkEffect", "PermanentMarkerFEffect"},
    {"FactorAffliction", "WeakenEffect"},
    {"LineAffliction", "SlowEffect"},
    {"SlamMark", "ValueMarkerEffect"},
    {"SlamHobble", "HobbleEffect"},
    {"SlamSelfEffect", "AttackBoostEffect"},
    {"ReleaseCharge", "FlatDefenceEffect"},
    {"StrikeAffliction", "DamageOverTimeEffect"},
    {"RushEffect", "HobbleEffect"},
    {"RecoveryBoostEffect", "PlainDefenceBoostEffect"},
    {"EmpowermentEffect", "EmpowerEffect"},
    {"HexEffect", "VulnerableEffect"},
    {"FortifyGuardEffect", "GuardEffect"},
    {"BriefGuardEffect", "GuardEffect"},
    {"MarkKindEffect", "FlashMarkerEffect"},
    {"TimedEffectG", "DefenceBoostEffect"},
    {"TimedEffectQ", "AttackBoostEffect"},
    {"TimedEffectO", "SlowEffect"},
    {"SwarmEffect", "GuardEffect"},
    {"JointBreakEffect", "VulnerableEffect"},
    {"TrackedMarkEffect", "VulnerableEffect"},
    {"FormChangeEffect", "VulnerableEffect"},
    {"AllyGrantEffect", "AttackBoostEffect"},
    {"PrimarySelfEffect", "HeavyAttackBoostEffect"},
    {"SecondarySelfEffect", "GuardEffect"},
    {"FocusSelfEffect", "EvasionBoostEffect"},
    {"LastingSelfEffect", "PlainDefenceBoostEffect"},
    {"BurdenSelfEffect", "ArmourBreakEffect"},
    {"StaggerEffect", "StunEffect"},
    {"ConfiguredAuraEffect", "HealingAuraEffect"},
    {"RenewalEffect", "ProvokeEffect"},
};

// The step note of an attachment, made in one source file rather than in every action that attaches.
void NoteTimedEffect(const char* name, bool harmful, ActionResolver* target, int32_t group, int32_t turns);

// Attaches the effect through the generics' forwarders, harmful or not, ticking in the group's part of the
// turn cycle for the turns; the name is the table's, for the step notes.
template <class Effect>
Effect* AttachTimedEffect(const char* name, bool harmful, ActionResolver* target, int32_t group, int32_t turns)
{
    NoteTimedEffect(name, harmful, target, group, turns);
    return harmful ? GameGenerics::ForwardCallTrue<Effect>(target, group, turns)
                   : GameGenerics::ForwardCallFalse<Effect>(target, group, turns);
}
} // namespace Game
