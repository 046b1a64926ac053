#include "managed/engine/Touch.h"
#include "managed/engine/EngineClass.h"

ENGINE_VALUE_TYPE(Touch) {}
