#include "managed/engine/GUIElement.h"

PRAVIX_DEFINE_CLASS(TessalyEngine::GUIElement, TessalyEngine::Behaviour, "TessalyEngine.dll", "TessalyEngine",
                    "GUIElement")
{
}
