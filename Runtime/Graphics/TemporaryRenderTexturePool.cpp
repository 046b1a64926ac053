#include "Runtime/Graphics/TemporaryRenderTexturePool.h"

namespace temporaryrendertexturepooldetail
{
TemporaryRenderTexturePool* s_Instance = nullptr;
}

TemporaryRenderTexturePool* CreateTemporaryRenderTexturePool()
{
    temporaryrendertexturepooldetail::s_Instance = new TemporaryRenderTexturePool();
    return temporaryrendertexturepooldetail::s_Instance;
}

void DestroyTemporaryRenderTexturePool()
{
    delete temporaryrendertexturepooldetail::s_Instance;
    temporaryrendertexturepooldetail::s_Instance = nullptr;
}

TemporaryRenderTexturePool* TemporaryRenderTexturePoolInstance()
{
    return temporaryrendertexturepooldetail::s_Instance;
}
