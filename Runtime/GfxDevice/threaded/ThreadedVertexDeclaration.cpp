#include "Runtime/GfxDevice/threaded/ThreadedVertexDeclaration.h"

#include "Runtime/GfxDevice/GfxDevice.h"

VertexDeclaration* ResolveVertexDeclaration(GfxDevice& device, VertexDeclaration* proxy)
{
    if (proxy == nullptr)
        return nullptr;
    auto* threaded = static_cast<ThreadedVertexDeclaration*>(proxy);
    if (threaded->real == nullptr)
        threaded->real = device.LookupVertexDeclaration(threaded->layout);
    return threaded->real;
}
