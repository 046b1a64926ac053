#include "Runtime/Bindings/GraphicsBindings.h"

#include "Runtime/Camera/Rendering/GraphicsBlit.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Pravix/ManagedExceptions.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"

int32_t GraphicsInternalGetMaxDrawMeshInstanceCount()
{
    return 1023;
}

void GraphicsBlit(pravix::Object* source, pravix::Object* destination)
{
    if (GlobalShaderState* state = GlobalShaderStateInstance())
        BlitCopy(*state, NativeOrNull<Texture>(source), NativeOrNull<RenderTexture>(destination));
}

void GraphicsInternalBlitMaterial(pravix::Object* source, pravix::Object* destination, pravix::Object* material,
                                  int32_t pass, bool setTarget)
{
    Material* native = NativeOrNull<Material>(material);
    if (native == nullptr)
        RaiseManagedArgumentException("material is null");
    if (GlobalShaderState* state = GlobalShaderStateInstance())
        BlitMaterial(*state, NativeOrNull<Texture>(source), NativeOrNull<RenderTexture>(destination), *native, pass,
                     setTarget ? kBlitSetTarget : 0u);
}
