#include "managed/game/uitoolkit/widgets/KitePanel.h"

#include <cmath>

#include "managed/engine/Mathf.h"
#include "managed/engine/Matrix4x4.h"
#include "managed/engine/Screen.h"
#include "managed/engine/Serialization.h"
#include "managed/engine/Time.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"
#include "managed/game/uitoolkit/widgets/UIDrawCall.h"

PRAVIX_DEFINE_ENUM(Game::KitePanel::Clipping, "Game.dll", "Game", "KitePanel/Clipping")
{
    using Game::KitePanel;
    c.Literal("NoClipping", KitePanel::kNoClipping);
    c.Literal("TextureMask", KitePanel::kTextureMask);
    c.Literal("ConstrainButDontClip", KitePanel::kConstrainButDontClip);
    c.Literal("SoftClip", KitePanel::kSoftClip);
    c.Literal("ClipToParent", KitePanel::kClipToParent);
}

PRAVIX_DEFINE_ENUM(Game::KitePanel::RenderQueueMode, "Game.dll", "Game", "KitePanel/RenderQueueMode")
{
    using Game::KitePanel;
    c.Literal("AutomaticQueues", KitePanel::kAutomaticQueues);
    c.Literal("QueuesFromStart", KitePanel::kQueuesFromStart);
    c.Literal("OneExplicitQueue", KitePanel::kOneExplicitQueue);
}

GAME_CLASS(KitePanel, Game::KiteRect) {}

namespace Game
{
KitePanel::KitePanel()
    : widgets(pravix::New<GameGenericList<pravix::Ref<KiteWidget>>>()),
      drawCalls(pravix::New<GameGenericList<pravix::Ref<UIDrawCall>>>())
{
}

void KitePanel::AddWidget(KiteWidget* widget)
{
    if (widgets->Contains(widget))
        return;
    int32_t at = 0;
    while (at < widgets->count && KiteWidget::CompareByDepth(widgets->GetAt(at), widget) <= 0)
        ++at;
    widgets->InsertAt(at, widget);
    m_RebuildNeeded = true;
}

void KitePanel::RemoveWidget(KiteWidget* widget)
{
    if (widgets->Remove(widget))
        m_RebuildNeeded = true;
    widget->drawCall = nullptr;
}

void KitePanel::RebuildDrawCalls()
{
    for (int32_t i = 0; i < drawCalls->count; ++i)
        UIDrawCall::Release(drawCalls->GetAt(i).Get());
    drawCalls->Clear();

    UIDrawCall* current = nullptr;
    int32_t batched = 0;
    auto close = [&]()
    {
        if (current != nullptr && current->vertices->count > 0)
        {
            drawCalls->Add(current);
            current->FillMesh(batched);
        }
        else if (current != nullptr)
        {
            UIDrawCall::Release(current);
        }
        current = nullptr;
        batched = 0;
    };
    for (int32_t i = 0; i < widgets->count; ++i)
    {
        KiteWidget* widget = widgets->GetAt(i).Get();
        if (!widget->IsVisible() || !widget->geometry->HasGeometry())
        {
            widget->drawCall = nullptr;
            continue;
        }
        if (current == nullptr || current->GetBatchMaterial() != widget->GetMaterial() ||
            current->GetBatchTexture() != widget->GetMainTexture() || current->GetBatchShader() != widget->GetShader())
        {
            close();
            current = UIDrawCall::Acquire(this, widget->GetMaterial(), widget->GetMainTexture(), widget->GetShader());
            current->lowestDepth = current->highestDepth = widget->GetDepth();
            current->panel = this;
        }
        current->lowestDepth = TessalyEngine::Mathf::MinOf(current->lowestDepth, widget->GetDepth());
        current->highestDepth = TessalyEngine::Mathf::MaxOf(current->highestDepth, widget->GetDepth());
        widget->geometry->AppendTo(current->vertices.Get(), current->textureCoordinates.Get(), current->colours.Get(),
                                   generateNormals ? current->normals.Get() : nullptr,
                                   generateNormals ? current->tangents.Get() : nullptr);
        widget->drawCall = current;
        ++batched;
    }
    close();
    m_RebuildNeeded = false;
}

bool KitePanel::FillDrawCall(UIDrawCall* drawCall)
{
    int32_t batched = 0;
    for (int32_t i = 0; i < widgets->count; ++i)
    {
        KiteWidget* widget = widgets->GetAt(i).Get();
        if (widget->drawCall.Get() != drawCall || !widget->geometry->HasGeometry())
            continue;
        widget->geometry->AppendTo(drawCall->vertices.Get(), drawCall->textureCoordinates.Get(),
                                   drawCall->colours.Get(), generateNormals ? drawCall->normals.Get() : nullptr,
                                   generateNormals ? drawCall->tangents.Get() : nullptr);
        ++batched;
    }
    if (drawCall->vertices->count == 0)
        return false;
    drawCall->FillMesh(batched);
    return true;
}

void KitePanel::UpdateSelf()
{
    // Every widget of the panel maps into the same space: the panel's matrix is inverted once a frame, not once
    // for each widget.
    const TessalyEngine::Matrix4x4 worldToLocal =
        widgets->count > 0 ? GetCachedTransform()->GetWorldToLocalMatrix() : TessalyEngine::Matrix4x4();
    for (int32_t i = 0; i < widgets->count; ++i)
    {
        KiteWidget* widget = widgets->GetAt(i).Get();
        const bool hadGeometry = widget->geometry->HasGeometry();
        if (!widget->UpdateGeometry(this, worldToLocal))
            continue;
        if (TessalyEngine::Object::IsAlive(widget->drawCall.Get()) && widget->geometry->HasGeometry())
            widget->drawCall->needsRefill = true;
        else if (widget->geometry->HasGeometry() || hadGeometry)
            m_RebuildNeeded = true;
    }
    if (m_RebuildNeeded)
    {
        RebuildDrawCalls();
    }
    else
    {
        for (int32_t i = 0; i < drawCalls->count; ++i)
        {
            UIDrawCall* drawCall = drawCalls->GetAt(i).Get();
            if (!drawCall->needsRefill)
                continue;
            drawCall->needsRefill = false;
            if (!FillDrawCall(drawCall))
            {
                RebuildDrawCalls();
                break;
            }
        }
    }
    UpdateDrawCalls();
}

void KitePanel::UpdateDrawCalls()
{
    TessalyEngine::Transform* own = GetCachedTransform();
    for (int32_t i = 0; i < drawCalls->count; ++i)
    {
        UIDrawCall* drawCall = drawCalls->GetAt(i).Get();
        TessalyEngine::Transform* placed = drawCall->OwnTransform();
        placed->SetPosition(own->GetPosition());
        placed->SetRotation(own->GetRotation());
        placed->SetLocalScale(own->GetLossyScale());
        drawCall->SetRenderQueue(renderQueueMode == kOneExplicitQueue ? startingRenderQueue : startingRenderQueue + i);
        drawCall->boundsFrozen = alwaysVisible && (clipping == kNoClipping || clipping == kClipToParent);
        drawCall->SetSortingOrder(sortingOrder);
        drawCall->SetSortingLayerName(sortingLayerName.Get());
        drawCall->clipTexture = clipTexture;
    }
}

void KitePanel::UpdateAll()
{
    if (!list)
        return;
    for (int32_t i = 0; i < list->count; ++i)
        list->GetAt(i)->UpdateSelf();
}

void KitePanel::UpdateAllPanels()
{
    m_RebuildNeeded = true;
    s_UpdatedFrame = -1;
    if (list && list->count > 0)
        UpdateAll();
}

void KitePanel::LateUpdate()
{
    const int32_t frame = TessalyEngine::Time::GetFrameCount();
    if (frame == s_UpdatedFrame)
        return;
    s_UpdatedFrame = frame;
    UpdateAll();
}

void KitePanel::SetDepth(int32_t depth)
{
    if (m_Depth == depth)
        return;
    m_Depth = depth;
    SortList();
}

void KitePanel::SetAlpha(float alpha)
{
    const float clamped = alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha);
    if (clamped == m_Alpha)
        return;
    m_Alpha = clamped;
    // A widget's drawing holds its cumulative alpha, so every widget of this panel and of the panels below it
    // draws again: one drawn while the panel was faded out drew nothing.
    TessalyEngine::Transform* own = GetCachedTransform();
    for (int32_t p = 0; list.Get() != nullptr && p < list->count; ++p)
    {
        KitePanel* panel = list->GetAt(p).Get();
        if (panel != this && !panel->GetCachedTransform()->IsChildOf(own))
            continue;
        for (int32_t i = 0; i < panel->widgets->count; ++i)
            panel->widgets->GetAt(i)->MarkChanged();
    }
}

bool KitePanel::IsVisible(TessalyEngine::Vector3 worldPoint)
{
    if (m_Alpha < 0.001f)
        return false;
    if (!HasClipping())
        return true;
    const TessalyEngine::Vector3 local = GetCachedTransform()->InverseTransformPoint(worldPoint);
    const TessalyEngine::Vector4 region = GetFinalClipRegion();
    return TessalyEngine::Mathf::AbsFloat(local.x - region.x) <= region.z * 0.5f &&
           TessalyEngine::Mathf::AbsFloat(local.y - region.y) <= region.w * 0.5f;
}

void KitePanel::SetClipRegion(TessalyEngine::Vector4 region)
{
    if (TessalyEngine::Mathf::AbsFloat(region.x - m_ClipRegion.x) < 0.001f &&
        TessalyEngine::Mathf::AbsFloat(region.y - m_ClipRegion.y) < 0.001f &&
        TessalyEngine::Mathf::AbsFloat(region.z - m_ClipRegion.z) < 0.001f &&
        TessalyEngine::Mathf::AbsFloat(region.w - m_ClipRegion.w) < 0.001f)
        return;
    m_ClipRegion = region;
}

TessalyEngine::Vector4 KitePanel::GetFinalClipRegion() const
{
    return TessalyEngine::Vector4(m_ClipRegion.x + m_ClipOffset.x, m_ClipRegion.y + m_ClipOffset.y, m_ClipRegion.z,
                                  m_ClipRegion.w);
}

int32_t KitePanel::GetClipCount()
{
    int32_t count = 0;
    for (KitePanel* panel = this; panel != nullptr; panel = panel->GetParentPanel())
    {
        if (panel->HasClipping())
            ++count;
    }
    return count;
}

TessalyEngine::Vector4 KitePanel::GetDrawCallClipRange()
{
    constexpr float kSmallestHalfSize = 0.0001f;
    if (clipping == kNoClipping)
        return TessalyEngine::Vector4(0.0f, 0.0f, static_cast<float>(TessalyEngine::Screen::GetWidth()) * 0.5f,
                                      static_cast<float>(TessalyEngine::Screen::GetHeight()) * 0.5f);
    const TessalyEngine::Vector4 region = GetFinalClipRegion();
    return TessalyEngine::Vector4(region.x, region.y, std::fmax(region.z * 0.5f, kSmallestHalfSize),
                                  std::fmax(region.w * 0.5f, kSmallestHalfSize));
}

pravix::Array<TessalyEngine::Vector3>* KitePanel::GetLocalCorners()
{
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
    if (clipping != kNoClipping)
    {
        const TessalyEngine::Vector4 region = GetFinalClipRegion();
        x0 = region.x - region.z * 0.5f;
        y0 = region.y - region.w * 0.5f;
        x1 = x0 + region.z;
        y1 = y0 + region.w;
    }
    else
    {
        x1 = static_cast<float>(TessalyEngine::Screen::GetWidth()) * 0.5f;
        y1 = static_cast<float>(TessalyEngine::Screen::GetHeight()) * 0.5f;
        x0 = -x1;
        y0 = -y1;
    }
    return pravix::Array<TessalyEngine::Vector3>::From(
        {TessalyEngine::Vector3(x0, y0, 0.0f), TessalyEngine::Vector3(x0, y1, 0.0f),
         TessalyEngine::Vector3(x1, y1, 0.0f), TessalyEngine::Vector3(x1, y0, 0.0f)});
}

void KitePanel::ApplyAnchoredEdges(float left, float bottom, float right, float top)
{
    const TessalyEngine::Vector3 position = GetCachedTransform()->GetLocalPosition();
    SetClipRegion(TessalyEngine::Vector4((left + right) * 0.5f - position.x - m_ClipOffset.x,
                                         (bottom + top) * 0.5f - position.y - m_ClipOffset.y, right - left,
                                         top - bottom));
}

KitePanel* KitePanel::GetParentPanel()
{
    TessalyEngine::Transform* parent = GetCachedTransform()->GetParent();
    return parent == nullptr ? nullptr : Find(parent);
}

KitePanel* KitePanel::Find(TessalyEngine::Transform* transform)
{
    for (TessalyEngine::Transform* t = transform; t != nullptr; t = t->GetParent())
    {
        if (auto* panel = t->GetComponent<KitePanel>())
            return panel;
    }
    return nullptr;
}

int32_t KitePanel::CompareByDepth(pravix::Ref<KitePanel> a, pravix::Ref<KitePanel> b)
{
    return a->m_Depth < b->m_Depth ? -1 : (a->m_Depth > b->m_Depth ? 1 : 0);
}

void KitePanel::OnEnable()
{
    if (!list)
        list = pravix::New<GameGenericList<pravix::Ref<KitePanel>>>();
    list->Add(this);
    SortList();
}

void KitePanel::OnDisable()
{
    if (list)
        list->Remove(this);
    // The frame stamp belongs to the panels that shared it: once the last has gone (a scene unloaded, or
    // the engine restarted with its frame count), the next panel updates in its first late update.
    if (!list || list->count == 0)
        s_UpdatedFrame = -1;
    for (int32_t i = 0; i < drawCalls->count; ++i)
        UIDrawCall::Release(drawCalls->GetAt(i).Get());
    drawCalls->Clear();
    m_RebuildNeeded = true;
}

void KitePanel::SortList()
{
    static pravix::Ref<GameGenericListComparison<pravix::Ref<KitePanel>>> comparison =
        GameGenericListComparison<pravix::Ref<KitePanel>>::Create(&KitePanel::CompareByDepth);
    if (list)
        list->Sort(comparison);
}
} // namespace Game
