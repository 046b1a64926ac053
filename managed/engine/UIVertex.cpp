#include "managed/engine/UIVertex.h"
#include "managed/engine/EngineClass.h"

ENGINE_VALUE_TYPE(UIVertex)
{
    c.Field("position", &TessalyEngine::UIVertex::position);
    c.Field("normal", &TessalyEngine::UIVertex::normal);
    c.Field("color", &TessalyEngine::UIVertex::color);
    c.Field("uv0", &TessalyEngine::UIVertex::uv0);
    c.Field("uv1", &TessalyEngine::UIVertex::uv1);
    c.Field("tangent", &TessalyEngine::UIVertex::tangent);
    c.StaticField("s_DefaultColor", &TessalyEngine::UIVertex::s_DefaultColor, pravix::kFieldPrivate);
    c.StaticField("s_DefaultTangent", &TessalyEngine::UIVertex::s_DefaultTangent, pravix::kFieldPrivate);
    c.StaticField("simpleVert", &TessalyEngine::UIVertex::simpleVert);
}
