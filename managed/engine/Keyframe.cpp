#include "managed/engine/Keyframe.h"
#include "managed/engine/EngineClass.h"

ENGINE_VALUE_TYPE(Keyframe)
{
    c.Field("time", &TessalyEngine::Keyframe::time);
    c.Field("value", &TessalyEngine::Keyframe::value);
    c.Field("inTangent", &TessalyEngine::Keyframe::inTangent);
    c.Field("outTangent", &TessalyEngine::Keyframe::outTangent);
}
