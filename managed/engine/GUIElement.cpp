#include "managed/engine/GUIElement.h"
#include "managed/engine/EngineClass.h"

ENGINE_CLASS(GUIElement, TessalyEngine::Behaviour) {}
