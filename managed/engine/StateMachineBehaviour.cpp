#include "managed/engine/StateMachineBehaviour.h"

PRAVIX_DEFINE_CLASS(TessalyEngine::StateMachineBehaviour, TessalyEngine::ScriptableObject, "TessalyEngine.dll",
                    "TessalyEngine", "StateMachineBehaviour")
{
}
