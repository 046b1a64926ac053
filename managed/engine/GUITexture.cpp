#include "managed/engine/GUITexture.h"
#include "managed/engine/EngineClass.h"

#include "Platform/Pravix/Cast.h"
#include "managed/engine/InternalCalls/GUITextureCalls.h"
#include "managed/engine/Texture.h"

ENGINE_CLASS(GUITexture, TessalyEngine::GUIElement) {}

namespace TessalyEngine
{
Color GUITexture::GetColor()
{
    Color color;
    InternalCalls::GUITextureGetColor(this, &color);
    return color;
}

void GUITexture::SetColor(Color color)
{
    InternalCalls::GUITextureSetColor(this, &color);
}

Texture* GUITexture::GetTexture()
{
    return pravix::Cast<Texture>(InternalCalls::GUITextureGetTexture(this));
}

void GUITexture::SetTexture(Texture* texture)
{
    InternalCalls::GUITextureSetTexture(this, texture);
}
} // namespace TessalyEngine
