#include "managed/ui/controls/ScrollRect.h"

#include <limits>

#include "managed/engine/Application.h"
#include "managed/engine/Canvas.h"
#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/RectTransformUtility.h"
#include "managed/engine/Serialization.h"
#include "managed/engine/Time.h"
#include "managed/ui/UiImage.h"
#include "managed/ui/canvas/CanvasUpdateRegistry.h"
#include "managed/ui/controls/AxisComponent.h"
#include "managed/ui/layout/LayoutRebuilder.h"

using TessalyEngine::UI::ScrollRect;
using TessalyEngine::UI::ScrollRectEvent;

PRAVIX_DEFINE_ENUM(TessalyEngine::UI::ScrollMovementType, TESSALY_UI_IMAGE, TESSALY_UI_NAMESPACE, "ScrollMovementType")
{
    c.Literal("Unrestricted", TessalyEngine::UI::ScrollMovementType::Unrestricted);
    c.Literal("Elastic", TessalyEngine::UI::ScrollMovementType::Elastic);
    c.Literal("Clamped", TessalyEngine::UI::ScrollMovementType::Clamped);
}
PRAVIX_DEFINE_ENUM(TessalyEngine::UI::ScrollbarVisibility, TESSALY_UI_IMAGE, TESSALY_UI_NAMESPACE,
                   "ScrollbarVisibility")
{
    c.Literal("Permanent", TessalyEngine::UI::ScrollbarVisibility::Permanent);
    c.Literal("AutoHide", TessalyEngine::UI::ScrollbarVisibility::AutoHide);
    c.Literal("AutoHideAndExpandViewport", TessalyEngine::UI::ScrollbarVisibility::AutoHideAndExpandViewport);
}
UI_CLASS(ScrollRectEvent, TessalyEngine::UI::ScrollRectEventBase)
{
    c.Flags(pravix::kTypeSerializable);
}
UI_CLASS(ScrollRect, TessalyEngine::UI::UiBehaviourBase)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("UI/Scroll Rect", 37);
    c.Implements<TessalyEngine::UI::InitDragHandler>();
    c.Implements<TessalyEngine::UI::BeginDragHandler>();
    c.Implements<TessalyEngine::UI::DragHandler>();
    c.Implements<TessalyEngine::UI::EndDragHandler>();
    c.Implements<TessalyEngine::UI::ScrollHandler>();
    c.Implements<TessalyEngine::UI::CanvasElement>();
    c.Implements<TessalyEngine::UI::LayoutSizeProvider>();
    c.Implements<TessalyEngine::UI::ChildLayoutDriver>();
    c.Implements<TessalyEngine::UI::LayoutDriver>();
}

namespace TessalyEngine::UI
{
ScrollRect::ScrollRect()
    : m_OnValueChanged(pravix::NewObject<ScrollRectEvent>()), m_CornerBuffer(pravix::Array<Vector3>::New(4))
{
}

RectTransform* ScrollRect::GetOwnRect()
{
    if (!m_OwnRect)
        m_OwnRect = GetComponent<RectTransform>();
    return m_OwnRect;
}

RectTransform* ScrollRect::GetViewRectangle()
{
    if (Object::AreSame(m_ViewRectangle, nullptr))
        m_ViewRectangle = !Object::AreSame(m_Viewport, nullptr) ? m_Viewport.Get() : GetOwnRect();
    return m_ViewRectangle;
}

void ScrollRect::SetViewport(RectTransform* viewport)
{
    m_Viewport = viewport;
    SetDirtyAndRecache();
}

void ScrollRect::ListenTo(Scrollbar* scrollbar, int32_t axis, bool add)
{
    if (Object::AreSame(scrollbar, nullptr))
        return;
    pravix::Ref<ScrollbarValueEvent::Action>& listener = axis == 0 ? m_HorizontalListener : m_VerticalListener;
    if (!listener)
        listener = axis == 0 ? ScrollbarValueEvent::Action::Create(this, &ScrollRect::SetHorizontalNormalizedPosition)
                             : ScrollbarValueEvent::Action::Create(this, &ScrollRect::SetVerticalNormalizedPosition);
    if (add)
        scrollbar->GetOnValueChanged()->AddListener(listener);
    else
        scrollbar->GetOnValueChanged()->RemoveListener(listener);
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* scrollbar)
{
    ListenTo(m_HorizontalScrollbar, 0, false);
    m_HorizontalScrollbar = scrollbar;
    ListenTo(m_HorizontalScrollbar, 0, true);
    SetDirtyAndRecache();
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* scrollbar)
{
    ListenTo(m_VerticalScrollbar, 1, false);
    m_VerticalScrollbar = scrollbar;
    ListenTo(m_VerticalScrollbar, 1, true);
    SetDirtyAndRecache();
}

void ScrollRect::SetHorizontalScrollbarVisibility(ScrollbarVisibility visibility)
{
    m_HorizontalScrollbarVisibility = visibility;
    SetDirtyAndRecache();
}

void ScrollRect::SetVerticalScrollbarVisibility(ScrollbarVisibility visibility)
{
    m_VerticalScrollbarVisibility = visibility;
    SetDirtyAndRecache();
}

void ScrollRect::SetHorizontalScrollbarSpacing(float spacing)
{
    m_HorizontalScrollbarSpacing = spacing;
    SetDirty();
}

void ScrollRect::SetVerticalScrollbarSpacing(float spacing)
{
    m_VerticalScrollbarSpacing = spacing;
    SetDirty();
}

bool ScrollRect::IsActive()
{
    return UiBehaviourBase::IsActive() && !Object::AreSame(m_Content, nullptr);
}

void ScrollRect::SetDirty()
{
    if (IsActive())
        LayoutRebuilder::MarkLayoutForRebuild(GetOwnRect());
}

void ScrollRect::SetDirtyAndRecache()
{
    if (!IsActive())
        return;
    CanvasUpdateRegistry::RegisterForLayoutRebuild(this);
    SetDirty();
}

Bounds ScrollRect::ViewBoxOf(RectTransform* rect)
{
    const Rect r = rect->GetRect();
    return Bounds(Vector3::FromVector2(r.GetCenter()), Vector3::FromVector2(r.GetSize()));
}

Bounds ScrollRect::GetContentBounds()
{
    if (Object::AreSame(m_Content, nullptr))
        return Bounds();
    m_Content->GetWorldCorners(m_CornerBuffer);
    const Matrix4x4 toView = GetViewRectangle()->GetWorldToLocalMatrix();
    constexpr float kBig = std::numeric_limits<float>::max();
    Vector3 min(kBig, kBig, kBig);
    Vector3 max(-kBig, -kBig, -kBig);
    for (int32_t i = 0; i < 4; i++)
    {
        const Vector3 p = toView.TransformPointAffine(m_CornerBuffer->Data()[i]);
        min = Vector3::ComponentMin(p, min);
        max = Vector3::ComponentMax(p, max);
    }
    Bounds bounds(min, Vector3::ZeroVector());
    bounds.GrowToInclude(max);
    return bounds;
}

void ScrollRect::GrowContentToView(const Bounds& view, Vector2 pivot, Vector3& size, Vector3& centre)
{
    const Vector3 excess = Vector3::Sub(view.GetSize(), size);
    if (excess.x > 0.0f)
    {
        centre.x -= excess.x * (pivot.x - 0.5f);
        size.x = view.GetSize().x;
    }
    if (excess.y > 0.0f)
    {
        centre.y -= excess.y * (pivot.y - 0.5f);
        size.y = view.GetSize().y;
    }
}

void ScrollRect::RefreshBounds()
{
    m_ViewBounds = ViewBoxOf(GetViewRectangle());
    m_ContentBounds = GetContentBounds();
    if (Object::AreSame(m_Content, nullptr))
        return;
    Vector3 size = m_ContentBounds.GetSize();
    Vector3 centre = m_ContentBounds.GetCenter();
    GrowContentToView(m_ViewBounds, m_Content->GetPivot(), size, centre);
    m_ContentBounds.SetSize(size);
    m_ContentBounds.SetCenter(centre);
}

Vector2 ScrollRect::ComputeOutOfBoundsOffset(const Bounds& view, const Bounds& content, bool horizontal, bool vertical,
                                             ScrollMovementType movementType, Vector2 delta)
{
    Vector2 offset(0.0f, 0.0f);
    if (movementType == ScrollMovementType::Unrestricted)
        return offset;
    Vector2 min(content.GetMin().x, content.GetMin().y);
    Vector2 max(content.GetMax().x, content.GetMax().y);
    const Vector3 viewMin = view.GetMin();
    const Vector3 viewMax = view.GetMax();
    if (horizontal)
    {
        min.x += delta.x;
        max.x += delta.x;
        if (min.x > viewMin.x)
            offset.x = viewMin.x - min.x;
        else if (max.x < viewMax.x)
            offset.x = viewMax.x - max.x;
    }
    if (vertical)
    {
        min.y += delta.y;
        max.y += delta.y;
        if (max.y < viewMax.y)
            offset.y = viewMax.y - max.y;
        else if (min.y > viewMin.y)
            offset.y = viewMin.y - min.y;
    }
    return offset;
}

Vector2 ScrollRect::GetOutOfBoundsOffset(Vector2 delta)
{
    return ComputeOutOfBoundsOffset(m_ViewBounds, m_ContentBounds, m_Horizontal, m_Vertical, m_MovementType, delta);
}

float ScrollRect::RubberBand(float overstretch, float viewSize)
{
    return (1.0f - 1.0f / (Mathf::AbsFloat(overstretch) * 0.55f / viewSize + 1.0f)) * viewSize *
           Mathf::SignOf(overstretch);
}

void ScrollRect::SetContentPosition(Vector2 position)
{
    const Vector2 current = m_Content->GetAnchoredPosition();
    if (!m_Horizontal)
        position.x = current.x;
    if (!m_Vertical)
        position.y = current.y;
    if (Vector2::NotEqual(position, current))
    {
        m_Content->SetAnchoredPosition(position);
        RefreshBounds();
    }
}

void ScrollRect::HandleInitDrag(PointerEventRecord* record)
{
    if (record->GetButton() == PointerButton::Left)
        m_Velocity = Vector2(0.0f, 0.0f);
}

void ScrollRect::HandleBeginDrag(PointerEventRecord* record)
{
    if (record->GetButton() != PointerButton::Left || !IsActive())
        return;
    RefreshBounds();
    m_DragStartPointer = Vector2(0.0f, 0.0f);
    Vector2 local(0.0f, 0.0f);
    if (RectTransformUtility::ScreenPointToLocalPointInRectangle(GetViewRectangle(), record->GetScreenPosition(),
                                                                 record->GetPressEventCamera(), local))
        m_DragStartPointer = local;
    m_DragStartContentPosition = m_Content->GetAnchoredPosition();
    m_Dragging = true;
}

void ScrollRect::HandleDrag(PointerEventRecord* record)
{
    if (record->GetButton() != PointerButton::Left || !IsActive())
        return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(GetViewRectangle(), record->GetScreenPosition(),
                                                                  record->GetPressEventCamera(), local))
        return;
    RefreshBounds();
    Vector2 position = Vector2::Add(m_DragStartContentPosition, Vector2::Sub(local, m_DragStartPointer));
    const Vector2 offset = GetOutOfBoundsOffset(Vector2::Sub(position, m_Content->GetAnchoredPosition()));
    position = Vector2::Add(position, offset);
    if (m_MovementType == ScrollMovementType::Elastic)
    {
        const Vector3 viewSize = m_ViewBounds.GetSize();
        if (offset.x != 0.0f)
            position.x -= RubberBand(offset.x, viewSize.x);
        if (offset.y != 0.0f)
            position.y -= RubberBand(offset.y, viewSize.y);
    }
    SetContentPosition(position);
}

void ScrollRect::HandleEndDrag(PointerEventRecord* record)
{
    if (record->GetButton() == PointerButton::Left)
        m_Dragging = false;
}

void ScrollRect::HandleScroll(PointerEventRecord* record)
{
    if (!IsActive())
        return;
    EnsureLayoutBuilt();
    RefreshBounds();
    Vector2 delta = record->GetScrollDelta();
    delta.y = -delta.y;
    if (m_Vertical && !m_Horizontal)
    {
        if (Mathf::AbsFloat(delta.x) > Mathf::AbsFloat(delta.y))
            delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (m_Horizontal && !m_Vertical)
    {
        if (Mathf::AbsFloat(delta.y) > Mathf::AbsFloat(delta.x))
            delta.x = delta.y;
        delta.y = 0.0f;
    }
    const Vector2 current = m_Content->GetAnchoredPosition();
    Vector2 position = Vector2::Add(current, Vector2::MulScalar(delta, m_ScrollSensitivity));
    if (m_MovementType == ScrollMovementType::Clamped)
        position = Vector2::Add(position, GetOutOfBoundsOffset(Vector2::Sub(position, current)));
    SetContentPosition(position);
    RefreshBounds();
}

void ScrollRect::LateUpdate()
{
    if (Object::AreSame(m_Content, nullptr))
        return;
    EnsureLayoutBuilt();
    UpdateScrollbarVisibility();
    RefreshBounds();
    const float dt = Time::GetUnscaledDeltaTime();
    Vector2 offset = GetOutOfBoundsOffset(Vector2(0.0f, 0.0f));
    if (!m_Dragging &&
        (Vector2::NotEqual(offset, Vector2::ZeroVector()) || Vector2::NotEqual(m_Velocity, Vector2::ZeroVector())))
    {
        Vector2 position = m_Content->GetAnchoredPosition();
        for (int32_t axis = 0; axis < 2; axis++)
        {
            float& velocity = AxisComponent(m_Velocity, axis);
            float& at = AxisComponent(position, axis);
            const float off = AxisComponent(offset, axis);
            if (m_MovementType == ScrollMovementType::Elastic && off != 0.0f)
            {
                float speed = velocity;
                at = Mathf::SmoothFollow(at, at + off, speed, m_Elasticity, std::numeric_limits<float>::infinity(), dt);
                if (Mathf::AbsFloat(speed) < 1.0f)
                    speed = 0.0f;
                velocity = speed;
            }
            else if (m_Inertia)
            {
                velocity *= Mathf::PowerOf(m_DecelerationRate, dt);
                if (Mathf::AbsFloat(velocity) < 1.0f)
                    velocity = 0.0f;
                at += velocity * dt;
            }
            else
                velocity = 0.0f;
        }
        if (Vector2::NotEqual(m_Velocity, Vector2::ZeroVector()))
        {
            if (m_MovementType == ScrollMovementType::Clamped)
            {
                offset = GetOutOfBoundsOffset(Vector2::Sub(position, m_Content->GetAnchoredPosition()));
                position = Vector2::Add(position, offset);
            }
            SetContentPosition(position);
        }
    }
    // A frame without time says nothing about the speed; dividing by it would make the velocity infinite.
    if (m_Dragging && m_Inertia && dt > 0.0f)
    {
        const Vector2 sampled =
            Vector2::DivScalar(Vector2::Sub(m_Content->GetAnchoredPosition(), m_LastContentPosition), dt);
        m_Velocity = Vector2::Interpolate(m_Velocity, sampled, dt * 10.0f);
    }
    if (Bounds::NotEqual(m_ViewBounds, m_LastViewBounds) || Bounds::NotEqual(m_ContentBounds, m_LastContentBounds) ||
        Vector2::NotEqual(m_Content->GetAnchoredPosition(), m_LastContentPosition))
    {
        SyncScrollbars(offset);
        m_OnValueChanged->Invoke(GetNormalizedPosition());
        RememberState();
    }
}

void ScrollRect::RememberState()
{
    m_LastContentPosition =
        Object::AreSame(m_Content, nullptr) ? Vector2(0.0f, 0.0f) : m_Content->GetAnchoredPosition();
    m_LastViewBounds = m_ViewBounds;
    m_LastContentBounds = m_ContentBounds;
}

void ScrollRect::SyncScrollbars(Vector2 offset)
{
    const Vector3 viewSize = m_ViewBounds.GetSize();
    const Vector3 contentSize = m_ContentBounds.GetSize();
    if (!Object::AreSame(m_HorizontalScrollbar, nullptr))
    {
        m_HorizontalScrollbar->SetSize(
            contentSize.x > 0.0f ? Mathf::ClampUnit((viewSize.x - Mathf::AbsFloat(offset.x)) / contentSize.x) : 1.0f);
        m_HorizontalScrollbar->SetValue(GetHorizontalNormalizedPosition());
    }
    if (!Object::AreSame(m_VerticalScrollbar, nullptr))
    {
        m_VerticalScrollbar->SetSize(
            contentSize.y > 0.0f ? Mathf::ClampUnit((viewSize.y - Mathf::AbsFloat(offset.y)) / contentSize.y) : 1.0f);
        m_VerticalScrollbar->SetValue(GetVerticalNormalizedPosition());
    }
}

float ScrollRect::GetHorizontalNormalizedPosition()
{
    RefreshBounds();
    const float content = m_ContentBounds.GetSize().x;
    const float view = m_ViewBounds.GetSize().x;
    if (content <= view)
        return m_ViewBounds.GetMin().x > m_ContentBounds.GetMin().x ? 1.0f : 0.0f;
    return (m_ViewBounds.GetMin().x - m_ContentBounds.GetMin().x) / (content - view);
}

float ScrollRect::GetVerticalNormalizedPosition()
{
    RefreshBounds();
    const float content = m_ContentBounds.GetSize().y;
    const float view = m_ViewBounds.GetSize().y;
    if (content <= view)
        return m_ViewBounds.GetMin().y > m_ContentBounds.GetMin().y ? 1.0f : 0.0f;
    return (m_ViewBounds.GetMin().y - m_ContentBounds.GetMin().y) / (content - view);
}

Vector2 ScrollRect::GetNormalizedPosition()
{
    return Vector2(GetHorizontalNormalizedPosition(), GetVerticalNormalizedPosition());
}

void ScrollRect::SetNormalizedPosition(Vector2 value)
{
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int32_t axis)
{
    EnsureLayoutBuilt();
    RefreshBounds();
    Vector3 contentSize = m_ContentBounds.GetSize();
    Vector3 viewSize = m_ViewBounds.GetSize();
    Vector3 viewMin = m_ViewBounds.GetMin();
    Vector3 contentMin = m_ContentBounds.GetMin();
    const float hidden = axis == 0 ? contentSize.x - viewSize.x : contentSize.y - viewSize.y;
    const float targetMin = (axis == 0 ? viewMin.x : viewMin.y) - value * hidden;
    Vector3 local = m_Content->GetLocalPosition();
    float& at = axis == 0 ? local.x : local.y;
    const float moved = at + targetMin - (axis == 0 ? contentMin.x : contentMin.y);
    if (Mathf::AbsFloat(at - moved) > 0.01f)
    {
        at = moved;
        m_Content->SetLocalPosition(local);
        AxisComponent(m_Velocity, axis) = 0.0f;
        RefreshBounds();
    }
}

void ScrollRect::EnsureLayoutBuilt()
{
    if (!m_LayoutBuilt && !CanvasUpdateRegistry::IsRebuildingLayout())
        Canvas::ForceUpdateCanvases();
}

bool ScrollRect::NeedsHorizontal()
{
    return !Application::GetIsPlaying() || m_ContentBounds.GetSize().x > m_ViewBounds.GetSize().x + 0.01f;
}

bool ScrollRect::NeedsVertical()
{
    return !Application::GetIsPlaying() || m_ContentBounds.GetSize().y > m_ViewBounds.GetSize().y + 0.01f;
}

void ScrollRect::ShowScrollbarIfNeeded(bool needed, bool axisAllowed, ScrollbarVisibility visibility,
                                       Scrollbar* scrollbar)
{
    if (Object::AreSame(scrollbar, nullptr))
        return;
    GameObject* object = scrollbar->GetGameObject();
    const bool active = visibility == ScrollbarVisibility::Permanent ? axisAllowed : needed;
    if (object->GetActiveSelf() != active)
        object->SetActive(active);
}

void ScrollRect::UpdateScrollbarVisibility()
{
    ShowScrollbarIfNeeded(NeedsVertical(), m_Vertical, m_VerticalScrollbarVisibility, m_VerticalScrollbar);
    ShowScrollbarIfNeeded(NeedsHorizontal(), m_Horizontal, m_HorizontalScrollbarVisibility, m_HorizontalScrollbar);
}

void ScrollRect::RefreshCachedData()
{
    Transform* own = GetTransform();
    m_HorizontalBarRectangle = Object::AreSame(m_HorizontalScrollbar, nullptr)
                                   ? nullptr
                                   : m_HorizontalScrollbar->GetComponent<RectTransform>();
    m_VerticalBarRectangle =
        Object::AreSame(m_VerticalScrollbar, nullptr) ? nullptr : m_VerticalScrollbar->GetComponent<RectTransform>();
    const bool allChildren =
        Object::AreSame(GetViewRectangle()->GetParent(), own) &&
        (Object::AreSame(m_HorizontalBarRectangle, nullptr) ||
         Object::AreSame(m_HorizontalBarRectangle->GetParent(), own)) &&
        (Object::AreSame(m_VerticalBarRectangle, nullptr) || Object::AreSame(m_VerticalBarRectangle->GetParent(), own));
    m_ExpandForHorizontalBar = allChildren && !Object::AreSame(m_HorizontalBarRectangle, nullptr) &&
                               m_HorizontalScrollbarVisibility == ScrollbarVisibility::AutoHideAndExpandViewport;
    m_ExpandForVerticalBar = allChildren && !Object::AreSame(m_VerticalBarRectangle, nullptr) &&
                             m_VerticalScrollbarVisibility == ScrollbarVisibility::AutoHideAndExpandViewport;
    m_HorizontalBarHeight =
        Object::AreSame(m_HorizontalBarRectangle, nullptr) ? 0.0f : m_HorizontalBarRectangle->GetRect().height;
    m_VerticalBarWidth =
        Object::AreSame(m_VerticalBarRectangle, nullptr) ? 0.0f : m_VerticalBarRectangle->GetRect().width;
}

void ScrollRect::Rebuild(CanvasUpdateStage stage)
{
    if (stage == CanvasUpdateStage::BeforeLayout)
        RefreshCachedData();
    else if (stage == CanvasUpdateStage::AfterLayout)
    {
        RefreshBounds();
        SyncScrollbars(Vector2(0.0f, 0.0f));
        RememberState();
        m_LayoutBuilt = true;
    }
}

void ScrollRect::ApplyHorizontal()
{
    RectTransform* view = GetViewRectangle();
    if (m_ExpandForHorizontalBar || m_ExpandForVerticalBar)
    {
        view->SetAnchorMin(Vector2(0.0f, 0.0f));
        view->SetAnchorMax(Vector2(1.0f, 1.0f));
        view->SetSizeDelta(Vector2(0.0f, 0.0f));
        view->SetAnchoredPosition(Vector2(0.0f, 0.0f));
        LayoutRebuilder::RebuildNow(m_Content);
        m_ViewBounds = ViewBoxOf(view);
        m_ContentBounds = GetContentBounds();
    }
    if (m_ExpandForVerticalBar && NeedsVertical())
    {
        view->SetSizeDelta(Vector2(-(m_VerticalBarWidth + m_VerticalScrollbarSpacing), view->GetSizeDelta().y));
        LayoutRebuilder::RebuildNow(m_Content);
        m_ViewBounds = ViewBoxOf(view);
        m_ContentBounds = GetContentBounds();
    }
    if (m_ExpandForHorizontalBar && NeedsHorizontal())
    {
        view->SetSizeDelta(Vector2(view->GetSizeDelta().x, -(m_HorizontalBarHeight + m_HorizontalScrollbarSpacing)));
        m_ViewBounds = ViewBoxOf(view);
        m_ContentBounds = GetContentBounds();
    }
    if (m_ExpandForVerticalBar && NeedsVertical() && view->GetSizeDelta().x == 0.0f && view->GetSizeDelta().y < 0.0f)
        view->SetSizeDelta(Vector2(-(m_VerticalBarWidth + m_VerticalScrollbarSpacing), view->GetSizeDelta().y));
}

void ScrollRect::ApplyVertical()
{
    LayOutScrollbars();
    m_ViewBounds = ViewBoxOf(GetViewRectangle());
    m_ContentBounds = GetContentBounds();
}

void ScrollRect::LayOutScrollbars()
{
    if (m_ExpandForVerticalBar && !Object::AreSame(m_HorizontalBarRectangle, nullptr))
    {
        RectTransform* bar = m_HorizontalBarRectangle;
        bar->SetAnchorMin(Vector2(0.0f, bar->GetAnchorMin().y));
        bar->SetAnchorMax(Vector2(1.0f, bar->GetAnchorMax().y));
        bar->SetAnchoredPosition(Vector2(0.0f, bar->GetAnchoredPosition().y));
        bar->SetSizeDelta(Vector2(NeedsVertical() ? -(m_VerticalBarWidth + m_VerticalScrollbarSpacing) : 0.0f,
                                  bar->GetSizeDelta().y));
    }
    if (m_ExpandForHorizontalBar && !Object::AreSame(m_VerticalBarRectangle, nullptr))
    {
        RectTransform* bar = m_VerticalBarRectangle;
        bar->SetAnchorMin(Vector2(bar->GetAnchorMin().x, 0.0f));
        bar->SetAnchorMax(Vector2(bar->GetAnchorMax().x, 1.0f));
        bar->SetAnchoredPosition(Vector2(bar->GetAnchoredPosition().x, 0.0f));
        bar->SetSizeDelta(Vector2(bar->GetSizeDelta().x,
                                  NeedsHorizontal() ? -(m_HorizontalBarHeight + m_HorizontalScrollbarSpacing) : 0.0f));
    }
}

void ScrollRect::OnEnable()
{
    UiBehaviourBase::OnEnable();
    ListenTo(m_HorizontalScrollbar, 0, true);
    ListenTo(m_VerticalScrollbar, 1, true);
    CanvasUpdateRegistry::RegisterForLayoutRebuild(this);
}

void ScrollRect::OnDisable()
{
    CanvasUpdateRegistry::UnregisterForRebuild(this);
    ListenTo(m_HorizontalScrollbar, 0, false);
    ListenTo(m_VerticalScrollbar, 1, false);
    m_LayoutBuilt = false;
    m_Velocity = Vector2(0.0f, 0.0f);
    LayoutRebuilder::MarkLayoutForRebuild(GetOwnRect());
    UiBehaviourBase::OnDisable();
}
} // namespace TessalyEngine::UI
