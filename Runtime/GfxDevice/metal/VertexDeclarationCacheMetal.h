#pragma once
#include "Runtime/GfxDevice/VertexDeclarationCache.h"

// A copy of the eight-channel layout; pipelines build their vertex descriptors from it.
class VertexDeclarationMetal : public VertexDeclaration
{
public:
    explicit VertexDeclarationMetal(const VertexDeclarationKey& key) : layout(key) {}
    VertexDeclarationKey layout;
};

class VertexDeclarationCacheMetal : public VertexDeclarationCache
{
public:
    ~VertexDeclarationCacheMetal() override { ReleaseAllDeclarations(); }

protected:
    VertexDeclaration* CreateVertexDeclaration(const VertexDeclarationKey& key) override
    {
        return new VertexDeclarationMetal(key);
    }
    void DestroyVertexDeclaration(VertexDeclaration* declaration) override { delete declaration; }
};
