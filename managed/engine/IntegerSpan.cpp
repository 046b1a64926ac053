#include "managed/engine/IntegerSpan.h"
#include "managed/engine/EngineClass.h"

ENGINE_VALUE_TYPE(IntegerSpan) {}
