#include "managed/engine/Keyframe.h"
#include "managed/engine/EngineClass.h"

ENGINE_VALUE_TYPE(Keyframe) {}
