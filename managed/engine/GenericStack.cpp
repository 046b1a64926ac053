#include "managed/engine/GenericStack.h"

PRAVIX_DEFINE_CLASS(TessalyEngine::GenericStack, pravix::Stack, "TessalyEngine.dll", "TessalyEngine", "GenericStack") {}
