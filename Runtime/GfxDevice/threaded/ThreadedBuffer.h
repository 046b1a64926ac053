#pragma once
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

// The client's stand-in for a device buffer: handed out at once, its concrete buffer filled in by the
// worker when it performs the creating command. Only the worker reads or writes the concrete pointer.
class ThreadedBuffer : public GfxBuffer
{
public:
    GfxBuffer* real = nullptr;
};

// The concrete buffer behind a client's handle; null for none.
inline GfxBuffer* RealBuffer(GfxBuffer* handle)
{
    return handle != nullptr ? static_cast<ThreadedBuffer*>(handle)->real : nullptr;
}
