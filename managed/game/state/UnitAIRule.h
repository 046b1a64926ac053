#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"

namespace Game
{
class ActionScriptBase;

// One action of a computer unit and how likely it is to use it: a base chance, bonuses for low health and
// for party units crowding the unit or a target cell, and how the target is picked. Prefab data.
class UnitAIRule : public pravix::Object
{
    PRAVIX_OBJECT(UnitAIRule, pravix::Object)
public:
    UnitAIRule() = default;

    // How the rule picks its target cell.
    enum Targeting : int32_t
    {
        kTopThreat = 0,
        kWeakestThreat = 1,
        kNearestDamagedAlly = 2,
        kFirstOtherCell = 3,
    };

    // The action prefab; the unit's own copy once the logic is set up.
    PRAVIX_FIELD(action, pravix::kFieldPublic, pravix::Ref<ActionScriptBase>);
    PRAVIX_FIELD(chance, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(lowHealthRule, pravix::kFieldPublic, bool) = false;
    // The health share at or below which the bonus applies.
    PRAVIX_FIELD(lowHealthThreshold, pravix::kFieldPublic, float) = 0.3f;
    PRAVIX_FIELD(lowHealthBonus, pravix::kFieldPublic, float) = 0.3f;
    // Party units around the unit itself.
    PRAVIX_FIELD(crowdRule, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(crowdCount, pravix::kFieldPublic, int32_t) = 3;
    PRAVIX_FIELD(crowdBonus, pravix::kFieldPublic, float) = 0.3f;
    // Party units around the best target cell.
    PRAVIX_FIELD(targetCrowdRule, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(targetCrowdCount, pravix::kFieldPublic, int32_t) = 3;
    PRAVIX_FIELD(targetCrowdBonus, pravix::kFieldPublic, float) = 0.3f;
    PRAVIX_FIELD(targeting, pravix::kFieldPublic, int32_t) = kTopThreat;
};
} // namespace Game
