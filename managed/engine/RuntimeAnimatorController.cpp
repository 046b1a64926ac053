#include "managed/engine/RuntimeAnimatorController.h"
#include "managed/engine/EngineClass.h"

ENGINE_CLASS(RuntimeAnimatorController, TessalyEngine::Object) {}
