#pragma once
#include <cstddef>
#include <cstdint>

#include "managed/game/services/ScriptLine.h"

namespace Game
{
// A scene-script step of the director, numbered by its place in a line's order (DirectorSteps.def).
enum class DirectorStep : int32_t
{
#define DIRECTOR_STEP(Name, Number, Runner, ...) Name = Number,
#include "managed/game/effects/DirectorSteps.def"
#undef DIRECTOR_STEP
};

// Which of the director's routines plays a step.
enum class DirectorStepRunner
{
    Director,
    Board,
    Unit,
};

// A step, who plays it and the line's flags that switch it on (unused slots null).
struct DirectorStepInfo
{
    DirectorStep step;
    DirectorStepRunner runner;
    bool ScriptLine::*flags[5];
};

// Every step in the order a line runs them.
inline constexpr DirectorStepInfo kDirectorSteps[] = {
#define DIRECTOR_STEP(Name, Number, Runner, ...) {DirectorStep::Name, DirectorStepRunner::Runner, {__VA_ARGS__}},
#include "managed/game/effects/DirectorSteps.def"
#undef DIRECTOR_STEP
};

inline constexpr size_t kDirectorStepCount = sizeof(kDirectorSteps) / sizeof(kDirectorSteps[0]);

constexpr bool DirectorStepsAscend()
{
    for (size_t i = 1; i < kDirectorStepCount; i++)
        if (static_cast<int32_t>(kDirectorSteps[i - 1].step) >= static_cast<int32_t>(kDirectorSteps[i].step))
            return false;
    return true;
}
static_assert(DirectorStepsAscend(), "a line runs its steps by ascending number, each number once");

constexpr DirectorStepRunner RunnerOf(DirectorStep step)
{
    for (const DirectorStepInfo& info : kDirectorSteps)
        if (info.step == step)
            return info.runner;
    return DirectorStepRunner::Director;
}
} // namespace Game
