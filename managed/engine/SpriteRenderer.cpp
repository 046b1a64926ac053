#include "managed/engine/SpriteRenderer.h"
#include "managed/engine/EngineClass.h"

#include "Platform/Pravix/Cast.h"
#include "managed/engine/InternalCalls/SpriteCalls.h"
#include "managed/engine/Sprite.h"

ENGINE_CLASS(SpriteRenderer, TessalyEngine::Renderer) {}

namespace TessalyEngine
{
Sprite* SpriteRenderer::GetSprite()
{
    return pravix::Cast<Sprite>(InternalCalls::SpriteRendererGetSpriteInternal(this));
}

void SpriteRenderer::SetSprite(Sprite* sprite)
{
    InternalCalls::SpriteRendererSetSpriteInternal(this, sprite);
}

Color SpriteRenderer::GetColor()
{
    Color color;
    InternalCalls::SpriteRendererGetColor(this, &color);
    return color;
}

void SpriteRenderer::SetColor(Color color)
{
    InternalCalls::SpriteRendererSetColor(this, &color);
}
} // namespace TessalyEngine
