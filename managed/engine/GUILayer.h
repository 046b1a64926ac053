#pragma once
#include "managed/engine/Behaviour.h"
#include "managed/engine/Vector3.h"

namespace TessalyEngine
{
class GUIElement;

// TessalyEngine.GUILayer: a camera's layer of screen-space GUI elements, which the mouse events ask
// what lies under the mouse.
class GUILayer : public Behaviour
{
    PRAVIX_OBJECT(GUILayer, Behaviour)
public:
    GUILayer() = default;

    // The element under the screen position (x and y in pixels), or null.
    GUIElement* HitTest(Vector3 screenPosition);
};
} // namespace TessalyEngine
