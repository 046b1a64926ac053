#include "managed/engine/RuntimeAnimatorController.h"

PRAVIX_DEFINE_CLASS(TessalyEngine::RuntimeAnimatorController, TessalyEngine::Object, "TessalyEngine.dll",
                    "TessalyEngine", "RuntimeAnimatorController")
{
}
