#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Serialization.h"
#include "managed/ui/UiImage.h"
#include "managed/ui/collections/UiListPool.h"
#include "managed/ui/effects/Shadow.h"

UI_CLASS(MeshEffectBase, TessalyEngine::UI::UiBehaviourBase)
{
    c.Implements<TessalyEngine::UI::IMeshModifier>();
}
UI_CLASS(Shadow, TessalyEngine::UI::MeshEffectBase)
{
    using TessalyEngine::UI::Shadow;
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("UI/Effects/Shadow", 14);
}
UI_CLASS(Outline, TessalyEngine::UI::Shadow)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("UI/Effects/Outline", 15);
}
UI_CLASS(PositionAsUV1, TessalyEngine::UI::MeshEffectBase)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("UI/Effects/Position As UV1", 16);
}

namespace TessalyEngine::UI
{
UiGraphicBase* MeshEffectBase::GetGraphic()
{
    if (!TessalyEngine::Object::IsAlive(m_Graphic))
        m_Graphic = GetComponent<UiGraphicBase>();
    return m_Graphic;
}

void MeshEffectBase::MarkGraphicVertices()
{
    if (UiGraphicBase* graphic = GetGraphic(); TessalyEngine::Object::IsAlive(graphic))
        graphic->SetVerticesDirty();
}

void MeshEffectBase::OnEnable()
{
    UiBehaviourBase::OnEnable();
    MarkGraphicVertices();
}

void MeshEffectBase::OnDisable()
{
    MarkGraphicVertices();
    UiBehaviourBase::OnDisable();
}

void MeshEffectBase::OnDidApplyAnimationProperties()
{
    MarkGraphicVertices();
}

void MeshEffectBase::ModifyMesh(Mesh* mesh)
{
    auto* helper = pravix::NewObject<VertexHelper>(mesh);
    struct DisposeGuard
    {
        VertexHelper* helper;
        ~DisposeGuard() { helper->Dispose(); }
    } guard{helper};
    ModifyMesh(helper);
    helper->WriteToMesh(mesh);
}

void Shadow::SetEffectColor(Color color)
{
    m_ShadowColor = color;
    MarkGraphicVertices();
}

void Shadow::SetEffectDistance(Vector2 offset)
{
    offset.x = Mathf::ClampRange(offset.x, -kMaxOffset, kMaxOffset);
    offset.y = Mathf::ClampRange(offset.y, -kMaxOffset, kMaxOffset);
    if (Vector2::Equal(m_ShadowOffset, offset))
        return;
    m_ShadowOffset = offset;
    MarkGraphicVertices();
}

void Shadow::SetUseGraphicAlpha(bool use)
{
    m_ScaleByGraphicAlpha = use;
    MarkGraphicVertices();
}

void Shadow::AppendShadowCopy(pravix::List<UIVertex>* vertices, Color32 color, int32_t start, int32_t end, float x,
                              float y)
{
    for (int32_t i = start; i < end; i++)
    {
        UIVertex vertex = (*vertices)[i];
        vertices->Add(vertex);
        UIVertex copy = vertex;
        copy.position.x += x;
        copy.position.y += y;
        copy.color = color;
        if (m_ScaleByGraphicAlpha)
            copy.color.a = static_cast<uint8_t>(color.a * vertex.color.a / 255);
        (*vertices)[i] = copy;
    }
}

void Shadow::ModifyMesh(VertexHelper* helper)
{
    if (!IsActive())
        return;
    auto* vertices = UiListPool<UIVertex>::Get();
    helper->GetTriangleStream(vertices);
    AppendShadowCopy(vertices, Color32::FromColor(GetEffectColor()), 0, vertices->Count(), m_ShadowOffset.x,
                     m_ShadowOffset.y);
    helper->Clear();
    helper->ReplaceWithTriangleStream(vertices);
    UiListPool<UIVertex>::Release(vertices);
}

void Outline::ModifyMesh(VertexHelper* helper)
{
    if (!IsActive())
        return;
    auto* vertices = UiListPool<UIVertex>::Get();
    helper->GetTriangleStream(vertices);
    // The pooled list keeps the room it grew to, so warm frames copy without allocating.
    const int32_t count = vertices->Count();
    const Color32 color = Color32::FromColor(GetEffectColor());
    const Vector2 offset = GetEffectDistance();
    AppendShadowCopy(vertices, color, 0, count, offset.x, offset.y);
    AppendShadowCopy(vertices, color, count, count * 2, offset.x, -offset.y);
    AppendShadowCopy(vertices, color, count * 2, count * 3, -offset.x, offset.y);
    AppendShadowCopy(vertices, color, count * 3, count * 4, -offset.x, -offset.y);
    helper->Clear();
    helper->ReplaceWithTriangleStream(vertices);
    UiListPool<UIVertex>::Release(vertices);
}

void PositionAsUV1::ModifyMesh(VertexHelper* helper)
{
    UIVertex vertex{};
    for (int32_t i = 0; i < helper->GetVertexCount(); i++)
    {
        helper->ReadVertex(vertex, i);
        vertex.uv1 = Vector2(vertex.position.x, vertex.position.y);
        helper->WriteVertex(vertex, i);
    }
}
} // namespace TessalyEngine::UI
