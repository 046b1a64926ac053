#include "managed/engine/PlaneEquation.h"
#include "managed/engine/EngineClass.h"

ENGINE_VALUE_TYPE(PlaneEquation)
{
    c.Field("normal", &TessalyEngine::PlaneEquation::normal);
    c.Field("distance", &TessalyEngine::PlaneEquation::distance);
}
