#include "managed/engine/StateMachineBehaviour.h"
#include "managed/engine/EngineClass.h"

ENGINE_CLASS(StateMachineBehaviour, TessalyEngine::ScriptableObject) {}
