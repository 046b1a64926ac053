#pragma once
#include <cstdint>

#include "Runtime/Core/Modules/ModuleServiceSlot.h"

// The sizes of the system screens, each named by the opaque handle the shell's display manager keys
// its screens by. The shell's display module fills the slot; without it every size is 0 × 0. Main
// thread.
class IDisplaySizes
{
public:
    virtual ~IDisplaySizes() = default;
    // Both make sure the screen's view and rendering surface exist; a handle of no screen gives 0 × 0.
    virtual void GetSystemSize(const void* display, int32_t& width, int32_t& height) = 0;
    virtual void GetRenderingSize(const void* display, int32_t& width, int32_t& height) = 0;
};

inline void SetDisplaySizes(IDisplaySizes* sizes)
{
    ModuleServiceSlot<IDisplaySizes>::Set(sizes);
}
inline IDisplaySizes* GetDisplaySizes()
{
    return ModuleServiceSlot<IDisplaySizes>::Get();
}
