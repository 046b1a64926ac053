#include "managed/engine/Texture.h"
#include "managed/engine/EngineClass.h"

#include "managed/engine/InternalCalls/TextureCalls.h"

ENGINE_CLASS(Texture, TessalyEngine::Object) {}

namespace TessalyEngine
{
int32_t Texture::GetWidth()
{
    return InternalCalls::TextureInternalGetWidth(this);
}

int32_t Texture::GetHeight()
{
    return InternalCalls::TextureInternalGetHeight(this);
}

void Texture::SetFilterMode(FilterMode mode)
{
    InternalCalls::TextureSetFilterMode(this, mode);
}

TextureWrapMode Texture::GetWrapMode()
{
    return TextureWrapMode(InternalCalls::TextureGetWrapMode(this));
}

void Texture::SetWrapMode(TextureWrapMode mode)
{
    InternalCalls::TextureSetWrapMode(this, mode);
}

Vector2 Texture::GetTexelSize()
{
    Vector2 result;
    InternalCalls::TextureGetTexelSize(this, &result);
    return result;
}
} // namespace TessalyEngine
