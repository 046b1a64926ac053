#include "managed/engine/JValue.h"
#include "managed/engine/EngineClass.h"

ENGINE_VALUE_TYPE(jvalue) {}
