#pragma once
#include "Runtime/GfxDevice/VertexDeclarationCache.h"

class GfxDevice;

// The client's stand-in for a device declaration. No command creates it: the render thread looks the
// layout up on the concrete device the first time a draw uses it, and keeps the result in the cell.
class ThreadedVertexDeclaration : public VertexDeclaration
{
public:
    explicit ThreadedVertexDeclaration(const VertexDeclarationKey& key) : layout(key) {}

    // The concrete declaration, written once by the thread that executes the device.
    VertexDeclaration* real = nullptr;
    // A copy: the caller's layout may change or vanish after the look-up.
    const VertexDeclarationKey layout;
};

// The concrete declaration behind a proxy, looked up on first use; null for a null proxy. Only on the
// thread that executes the device.
VertexDeclaration* ResolveVertexDeclaration(GfxDevice& device, VertexDeclaration* proxy);

// The client's declarations: one proxy per distinct layout.
class ThreadedVertexDeclarationCache : public VertexDeclarationCache
{
public:
    ThreadedVertexDeclarationCache() = default;
    ~ThreadedVertexDeclarationCache() override { ReleaseAllDeclarations(); }

protected:
    VertexDeclaration* CreateVertexDeclaration(const VertexDeclarationKey& key) override
    {
        return new ThreadedVertexDeclaration(key);
    }
    void DestroyVertexDeclaration(VertexDeclaration* declaration) override { delete declaration; }
};
