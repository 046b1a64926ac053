#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"
#include "managed/game/state/ConditionRule.h"
#include "managed/game/state/GameStateHub.h"

namespace Game
{
// What the goals met once one of the hub's counts reaches Self's target share: the check, and the progress
// line with the count until the goal is met. No managed class of its own: each goal's managed base stays
// ConditionRule, and each stores its own target.
template <class Self, int32_t GameStateHub::*count> class HubCountRule : public ConditionRule
{
public:
    HubCountRule() = default;
    explicit HubCountRule(pravix::NoInitTag tag) : ConditionRule(tag) {}

    void Check() override
    {
        if (GameStateHub::Instance()->*count >= Me().target)
            SetCompleted(true);
    }
    pravix::String* GetProgressText() override
    {
        if (completed)
            return GetDescription();
        return ProgressLine(GetDescription(), GameStateHub::Instance()->*count, Me().target);
    }
    pravix::String* GetDescription() override { return ReplaceNumber(GetText(), Me().target); }

private:
    Self& Me() { return static_cast<Self&>(*this); }
};
} // namespace Game
