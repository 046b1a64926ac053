#include "managed/engine/PlaneEquation.h"

PRAVIX_DEFINE_VALUE_TYPE(TessalyEngine::PlaneEquation, "TessalyEngine.dll", "TessalyEngine", "PlaneEquation")
{
    c.Field("normal", &TessalyEngine::PlaneEquation::normal);
    c.Field("distance", &TessalyEngine::PlaneEquation::distance);
}
