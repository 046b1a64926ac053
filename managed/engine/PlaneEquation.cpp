#include "managed/engine/PlaneEquation.h"
#include "managed/engine/EngineClass.h"

ENGINE_VALUE_TYPE(PlaneEquation) {}
