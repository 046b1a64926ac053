#include "managed/engine/RenderTexture.h"
#include "managed/engine/EngineClass.h"

#include "managed/engine/InternalCalls/RenderTextureCalls.h"

ENGINE_CLASS(RenderTexture, TessalyEngine::Texture) {}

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
