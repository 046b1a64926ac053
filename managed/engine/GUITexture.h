#pragma once
#include "managed/engine/Color.h"
#include "managed/engine/GUIElement.h"

namespace TessalyEngine
{
class Texture;

// TessalyEngine.GUITexture: a texture drawn as a screen rectangle; its tint and texture are the engine's.
class GUITexture : public GUIElement
{
    PRAVIX_OBJECT(GUITexture, GUIElement)
public:
    GUITexture() = default;

    Color GetColor();
    void SetColor(Color color);
    Texture* GetTexture();
    void SetTexture(Texture* texture);
};
} // namespace TessalyEngine
