#pragma once
#include <cstdint>

struct JobGroup;

using JobFunction = void (*)(void* userData);
using JobForEachFunction = void (*)(void* userData, unsigned index);
using JobCompletionFunction = void (*)(void* userData);

// A fence on one scheduled job group: the group and the tag it will carry once complete. Groups are
// recycled but their tags only grow, so a handle kept after its group came back still reads complete.
// An empty handle counts as complete.
struct JobGroupHandle
{
    JobGroup* group = nullptr;
    uint32_t version = 0;

    bool IsEmpty() const { return group == nullptr; }
    void Clear() { *this = JobGroupHandle(); }
};
