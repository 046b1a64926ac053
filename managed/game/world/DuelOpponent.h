#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/world/PhaseBonusSet.h"

namespace Game
{
// One attack of a duel opponent: its look and timing, its weight among the special attacks, its damage
// and what it leaves on either side.
class DuelAttack : public pravix::Object
{
    PRAVIX_OBJECT(DuelAttack, pravix::Object)
public:
    DuelAttack();

    pravix::Ref<pravix::String> name;
    pravix::Ref<pravix::String> animationSuffix;
    pravix::Ref<pravix::String> chargeAnimation;
    pravix::Ref<pravix::String> sound;
    // The share of the attack animation at which the hit lands.
    float hitShare = 0.5f;
    float chanceWeight = 0;
    int32_t cooldown = 0;
    int32_t baseDamage = 0;
    int32_t healOpponent = 0;
    int32_t cooldownAllParts = 0;
    int32_t cooldownRandomPart = 0;
    int32_t detonationDamage = 0;
    // Turns of the modifiers it adds; 0 adds none.
    int32_t modifierDuration = 0;
    pravix::Ref<pravix::String> opponentEffectName;
    bool hiddenFlag = false;
    // The fighter modifier it adds.
    int32_t fighterDefence = 0;
    float fighterHitChance = 0;
    int32_t fighterHealPerTurn = 0;
    float fighterDamageFactor = 0;
    int32_t fighterDamagePerTurn = 0;
    int32_t fighterDetonates = 0;
    // The opponent modifier it adds.
    int32_t opponentDefence = 0;
    int32_t opponentHealPerTurn = 0;
};

// The opponent of a duel, read from its prefab: its look, HP and armour, its attacks and the stat pieces
// whose sums over the current phase become both sides' lasting modifiers.
class DuelOpponent : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(DuelOpponent, TessalyEngine::PravixBehaviour)
public:
    DuelOpponent();

    // The piece sums over the pieces of the duel's current phase; 0 without pieces.
    int32_t PieceSumA();
    float PieceSumB();
    float PieceSumC();
    int32_t PieceSumD();
    int32_t PieceSumE();
    float PieceSumF();
    int32_t PieceSumG();
    int32_t PieceSumH();
    // Whether it strikes back at a miss: a counter-attack that is there and named.
    bool HasCounterAttack() const;

    pravix::Ref<pravix::String> animationPrefix;
    pravix::Ref<pravix::String> introAnimation;
    int32_t baseHp = 0;
    // Taken off every hit the fighter lands.
    int32_t armour = 0;
    pravix::Ref<DuelAttack> defaultAttack;
    pravix::Ref<pravix::List<pravix::Ref<DuelAttack>>> specialAttacks;
    // A prefab always reads one back, so an attack without a name stands for none.
    pravix::Ref<DuelAttack> counterAttack;
    pravix::Ref<PhaseBonusSet> pieces;
};
} // namespace Game
