#include "managed/engine/Renderer.h"
#include "managed/engine/EngineClass.h"

#include "Platform/Pravix/Cast.h"
#include "managed/engine/InternalCalls/RendererCalls.h"
#include "managed/engine/Material.h"

ENGINE_CLASS(Renderer, TessalyEngine::Component) {}

namespace TessalyEngine
{
Material* Renderer::GetMaterial()
{
    return pravix::Cast<Material>(InternalCalls::RendererGetMaterial(this));
}

Material* Renderer::GetSharedMaterial()
{
    return pravix::Cast<Material>(InternalCalls::RendererGetSharedMaterial(this));
}

void Renderer::SetSharedMaterial(Material* material)
{
    InternalCalls::RendererSetSharedMaterial(this, material);
}

pravix::Array<pravix::Ref<Material>>* Renderer::GetMaterials()
{
    return pravix::Cast<pravix::Array<pravix::Ref<Material>>>(InternalCalls::RendererGetMaterials(this));
}

void Renderer::SetSharedMaterials(pravix::Array<pravix::Ref<Material>>* materials)
{
    InternalCalls::RendererSetSharedMaterials(this, materials);
}

pravix::String* Renderer::GetSortingLayerName()
{
    return InternalCalls::RendererGetSortingLayerName(this);
}

void Renderer::SetSortingLayerName(pravix::String* name)
{
    InternalCalls::RendererSetSortingLayerName(this, name);
}

int32_t Renderer::GetSortingLayerID()
{
    return InternalCalls::RendererGetSortingLayerID(this);
}

int32_t Renderer::GetSortingOrder()
{
    return InternalCalls::RendererGetSortingOrder(this);
}

void Renderer::SetSortingOrder(int32_t order)
{
    InternalCalls::RendererSetSortingOrder(this, order);
}
} // namespace TessalyEngine
