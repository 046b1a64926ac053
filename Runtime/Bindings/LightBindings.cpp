#include "Runtime/Bindings/LightBindings.h"

#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"

namespace
{
Light& LightReceiver(pravix::Object*& self)
{
    return *NativeObjectOrThrow<Light>(&self);
}
} // namespace

void LightGetColor(pravix::Object* self, TessalyEngine::Color* color)
{
    const ColorRGBAf& stored = LightReceiver(self).GetSharedData().m_Color;
    *color = TessalyEngine::Color(stored.r, stored.g, stored.b, stored.a);
}

void LightSetColor(pravix::Object* self, TessalyEngine::Color* color)
{
    LightReceiver(self).SetColor(ColorRGBAf(color->r, color->g, color->b, color->a));
}
