#include "managed/engine/MeshRenderer.h"

PRAVIX_DEFINE_CLASS(TessalyEngine::MeshRenderer, TessalyEngine::Renderer, "TessalyEngine.dll", "TessalyEngine",
                    "MeshRenderer")
{
}
