#include "managed/engine/IntegerSpan.h"
#include "managed/engine/EngineClass.h"

ENGINE_VALUE_TYPE(IntegerSpan)
{
    c.Field("start", &TessalyEngine::IntegerSpan::start);
    c.Field("length", &TessalyEngine::IntegerSpan::length);
}
