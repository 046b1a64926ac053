#include "managed/engine/Graphics.h"

#include "managed/engine/InternalCalls/GraphicsCalls.h"
#include "managed/engine/Material.h"
#include "managed/engine/RenderTexture.h"
#include "managed/engine/Texture.h"

namespace TessalyEngine
{
int32_t Graphics::GetMaxDrawMeshInstanceCount()
{
    // The class's static constructor: set on first use.
    static const int32_t s_MaxDrawMeshInstanceCount = InternalCalls::GraphicsInternalGetMaxDrawMeshInstanceCount();
    return s_MaxDrawMeshInstanceCount;
}

void Graphics::Blit(Texture* source, RenderTexture* destination)
{
    InternalCalls::GraphicsBlit(source, destination);
}

void Graphics::Blit(Texture* source, RenderTexture* destination, Material* material, int32_t pass)
{
    InternalCalls::GraphicsInternalBlitMaterial(source, destination, material, pass, true);
}
} // namespace TessalyEngine
