#include "managed/engine/Keyframe.h"

PRAVIX_DEFINE_VALUE_TYPE(TessalyEngine::Keyframe, "TessalyEngine.dll", "TessalyEngine", "Keyframe")
{
    c.Field("time", &TessalyEngine::Keyframe::time);
    c.Field("value", &TessalyEngine::Keyframe::value);
    c.Field("inTangent", &TessalyEngine::Keyframe::inTangent);
    c.Field("outTangent", &TessalyEngine::Keyframe::outTangent);
}
