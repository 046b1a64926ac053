#pragma once
#include <cstdint>

#include "Runtime/Core/Modules/ModuleServiceSlot.h"

class PageBumpAllocator;
class RenderNodeQueue;

// The projectors live with the cameras, above this library: a camera's queue build asks them, through the
// slot the camera module fills, how many nodes they may add and then to add them after the renderers'.
struct ProjectorNodeSource
{
    // The projectors registered now: at most one node each.
    int32_t (*count)();
    // Adds the projectors' nodes from nextIndex on, in their order; returns the index after the last.
    uint32_t (*append)(uint32_t nextIndex, RenderNodeQueue& queue, PageBumpAllocator& allocator);
};

inline void SetProjectorNodeSource(const ProjectorNodeSource* source)
{
    ModuleServiceSlot<ProjectorNodeSource, const ProjectorNodeSource*>::Set(source);
}
inline const ProjectorNodeSource* GetProjectorNodeSource()
{
    return ModuleServiceSlot<ProjectorNodeSource, const ProjectorNodeSource*>::Get();
}
