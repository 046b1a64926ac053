#include "managed/engine/AudioListener.h"
#include "managed/engine/EngineClass.h"

ENGINE_CLASS(AudioListener, TessalyEngine::Behaviour) {}
