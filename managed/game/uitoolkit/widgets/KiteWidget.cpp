#include "managed/game/uitoolkit/widgets/KiteWidget.h"

#include <cmath>
#include <cstring>

#include "managed/engine/Mathf.h"
#include "managed/engine/Serialization.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/math/KiteMath.h"
#include "managed/game/uitoolkit/tools/KiteTools.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/UIDrawCall.h"

PRAVIX_DEFINE_ENUM(Game::KitePivot, "Game.dll", "Game", "KitePivot")
{
    using Game::KitePivot;
    c.Literal("TopLeft", KitePivot::kTopLeft);
    c.Literal("Top", KitePivot::kTop);
    c.Literal("TopRight", KitePivot::kTopRight);
    c.Literal("Left", KitePivot::kLeft);
    c.Literal("Center", KitePivot::kCenter);
    c.Literal("Right", KitePivot::kRight);
    c.Literal("BottomLeft", KitePivot::kBottomLeft);
    c.Literal("Bottom", KitePivot::kBottom);
    c.Literal("BottomRight", KitePivot::kBottomRight);
}

GAME_CLASS(KiteWidget, Game::KiteRect) {}

namespace Game
{
using TessalyEngine::Mathf;
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

void KiteWidget::SetWidth(int32_t width)
{
    width = Mathf::MaxOf(width, GetMinWidth());
    if (width == m_Width)
        return;
    if (!IsAnchored())
    {
        SetDimensions(width, m_Height);
        return;
    }
    const int32_t diff = width - m_Width;
    const Vector2 pivot = GetPivotOffset();
    if (pivot.x == 0.0f)
        KiteMath::AdjustWidget(this, 0.0f, 0.0f, static_cast<float>(diff), 0.0f);
    else if (pivot.x == 1.0f)
        KiteMath::AdjustWidget(this, static_cast<float>(-diff), 0.0f, 0.0f, 0.0f);
    else
        KiteMath::AdjustWidget(this, static_cast<float>(-(diff >> 1)), 0.0f, static_cast<float>(diff - (diff >> 1)),
                               0.0f);
}

void KiteWidget::SetHeight(int32_t height)
{
    height = Mathf::MaxOf(height, GetMinHeight());
    if (height == m_Height)
        return;
    if (!IsAnchored())
    {
        SetDimensions(m_Width, height);
        return;
    }
    const int32_t diff = height - m_Height;
    const Vector2 pivot = GetPivotOffset();
    if (pivot.y == 0.0f)
        KiteMath::AdjustWidget(this, 0.0f, 0.0f, 0.0f, static_cast<float>(diff));
    else if (pivot.y == 1.0f)
        KiteMath::AdjustWidget(this, 0.0f, static_cast<float>(-diff), 0.0f, 0.0f);
    else
        KiteMath::AdjustWidget(this, 0.0f, static_cast<float>(-(diff >> 1)), 0.0f,
                               static_cast<float>(diff - (diff >> 1)));
}

void KiteWidget::SetDimensions(int32_t width, int32_t height)
{
    if (width == m_Width && height == m_Height)
        return;
    m_Width = width;
    m_Height = height;
    if (autoFitCollider)
        KiteTools::FitWidgetCollider(GetCachedGameObject());
    MarkChanged();
}

TessalyEngine::Vector4 KiteWidget::GetDrawingDimensions()
{
    const Vector2 pivot = GetPivotOffset();
    const float x0 = -pivot.x * static_cast<float>(m_Width);
    const float y0 = -pivot.y * static_cast<float>(m_Height);
    const float x1 = x0 + static_cast<float>(m_Width);
    const float y1 = y0 + static_cast<float>(m_Height);
    return TessalyEngine::Vector4(drawRegion.x == 0.0f ? x0 : Mathf::Interpolate(x0, x1, drawRegion.x),
                                  drawRegion.y == 0.0f ? y0 : Mathf::Interpolate(y0, y1, drawRegion.y),
                                  drawRegion.z == 1.0f ? x1 : Mathf::Interpolate(x0, x1, drawRegion.z),
                                  drawRegion.w == 1.0f ? y1 : Mathf::Interpolate(y0, y1, drawRegion.w));
}

void KiteWidget::SetDrawRegion(TessalyEngine::Vector4 region)
{
    if (region.x == drawRegion.x && region.y == drawRegion.y && region.z == drawRegion.z && region.w == drawRegion.w)
        return;
    drawRegion = region;
    MarkChanged();
}

void KiteWidget::SetColor(TessalyEngine::Color color)
{
    if (TessalyEngine::Color::Equal(color, m_Color))
        return;
    const bool alphaChanged = color.a != m_Color.a;
    m_Color = color;
    MarkChanged();
    // The widgets below this one draw with its alpha in their own: one drawn while it was faded out drew
    // nothing and, left unchanged, would stay so once it is faded in.
    KitePanel* panel = GetPanel();
    if (!alphaChanged || panel == nullptr || panel->widgets.Get() == nullptr)
        return;
    TessalyEngine::Transform* own = GetCachedTransform();
    for (int32_t i = 0; i < panel->widgets->count; ++i)
    {
        KiteWidget* widget = panel->widgets->GetAt(i).Get();
        if (widget != this && widget->GetCachedTransform()->IsChildOf(own))
            widget->MarkChanged();
    }
}

void KiteWidget::SetAlpha(float alpha)
{
    TessalyEngine::Color color = m_Color;
    color.a = alpha;
    SetColor(color);
}

void KiteWidget::SetPivot(KitePivot pivot)
{
    if (pivot == m_Pivot)
        return;
    TessalyEngine::Transform* transform = GetCachedTransform();
    const Vector3 before = (*GetWorldCorners())[0];
    m_Pivot = pivot;
    MarkChanged();
    const Vector3 after = (*GetWorldCorners())[0];
    transform->SetPosition(Vector3::Add(transform->GetPosition(), Vector3::Sub(before, after)));
    Vector3 local = transform->GetLocalPosition();
    local.x = std::floor(local.x + 0.5f);
    local.y = std::floor(local.y + 0.5f);
    transform->SetLocalPosition(local);
}

void KiteWidget::MakePixelPerfect()
{
    TessalyEngine::Transform* transform = GetCachedTransform();
    Vector3 local = transform->GetLocalPosition();
    local.x = std::floor(local.x + 0.5f);
    local.y = std::floor(local.y + 0.5f);
    transform->SetLocalPosition(local);
}

Vector2 KiteWidget::GetPivotOffset() const
{
    return KiteMath::PivotOffset(m_Pivot);
}

pravix::Array<Vector3>* KiteWidget::GetLocalCorners()
{
    const Vector2 pivot = GetPivotOffset();
    const float x0 = -pivot.x * static_cast<float>(m_Width);
    const float y0 = -pivot.y * static_cast<float>(m_Height);
    const float x1 = x0 + static_cast<float>(m_Width);
    const float y1 = y0 + static_cast<float>(m_Height);
    return pravix::Array<Vector3>::From(
        {Vector3(x0, y0, 0.0f), Vector3(x0, y1, 0.0f), Vector3(x1, y1, 0.0f), Vector3(x1, y0, 0.0f)});
}

void KiteWidget::ApplyAnchoredEdges(float left, float bottom, float right, float top)
{
    const Vector2 pivot = GetPivotOffset();
    const int32_t width = Mathf::MaxOf(static_cast<int32_t>(std::floor(right - left + 0.5f)), GetMinWidth());
    const int32_t height = Mathf::MaxOf(static_cast<int32_t>(std::floor(top - bottom + 0.5f)), GetMinHeight());
    TessalyEngine::Transform* transform = GetCachedTransform();
    const Vector3 position = transform->GetLocalPosition();
    transform->SetLocalPosition(Vector3(std::floor(left + pivot.x * static_cast<float>(width) + 0.5f),
                                        std::floor(bottom + pivot.y * static_cast<float>(height) + 0.5f), position.z));
    SetDimensions(width, height);
}

void KiteWidget::SetDepth(int32_t depth)
{
    if (depth == m_Depth)
        return;
    KitePanel* panel = TessalyEngine::Object::IsAlive(m_Panel.Get()) ? m_Panel.Get() : nullptr;
    if (panel != nullptr)
        panel->RemoveWidget(this);
    m_Depth = depth;
    if (panel != nullptr)
        panel->AddWidget(this);
}

int32_t KiteWidget::CompareByDepth(pravix::Ref<KiteWidget> a, pravix::Ref<KiteWidget> b)
{
    if (a->m_Depth != b->m_Depth)
        return a->m_Depth < b->m_Depth ? -1 : 1;
    TessalyEngine::Material* left = a->GetMaterial();
    TessalyEngine::Material* right = b->GetMaterial();
    if (left == right)
        return 0;
    if (left == nullptr)
        return 1;
    if (right == nullptr)
        return -1;
    return left->GetInstanceID() < right->GetInstanceID() ? -1 : 1;
}

void KiteWidget::OnFill(GameGenericList<TessalyEngine::Vector3>*, GameGenericList<TessalyEngine::Vector2>*,
                        GameGenericList<TessalyEngine::Color32>*)
{
}

bool KiteWidget::UpdateGeometry(KitePanel* panel)
{
    return UpdateGeometry(panel, panel->GetCachedTransform()->GetWorldToLocalMatrix());
}

bool KiteWidget::UpdateGeometry(KitePanel* panel, const TessalyEngine::Matrix4x4& panelWorldToLocal)
{
    const TessalyEngine::Matrix4x4 toPanel =
        TessalyEngine::Matrix4x4::Multiply(panelWorldToLocal, GetCachedTransform()->GetLocalToWorldMatrix());
    if (changed)
    {
        changed = false;
        geometry->Reset();
        if (IsVisible())
            OnFill(geometry->vertices.Get(), geometry->textureCoordinates.Get(), geometry->colours.Get());
    }
    else if (!geometry->HasGeometry() || std::memcmp(&toPanel, &m_LastToPanel, sizeof(toPanel)) == 0)
    {
        return false;
    }
    m_LastToPanel = toPanel;
    geometry->TransformToPanel(toPanel, panel->generateNormals);
    return true;
}

void KiteWidget::RemoveFromPanel()
{
    if (TessalyEngine::Object::IsAlive(m_Panel.Get()))
        m_Panel->RemoveWidget(this);
    m_Panel = nullptr;
}

void KiteWidget::RejoinPanel()
{
    if (KitePanel* panel = GetPanel())
    {
        panel->RemoveWidget(this);
        panel->AddWidget(this);
    }
}

void KiteWidget::OnEnable()
{
    changed = true;
    m_Panel = KitePanel::Find(GetCachedTransform());
    if (KitePanel* panel = m_Panel.Get())
        panel->AddWidget(this);
}

void KiteWidget::OnDisable()
{
    RemoveFromPanel();
}

void KiteWidget::Start()
{
    m_Started = true;
}

void KiteWidget::Update()
{
    if (!TessalyEngine::Object::IsAlive(m_Panel.Get()))
        CreatePanel();
}

KitePanel* KiteWidget::CreatePanel()
{
    if (m_Started && !TessalyEngine::Object::IsAlive(m_Panel.Get()) && GetEnabled() &&
        GetCachedGameObject()->GetActiveInHierarchy())
    {
        m_Panel = KitePanel::Find(GetCachedTransform());
        // Without a panel above, the widget's tree goes under the panel of a UI root for its layer.
        if (m_Panel == nullptr)
            m_Panel = KiteTools::CreateUiRoot(GetCachedTransform(), false, GetCachedGameObject()->GetLayer());
        if (KitePanel* panel = m_Panel.Get())
        {
            panel->AddWidget(this);
            MarkChanged();
        }
    }
    return m_Panel.Get();
}

void KiteWidget::ParentChanged()
{
    KiteRect::ParentChanged();
    if (TessalyEngine::Object::IsAlive(m_Panel.Get()) && KitePanel::Find(GetCachedTransform()) != m_Panel.Get())
        RemoveFromPanel();
    CreatePanel();
}

bool KiteWidget::IsVisible()
{
    return GetEnabled() && GetCachedGameObject()->GetActiveInHierarchy() && GetCumulativeAlpha() > 0.001f;
}

int32_t KiteWidget::GetRaycastDepth()
{
    KitePanel* panel = CreatePanel();
    return panel == nullptr ? m_Depth : m_Depth + panel->GetDepth() * 1000;
}

KitePanel* KiteWidget::GetPanel()
{
    return TessalyEngine::Object::IsAlive(m_Panel.Get()) ? m_Panel.Get() : nullptr;
}
} // namespace Game
