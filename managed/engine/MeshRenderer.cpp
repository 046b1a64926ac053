#include "managed/engine/MeshRenderer.h"
#include "managed/engine/EngineClass.h"

ENGINE_CLASS(MeshRenderer, TessalyEngine::Renderer) {}
