#include "managed/engine/RaycastHit2D.h"
#include "managed/engine/EngineClass.h"

ENGINE_VALUE_TYPE(RaycastHit2D) {}
