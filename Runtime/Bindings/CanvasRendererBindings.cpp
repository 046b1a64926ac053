#include "Runtime/Bindings/CanvasRendererBindings.h"

#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/UI/CanvasRenderer.h"

namespace canvasrendererbindingdetail
{
UI::CanvasRenderer& Renderer(pravix::Object*& self)
{
    return *NativeObjectOrThrow<UI::CanvasRenderer>(&self);
}

UI::CanvasGroup& Group(pravix::Object*& self)
{
    return *NativeObjectOrThrow<UI::CanvasGroup>(&self);
}

} // namespace canvasrendererbindingdetail

using namespace canvasrendererbindingdetail;

void CanvasRendererSetColor(pravix::Object* self, TessalyEngine::Color* color)
{
    Renderer(self).SetColor(ColorRGBAf(color->r, color->g, color->b, color->a));
}

void CanvasRendererGetColor(pravix::Object* self, TessalyEngine::Color* result)
{
    const ColorRGBAf& color = Renderer(self).GetColor();
    *result = TessalyEngine::Color(color.r, color.g, color.b, color.a);
}

void CanvasRendererEnableRectClipping(pravix::Object* self, TessalyEngine::Rect* rect)
{
    Renderer(self).EnableRectClipping(Rectf(rect->x, rect->y, rect->width, rect->height));
}

void CanvasRendererDisableRectClipping(pravix::Object* self)
{
    Renderer(self).DisableRectClipping();
}

void CanvasRendererSetHasPopInstruction(pravix::Object* self, bool value)
{
    Renderer(self).SetHasPopInstruction(value);
}

int32_t CanvasRendererGetMaterialCount(pravix::Object* self)
{
    return Renderer(self).GetMaterialCount();
}

void CanvasRendererSetMaterialCount(pravix::Object* self, int32_t count)
{
    Renderer(self).SetMaterialCount(count);
}

void CanvasRendererSetMaterial(pravix::Object* self, pravix::Object* material, int32_t index)
{
    Renderer(self).SetMaterial(NativeOrNull<Material>(material), index);
}

void CanvasRendererSetPopMaterialCount(pravix::Object* self, int32_t count)
{
    Renderer(self).SetPopMaterialCount(count);
}

void CanvasRendererSetPopMaterial(pravix::Object* self, pravix::Object* material, int32_t index)
{
    Renderer(self).SetPopMaterial(NativeOrNull<Material>(material), index);
}

void CanvasRendererSetTexture(pravix::Object* self, pravix::Object* texture)
{
    Renderer(self).SetTexture(NativeOrNull<Texture>(texture));
}

void CanvasRendererSetAlphaTexture(pravix::Object* self, pravix::Object* texture)
{
    Renderer(self).SetAlphaTexture(NativeOrNull<Texture>(texture));
}

void CanvasRendererSetMesh(pravix::Object* self, pravix::Object* mesh)
{
    Renderer(self).SetMesh(NativeOrNull<Mesh>(mesh));
}

void CanvasRendererClear(pravix::Object* self)
{
    Renderer(self).Clear();
}

bool CanvasRendererGetCull(pravix::Object* self)
{
    return Renderer(self).GetCull();
}

void CanvasRendererSetCull(pravix::Object* self, bool cull)
{
    Renderer(self).SetCull(cull);
}

int32_t CanvasRendererGetAbsoluteDepth(pravix::Object* self)
{
    return Renderer(self).GetAbsoluteDepth();
}

bool CanvasRendererGetHasMoved(pravix::Object* self)
{
    return Renderer(self).HasMoved();
}

float CanvasGroupGetAlpha(pravix::Object* self)
{
    return Group(self).GetAlpha();
}

void CanvasGroupSetAlpha(pravix::Object* self, float alpha)
{
    Group(self).SetAlpha(alpha);
}

bool CanvasGroupGetInteractable(pravix::Object* self)
{
    return Group(self).GetInteractable();
}

bool CanvasGroupGetBlocksRaycasts(pravix::Object* self)
{
    return Group(self).GetBlocksRaycasts();
}

bool CanvasGroupGetIgnoreParentGroups(pravix::Object* self)
{
    return Group(self).GetIgnoreParentGroups();
}
