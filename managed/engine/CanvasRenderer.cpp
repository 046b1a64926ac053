#include "managed/engine/CanvasRenderer.h"
#include "managed/engine/EngineClass.h"

#include "managed/engine/InternalCalls/CanvasRendererCalls.h"

ENGINE_CLASS(CanvasGroup, TessalyEngine::Behaviour)
{
    c.Implements<TessalyEngine::IRaycastLocationFilter>();
}
ENGINE_CLASS(IRaycastLocationFilter, void) {}
ENGINE_CLASS(CanvasRenderer, TessalyEngine::Component) {}

namespace TessalyEngine
{
float CanvasGroup::GetAlpha()
{
    return InternalCalls::CanvasGroupGetAlpha(this);
}

void CanvasGroup::SetAlpha(float alpha)
{
    InternalCalls::CanvasGroupSetAlpha(this, alpha);
}

bool CanvasGroup::GetInteractable()
{
    return InternalCalls::CanvasGroupGetInteractable(this);
}

bool CanvasGroup::GetBlocksRaycasts()
{
    return InternalCalls::CanvasGroupGetBlocksRaycasts(this);
}

bool CanvasGroup::GetIgnoreParentGroups()
{
    return InternalCalls::CanvasGroupGetIgnoreParentGroups(this);
}

bool CanvasGroup::IsRaycastLocationValid(Vector2 screenPoint, Object* eventCamera)
{
    (void)screenPoint;
    (void)eventCamera;
    return GetBlocksRaycasts();
}

void CanvasRenderer::SetColor(Color color)
{
    InternalCalls::CanvasRendererSetColor(this, &color);
}

Color CanvasRenderer::GetColor()
{
    Color result;
    InternalCalls::CanvasRendererGetColor(this, &result);
    return result;
}

void CanvasRenderer::EnableRectClipping(Rect rect)
{
    InternalCalls::CanvasRendererEnableRectClipping(this, &rect);
}

void CanvasRenderer::DisableRectClipping()
{
    InternalCalls::CanvasRendererDisableRectClipping(this);
}

void CanvasRenderer::SetHasPopInstruction(bool value)
{
    InternalCalls::CanvasRendererSetHasPopInstruction(this, value);
}

int32_t CanvasRenderer::GetMaterialCount()
{
    return InternalCalls::CanvasRendererGetMaterialCount(this);
}

void CanvasRenderer::SetMaterialCount(int32_t count)
{
    InternalCalls::CanvasRendererSetMaterialCount(this, count);
}

void CanvasRenderer::SetMaterial(Object* material, int32_t index)
{
    InternalCalls::CanvasRendererSetMaterial(this, material, index);
}

void CanvasRenderer::SetMaterial(Object* material, Object* texture)
{
    const int32_t count = GetMaterialCount();
    SetMaterialCount(count > 1 ? count : 1);
    SetMaterial(material, 0);
    SetTexture(texture);
}

void CanvasRenderer::SetPopMaterialCount(int32_t count)
{
    InternalCalls::CanvasRendererSetPopMaterialCount(this, count);
}

void CanvasRenderer::SetPopMaterial(Object* material, int32_t index)
{
    InternalCalls::CanvasRendererSetPopMaterial(this, material, index);
}

void CanvasRenderer::SetTexture(Object* texture)
{
    InternalCalls::CanvasRendererSetTexture(this, texture);
}

void CanvasRenderer::SetAlphaTexture(Object* texture)
{
    InternalCalls::CanvasRendererSetAlphaTexture(this, texture);
}

void CanvasRenderer::SetMesh(Object* mesh)
{
    InternalCalls::CanvasRendererSetMesh(this, mesh);
}

void CanvasRenderer::Clear()
{
    InternalCalls::CanvasRendererClear(this);
}

bool CanvasRenderer::GetCull()
{
    return InternalCalls::CanvasRendererGetCull(this);
}

void CanvasRenderer::SetCull(bool cull)
{
    InternalCalls::CanvasRendererSetCull(this, cull);
}

int32_t CanvasRenderer::GetAbsoluteDepth()
{
    return InternalCalls::CanvasRendererGetAbsoluteDepth(this);
}

bool CanvasRenderer::GetHasMoved()
{
    return InternalCalls::CanvasRendererGetHasMoved(this);
}

void CanvasRenderer::SplitUIVertexStreams(pravix::List<UIVertex>* vertices, pravix::List<Vector3>* positions,
                                          pravix::List<Color32>* colors, pravix::List<Vector2>* uv0s,
                                          pravix::List<Vector2>* uv1s, pravix::List<Vector3>* normals,
                                          pravix::List<Vector4>* tangents, pravix::List<int32_t>* indices)
{
    InternalCalls::CanvasRendererSplitUIVertexStreamsInternal(vertices, positions, colors, uv0s, uv1s, normals,
                                                              tangents);
    InternalCalls::CanvasRendererSplitIndicesStreamsInternal(vertices, indices);
}

void CanvasRenderer::CreateUIVertexStream(pravix::List<UIVertex>* vertices, pravix::List<Vector3>* positions,
                                          pravix::List<Color32>* colors, pravix::List<Vector2>* uv0s,
                                          pravix::List<Vector2>* uv1s, pravix::List<Vector3>* normals,
                                          pravix::List<Vector4>* tangents, pravix::List<int32_t>* indices)
{
    InternalCalls::CanvasRendererCreateUIVertexStreamInternal(vertices, positions, colors, uv0s, uv1s, normals,
                                                              tangents, indices);
}
} // namespace TessalyEngine
