#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"

namespace Game
{
// A timed change to one side of the duel. The duel sums the stat fields over a side's modifiers by name.
class DuelModifier : public pravix::Object
{
    PRAVIX_OBJECT(DuelModifier, pravix::Object)
public:
    DuelModifier();

    static constexpr int32_t kPermanentTurns = 2147483647;

    // "" for a permanent modifier (above 99 turns), else the turns left and the word for one or several.
    pravix::String* GetDurationText();
    // One line per stat that is not 0 and the two flags' lines, without the leading line breaks.
    pravix::String* Describe();

    PRAVIX_FIELD(turnsLeft, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(healPerTurn, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(defence, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(hitChance, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(damagePerTurn, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(statH, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(statF, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(blocksNewEffects, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(detonates, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(fromPieces, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(hiddenFlag, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(effectName, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(showOnOpponent, pravix::kFieldPublic, bool) = false;
};
} // namespace Game
