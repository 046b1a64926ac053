#include "Runtime/Bindings/RenderTextureBindings.h"

#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"

int32_t RenderTextureInternalGetWidth(pravix::Object* renderTexture)
{
    return NativeObjectOrThrow<RenderTexture>(&renderTexture)->GetWidth();
}

int32_t RenderTextureInternalGetHeight(pravix::Object* renderTexture)
{
    return NativeObjectOrThrow<RenderTexture>(&renderTexture)->GetHeight();
}
