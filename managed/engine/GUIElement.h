#pragma once
#include "managed/engine/Behaviour.h"

namespace TessalyEngine
{
// TessalyEngine.GUIElement: the scripts' handle on a screen-space GUI component.
class GUIElement : public Behaviour
{
    PRAVIX_OBJECT(GUIElement, Behaviour)
public:
    GUIElement() = default;
};
} // namespace TessalyEngine
