#include "managed/engine/Light.h"

#include "managed/engine/InternalCalls/LightCalls.h"

PRAVIX_DEFINE_CLASS(TessalyEngine::Light, TessalyEngine::Behaviour, "TessalyEngine.dll", "TessalyEngine", "Light") {}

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
