#include "managed/engine/Light.h"
#include "managed/engine/EngineClass.h"

#include "managed/engine/InternalCalls/LightCalls.h"

ENGINE_CLASS(Light, TessalyEngine::Behaviour) {}

namespace TessalyEngine
{
Color Light::GetColor()
{
    Color color;
    InternalCalls::LightGetColor(this, &color);
    return color;
}

void Light::SetColor(Color color)
{
    InternalCalls::LightSetColor(this, &color);
}
} // namespace TessalyEngine
