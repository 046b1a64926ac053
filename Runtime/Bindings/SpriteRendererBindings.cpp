#include "Runtime/Bindings/SpriteRendererBindings.h"

#include "Runtime/Graphics/Renderer/SpriteRenderer.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"

namespace
{
SpriteRenderer& RendererOf(pravix::Object*& self)
{
    return *NativeObjectOrThrow<SpriteRenderer>(&self);
}
} // namespace

pravix::Object* SpriteRendererGetSpriteInternal(pravix::Object* self)
{
    return GetOrCreateManagedWrapper(PPtr<Sprite>(RendererOf(self).GetSpriteID()).Dereference());
}

void SpriteRendererSetSpriteInternal(pravix::Object* self, pravix::Object* sprite)
{
    RendererOf(self).SetSprite(ManagedObjectInstanceID(sprite));
}

void SpriteRendererGetColor(pravix::Object* self, TessalyEngine::Color* result)
{
    const ColorRGBAf& color = RendererOf(self).m_Color;
    *result = TessalyEngine::Color(color.r, color.g, color.b, color.a);
}

void SpriteRendererSetColor(pravix::Object* self, TessalyEngine::Color* color)
{
    RendererOf(self).m_Color = ColorRGBAf(color->r, color->g, color->b, color->a);
}
