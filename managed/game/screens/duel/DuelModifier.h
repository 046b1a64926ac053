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

    int32_t turnsLeft = 0;
    int32_t healPerTurn = 0;
    int32_t defence = 0;
    float hitChance = 0;
    float damageFactor = 0;
    int32_t damagePerTurn = 0;
    int32_t statH = 0;
    float statF = 0;
    bool blocksNewEffects = false;
    int32_t detonates = 0;
    bool fromPieces = false;
    bool hiddenFlag = false;
    pravix::Ref<pravix::String> effectName;
    bool showOnOpponent = false;
};
} // namespace Game
