#include "managed/engine/RenderTexture.h"

#include "managed/engine/InternalCalls/RenderTextureCalls.h"

PRAVIX_DEFINE_CLASS(TessalyEngine::RenderTexture, TessalyEngine::Texture, "TessalyEngine.dll", "TessalyEngine",
                    "RenderTexture")
{
}

namespace TessalyEngine
{
int32_t RenderTexture::GetWidth()
{
    return InternalCalls::RenderTextureInternalGetWidth(this);
}

int32_t RenderTexture::GetHeight()
{
    return InternalCalls::RenderTextureInternalGetHeight(this);
}
} // namespace TessalyEngine
