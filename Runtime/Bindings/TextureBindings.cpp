#include "Runtime/Bindings/TextureBindings.h"

#include "Runtime/Graphics/Texture.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"

namespace
{
Texture& TextureReceiver(pravix::Object*& self)
{
    return *NativeObjectOrThrow<Texture>(&self);
}
} // namespace

void TextureSetFilterMode(pravix::Object* self, int32_t mode)
{
    TextureReceiver(self).ApplyFilterMode(mode);
}

void TextureSetWrapMode(pravix::Object* self, int32_t mode)
{
    TextureReceiver(self).SetWrapMode(mode);
}

int32_t TextureGetWrapMode(pravix::Object* self)
{
    return TextureReceiver(self).GetSettings().m_WrapMode;
}

void TextureGetTexelSize(pravix::Object* self, TessalyEngine::Vector2* result)
{
    TextureReceiver(self).GetTexelSize(&result->x, &result->y);
}

int32_t TextureInternalGetWidth(pravix::Object* texture)
{
    return TextureReceiver(texture).GetWidth();
}

int32_t TextureInternalGetHeight(pravix::Object* texture)
{
    return TextureReceiver(texture).GetHeight();
}
