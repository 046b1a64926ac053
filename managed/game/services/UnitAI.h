#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/List.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class ActionScriptBase;
class GridUnit;

// One party unit in a computer unit's threat list: how much it draws the computer, and its last score.
class ThreatEntry : public pravix::Object
{
    PRAVIX_OBJECT(ThreatEntry, pravix::Object)
public:
    ThreatEntry() = default;
    ThreatEntry(GridUnit* entryUnit, float entryWeight) : weight(entryWeight), unit(entryUnit) {}

    int32_t memberId = 0;
    // Added into the score at each threat update; effects raise and lower it.
    float weight = 0;
    float score = 0;
    pravix::Ref<GridUnit> unit;
};

// How much the computer's choice of action favours one action.
class AiActionWeight : public pravix::Object
{
    PRAVIX_OBJECT(AiActionWeight, pravix::Object)
public:
    AiActionWeight() = default;

    pravix::Ref<ActionScriptBase> action;
    float weight = 0;
};

// The computer logic of a unit of the other side: its threat list over the party and the weights of its
// actions. Main thread only.
class UnitAI : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(UnitAI, TessalyEngine::PravixBehaviour)
public:
    UnitAI();

    // The first entry of the unit, or none.
    ThreatEntry* FindThreatEntry(GridUnit* target);

    pravix::Ref<pravix::List<pravix::Ref<ThreatEntry>>> threats;
    // Set, the next turn plays the unit's preset action.
    bool usePreferredAction = false;
    pravix::Ref<pravix::Array<pravix::Ref<AiActionWeight>>> actionWeights;
    pravix::Ref<pravix::List<pravix::Ref<AiActionWeight>>> extraWeights;
};
} // namespace Game
