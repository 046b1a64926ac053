#pragma once

#include "managed/engine/Color.h"
#include "managed/engine/Renderer.h"

namespace TessalyEngine
{
class Sprite;

// TessalyEngine.SpriteRenderer: a renderer drawing one sprite, tinted by its colour.
class SpriteRenderer : public Renderer
{
    PRAVIX_OBJECT(SpriteRenderer, Renderer)
public:
    SpriteRenderer() = default;

    Sprite* GetSprite();
    void SetSprite(Sprite* sprite);
    Color GetColor();
    void SetColor(Color color);
};
} // namespace TessalyEngine
