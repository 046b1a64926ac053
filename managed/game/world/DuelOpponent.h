#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/world/DuelAttack.h"
#include "managed/game/world/PhaseBonusSet.h"

namespace Game
{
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

    PRAVIX_FIELD(animationPrefix, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(introAnimation, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(baseHp, pravix::kFieldPublic, int32_t) = 0;
    // Taken off every hit the fighter lands.
    PRAVIX_FIELD(armour, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(defaultAttack, pravix::kFieldPublic, pravix::Ref<DuelAttack>);
    PRAVIX_FIELD(specialAttacks, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<DuelAttack>>>);
    // A prefab always reads one back, so an attack without a name stands for none.
    PRAVIX_FIELD(counterAttack, pravix::kFieldPublic, pravix::Ref<DuelAttack>);
    PRAVIX_FIELD(pieces, pravix::kFieldPublic, pravix::Ref<PhaseBonusSet>);
};
} // namespace Game
