#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"

namespace Game
{
class GridUnit;

// One hit (a positive amount) or heal (a negative one) that an action hands to the resolver, which
// rewrites the amount with what it applied. Built anew for each resolution.
class ActionPayload : public pravix::Object
{
    PRAVIX_OBJECT(ActionPayload, pravix::Object)
public:
    using UnitList = pravix::List<pravix::Ref<GridUnit>>;

    ActionPayload() = default;
    ActionPayload(int32_t payloadAmount, GridUnit* payloadSource, bool payloadCountsForGoal,
                  UnitList* payloadSharedCredit)
        : amount(payloadAmount), source(payloadSource), countsForGoal(payloadCountsForGoal),
          sharedCredit(payloadSharedCredit)
    {
    }

    PRAVIX_FIELD(amount, pravix::kFieldPublic, int32_t) = 0;
    // The acting unit; none resolves the hit without credit.
    PRAVIX_FIELD(source, pravix::kFieldPublic, pravix::Ref<GridUnit>);
    // A defeat advances the goals that count defeats.
    PRAVIX_FIELD(countsForGoal, pravix::kFieldPublic, bool) = false;
    // Further units credited with a defeat as the source is; may be none.
    PRAVIX_FIELD(sharedCredit, pravix::kFieldPublic, pravix::Ref<UnitList>);
};
} // namespace Game
