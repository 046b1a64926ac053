#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"

namespace Game
{
// The base of a stage's goals: the kind name by which code finds the goals of a kind in the stage's list,
// the reward and the state flags.
class ConditionRule : public pravix::Object
{
    PRAVIX_OBJECT(ConditionRule, pravix::Object)
public:
    ConditionRule() = default;

    bool IsCompleted() const { return completed; }
    // The completion's sound, reward, notice and profile flag belong to the goal base, not built yet: this
    // stores the value.
    void SetCompleted(bool value);

    pravix::Ref<pravix::String> key;
    int32_t reward = 0;
    bool completed = false;
    // Cleared once the goal can no longer be met in this stage.
    bool achievable = true;
    // Set once the goal was finished at the end of its stage.
    bool closed = false;
};
} // namespace Game
