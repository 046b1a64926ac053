#pragma once

#include "managed/game/effects/ArmourBreakEffect.h"
#include "managed/game/effects/AttackBoostEffect.h"
#include "managed/game/effects/DamageThresholdResetEffect.h"
#include "managed/game/effects/DefenceBoostEffect.h"
#include "managed/game/effects/EvasionBoostEffect.h"
#include "managed/game/effects/FlatDefenceEffect.h"
#include "managed/game/effects/HobbleEffect.h"
#include "managed/game/effects/PermanentMarkerEEffect.h"
#include "managed/game/effects/PlainDefenceBoostEffect.h"
#include "managed/game/effects/SkipTurnEffect.h"
#include "managed/game/effects/SlowEffect.h"
#include "managed/game/effects/StunEffect.h"
#include "managed/game/effects/VulnerableEffect.h"
#include "managed/game/effects/WeakenEffect.h"

namespace Game
{
// The effect classes the heal, effect and relocation actions attach, look up or end, by the name the actions
// know each by. One name, one row: the class is changed here and nowhere else.
struct SupportActionEffectRow
{
    const char* effect;
    const char* effectClass;
};

inline constexpr SupportActionEffectRow kSupportActionEffects[] = {
    {"VulnerableEffect", "VulnerableEffect"},
    {"TimedEffectA", "HobbleEffect"},
    {"TimedEffectB", "EvasionBoostEffect"},
    {"TimedEffectC", "WeakenEffect"},
    {"TimedEffectD", "SlowEffect"},
    {"TimedEffectE", "FlatDefenceEffect"},
    {"TimedEffectH", "AttackBoostEffect"},
    {"TimedEffectI", "DefenceBoostEffect"},
    {"TimedEffectN", "DefenceBoostEffect"},
    {"TimedEffectJ", "DamageThresholdResetEffect"},
    {"TimedEffectK", "DamageThresholdResetEffect"},
    {"TimedEffectL", "PlainDefenceBoostEffect"},
    {"TimedEffectM", "StunEffect"},
    {"TimedEffectR", "SkipTurnEffect"},
    {"HeavyActionSelfEffect", "ArmourBreakEffect"},
    {"UncleansableEffect", "PermanentMarkerEEffect"},
};

// The same rows as types, for the actions' code.
struct SupportEffects
{
    using Vulnerable = VulnerableEffect;
    // Ended by a rally.
    using TimedEffectA = HobbleEffect;
    // A rally's gain and its price (harmful), their factors the evasion added and the attack taken.
    using TimedEffectB = EvasionBoostEffect;
    using TimedEffectC = WeakenEffect;
    // The lingering affliction, at its class's own strength.
    using TimedEffectD = SlowEffect;
    // The long stance: its factor is the defence added.
    using TimedEffectE = FlatDefenceEffect;
    using TimedEffectH = AttackBoostEffect;
    // The power-up and invigoration: its amount is the flat defence, its factor the share added.
    using TimedEffectI = DefenceBoostEffect;
    using TimedEffectN = TimedEffectI;
    // The toggled stance: its parameter is the damage that breaks it.
    using TimedEffectK = DamageThresholdResetEffect;
    using TimedEffectJ = TimedEffectK;
    using TimedEffectL = PlainDefenceBoostEffect;
    // Cleansed or ended by a revive, each gives its unit's turn back.
    using TimedEffectM = StunEffect;
    using TimedEffectR = SkipTurnEffect;
    using HeavyActionSelf = ArmourBreakEffect;
    // Never cleansed.
    using Uncleansable = PermanentMarkerEEffect;
};
} // namespace Game
