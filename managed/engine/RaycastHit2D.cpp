#include "managed/engine/RaycastHit2D.h"

PRAVIX_DEFINE_VALUE_TYPE(TessalyEngine::RaycastHit2D, "TessalyEngine.dll", "TessalyEngine", "RaycastHit2D") {}
