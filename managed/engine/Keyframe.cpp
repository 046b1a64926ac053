#include "managed/engine/Keyframe.h"

PRAVIX_DEFINE_VALUE_TYPE(TessalyEngine::Keyframe, "TessalyEngine.dll", "TessalyEngine", "Keyframe")
{
    c.Field("m_Time", &TessalyEngine::Keyframe::m_Time);
    c.Field("m_Value", &TessalyEngine::Keyframe::m_Value);
    c.Field("m_InTangent", &TessalyEngine::Keyframe::m_InTangent);
    c.Field("m_OutTangent", &TessalyEngine::Keyframe::m_OutTangent);
}
