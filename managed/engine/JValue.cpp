#include "managed/engine/JValue.h"

PRAVIX_DEFINE_VALUE_TYPE(TessalyEngine::jvalue, "TessalyEngine.dll", "TessalyEngine", "jvalue") {}
