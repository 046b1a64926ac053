#include "managed/engine/Touch.h"
#include "managed/engine/EngineClass.h"

ENGINE_VALUE_TYPE(Touch)
{
    c.Field("m_FingerId", &TessalyEngine::Touch::m_FingerId);
    c.Field("m_Position", &TessalyEngine::Touch::m_Position);
    c.Field("m_RawPosition", &TessalyEngine::Touch::m_RawPosition);
    c.Field("m_PositionDelta", &TessalyEngine::Touch::m_PositionDelta);
    c.Field("m_TimeDelta", &TessalyEngine::Touch::m_TimeDelta);
    c.Field("m_TapCount", &TessalyEngine::Touch::m_TapCount);
    c.Field("m_Phase", &TessalyEngine::Touch::m_Phase);
    c.Field("m_Type", &TessalyEngine::Touch::m_Type);
    c.Field("m_Pressure", &TessalyEngine::Touch::m_Pressure);
    c.Field("m_MaximumPossiblePressure", &TessalyEngine::Touch::m_MaximumPossiblePressure);
    c.Field("m_Radius", &TessalyEngine::Touch::m_Radius);
    c.Field("m_RadiusVariance", &TessalyEngine::Touch::m_RadiusVariance);
    c.Field("m_AltitudeAngle", &TessalyEngine::Touch::m_AltitudeAngle);
    c.Field("m_AzimuthAngle", &TessalyEngine::Touch::m_AzimuthAngle);
}
