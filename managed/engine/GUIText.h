#pragma once
#include "managed/engine/GUIElement.h"

namespace TessalyEngine
{
class Material;

// TessalyEngine.GUIText: a text drawn on the screen; its material's main colour is the text's colour.
class GUIText : public GUIElement
{
    PRAVIX_OBJECT(GUIText, GUIElement)
public:
    GUIText() = default;

    // Null without one.
    Material* GetMaterial();
};
} // namespace TessalyEngine
