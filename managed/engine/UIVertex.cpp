#include "managed/engine/UIVertex.h"
#include "managed/engine/EngineClass.h"

ENGINE_VALUE_TYPE(UIVertex)
{
    c.StaticField("s_DefaultColor", &TessalyEngine::UIVertex::s_DefaultColor, pravix::kFieldPrivate);
    c.StaticField("s_DefaultTangent", &TessalyEngine::UIVertex::s_DefaultTangent, pravix::kFieldPrivate);
    c.StaticField("simpleVert", &TessalyEngine::UIVertex::simpleVert);
}
