#include "managed/engine/PlaneEquation.h"

PRAVIX_DEFINE_VALUE_TYPE(TessalyEngine::PlaneEquation, "TessalyEngine.dll", "TessalyEngine", "PlaneEquation")
{
    c.Field("m_Normal", &TessalyEngine::PlaneEquation::m_Normal);
    c.Field("m_Distance", &TessalyEngine::PlaneEquation::m_Distance);
}
