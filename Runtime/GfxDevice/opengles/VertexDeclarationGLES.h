#pragma once
#include "Runtime/GfxDevice/VertexDeclarationCache.h"

// The OpenGL ES device's vertex declaration: the channel layout it was made for, which the draw path turns
// into vertex attributes at each draw.
class VertexDeclarationGLES : public VertexDeclaration
{
public:
    explicit VertexDeclarationGLES(const VertexDeclarationKey& key) : layout(key) {}

    const VertexDeclarationKey layout;
};

// One declaration per distinct layout; the device empties it at its destruction.
class VertexDeclarationCacheGLES : public VertexDeclarationCache
{
public:
    VertexDeclarationCacheGLES() = default;
    ~VertexDeclarationCacheGLES() override { ReleaseAllDeclarations(); }
    VertexDeclarationCacheGLES(const VertexDeclarationCacheGLES&) = delete;
    VertexDeclarationCacheGLES& operator=(const VertexDeclarationCacheGLES&) = delete;

protected:
    VertexDeclaration* CreateVertexDeclaration(const VertexDeclarationKey& key) override
    {
        return new VertexDeclarationGLES(key);
    }
    void DestroyVertexDeclaration(VertexDeclaration* declaration) override { delete declaration; }
};
