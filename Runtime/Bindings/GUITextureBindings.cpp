#include "Runtime/Bindings/GUITextureBindings.h"

#include "Runtime/Camera/GUILayer/GUITexture.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"

namespace
{
GUITexture& GUITextureReceiver(pravix::Object*& self)
{
    return *NativeObjectOrThrow<GUITexture>(&self);
}
} // namespace

void GUITextureGetColor(pravix::Object* self, TessalyEngine::Color* color)
{
    const ColorRGBAf& stored = GUITextureReceiver(self).GetColor();
    *color = TessalyEngine::Color(stored.r, stored.g, stored.b, stored.a);
}

void GUITextureSetColor(pravix::Object* self, TessalyEngine::Color* color)
{
    GUITextureReceiver(self).SetColor(ColorRGBAf(color->r, color->g, color->b, color->a));
}

pravix::Object* GUITextureGetTexture(pravix::Object* self)
{
    return static_cast<pravix::Object*>(GetOrCreateManagedWrapper(GUITextureReceiver(self).GetTexture()));
}

void GUITextureSetTexture(pravix::Object* self, pravix::Object* texture)
{
    GUITextureReceiver(self).SetTexture(NativeOrNull<Texture>(texture));
}
