#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"

namespace Game
{
// One attack of a duel opponent: its look and timing, its weight among the special attacks, its damage
// and what it leaves on either side.
class DuelAttack : public pravix::Object
{
    PRAVIX_OBJECT(DuelAttack, pravix::Object)
public:
    DuelAttack();

    PRAVIX_FIELD(name, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(animationSuffix, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(chargeAnimation, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(sound, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    // The share of the attack animation at which the hit lands.
    PRAVIX_FIELD(hitShare, pravix::kFieldPublic, float) = 0.5f;
    PRAVIX_FIELD(chanceWeight, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(cooldown, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(baseDamage, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(healOpponent, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(cooldownAllParts, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(cooldownRandomPart, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(detonationDamage, pravix::kFieldPublic, int32_t) = 0;
    // Turns of the modifiers it adds; 0 adds none.
    PRAVIX_FIELD(modifierDuration, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(opponentEffectName, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(hiddenFlag, pravix::kFieldPublic, bool) = false;
    // The fighter modifier it adds.
    PRAVIX_FIELD(fighterDefence, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(fighterHitChance, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(fighterHealPerTurn, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(fighterDamageFactor, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(fighterDamagePerTurn, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(fighterDetonates, pravix::kFieldPublic, int32_t) = 0;
    // The opponent modifier it adds.
    PRAVIX_FIELD(opponentDefence, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(opponentHealPerTurn, pravix::kFieldPublic, int32_t) = 0;
};
} // namespace Game
