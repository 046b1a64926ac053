#include "managed/engine/IntegerSpan.h"

PRAVIX_DEFINE_VALUE_TYPE(TessalyEngine::IntegerSpan, "TessalyEngine.dll", "TessalyEngine", "IntegerSpan")
{
    c.Field("start", &TessalyEngine::IntegerSpan::start);
    c.Field("length", &TessalyEngine::IntegerSpan::length);
}
