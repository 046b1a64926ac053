#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "managed/engine/Bounds.h"
#include "managed/engine/Events/ScriptEvent.h"
#include "managed/engine/RectTransform.h"
#include "managed/engine/Serialization.h"
#include "managed/ui/UiBehaviourBase.h"
#include "managed/ui/canvas/CanvasElement.h"
#include "managed/ui/controls/Scrollbar.h"
#include "managed/ui/dispatch/EventHandlers.h"
#include "managed/ui/layout/LayoutRoles.h"

namespace TessalyEngine::UI
{
enum class ScrollMovementType : int32_t
{
    // The content may leave the viewport.
    Unrestricted = 0,
    // It may be pulled out and springs back.
    Elastic = 1,
    // It never leaves.
    Clamped = 2,
};

enum class ScrollbarVisibility : int32_t
{
    Permanent = 0,
    AutoHide = 1,
    AutoHideAndExpandViewport = 2,
};

using ScrollRectEventBase = ScriptEvent<Vector2>;

// The event a scroll view raises with its normalised position.
class ScrollRectEvent : public ScrollRectEventBase
{
    PRAVIX_OBJECT(ScrollRectEvent, ScrollRectEventBase)
public:
    ScrollRectEvent() = default;
};

// Moves a content rectangle inside a viewport by drags and the wheel, keeps it in bounds strictly or with
// an elastic spring, lets it glide on after a release, and drives up to two scrollbars both ways. Its
// motion runs in the late update on unscaled time. Main thread.
class ScrollRect : public UiBehaviourBase,
                   public InitDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler,
                   public CanvasElement,
                   public LayoutSizeProvider,
                   public ChildLayoutDriver
{
    PRAVIX_OBJECT(ScrollRect, UiBehaviourBase)
public:
    ScrollRect();

    RectTransform* GetContent() const { return m_Content; }
    void SetContent(RectTransform* content) { m_Content = content; }
    bool GetHorizontal() const { return m_Horizontal; }
    void SetHorizontal(bool allowed) { m_Horizontal = allowed; }
    bool GetVertical() const { return m_Vertical; }
    void SetVertical(bool allowed) { m_Vertical = allowed; }
    ScrollMovementType GetMovementType() const { return m_MovementType; }
    void SetMovementType(ScrollMovementType type) { m_MovementType = type; }
    float GetElasticity() const { return m_Elasticity; }
    void SetElasticity(float elasticity) { m_Elasticity = elasticity; }
    bool GetInertia() const { return m_Inertia; }
    void SetInertia(bool inertia) { m_Inertia = inertia; }
    float GetDecelerationRate() const { return m_DecelerationRate; }
    void SetDecelerationRate(float rate) { m_DecelerationRate = rate; }
    float GetScrollSensitivity() const { return m_ScrollSensitivity; }
    void SetScrollSensitivity(float sensitivity) { m_ScrollSensitivity = sensitivity; }
    RectTransform* GetViewport() const { return m_Viewport; }
    void SetViewport(RectTransform* viewport);
    Scrollbar* GetHorizontalScrollbar() const { return m_HorizontalScrollbar; }
    void SetHorizontalScrollbar(Scrollbar* scrollbar);
    Scrollbar* GetVerticalScrollbar() const { return m_VerticalScrollbar; }
    void SetVerticalScrollbar(Scrollbar* scrollbar);
    ScrollbarVisibility GetHorizontalScrollbarVisibility() const { return m_HorizontalScrollbarVisibility; }
    void SetHorizontalScrollbarVisibility(ScrollbarVisibility visibility);
    ScrollbarVisibility GetVerticalScrollbarVisibility() const { return m_VerticalScrollbarVisibility; }
    void SetVerticalScrollbarVisibility(ScrollbarVisibility visibility);
    float GetHorizontalScrollbarSpacing() const { return m_HorizontalScrollbarSpacing; }
    void SetHorizontalScrollbarSpacing(float spacing);
    float GetVerticalScrollbarSpacing() const { return m_VerticalScrollbarSpacing; }
    void SetVerticalScrollbarSpacing(float spacing);
    ScrollRectEvent* GetOnValueChanged() const { return m_OnValueChanged; }
    void SetOnValueChanged(ScrollRectEvent* event) { m_OnValueChanged = event; }
    Vector2 GetVelocity() const { return m_Velocity; }
    void SetVelocity(Vector2 velocity) { m_Velocity = velocity; }

    Vector2 GetNormalizedPosition();
    void SetNormalizedPosition(Vector2 value);
    float GetHorizontalNormalizedPosition();
    PRAVIX_MESSAGE(void, SetHorizontalNormalizedPosition, float value) { SetNormalizedPosition(value, 0); }
    float GetVerticalNormalizedPosition();
    PRAVIX_MESSAGE(void, SetVerticalNormalizedPosition, float value) { SetNormalizedPosition(value, 1); }
    void StopMovement() { m_Velocity = Vector2(0.0f, 0.0f); }

    bool IsActive() override;
    virtual void SetContentPosition(Vector2 position);

    static Vector2 ComputeOutOfBoundsOffset(const Bounds& view, const Bounds& content, bool horizontal, bool vertical,
                                            ScrollMovementType movementType, Vector2 delta);
    static float RubberBand(float overstretch, float viewSize);
    static void GrowContentToView(const Bounds& view, Vector2 pivot, Vector3& size, Vector3& centre);

    PRAVIX_VIRTUAL_MESSAGE(void, HandleInitDrag, PointerEventRecord* record) override;
    PRAVIX_VIRTUAL_MESSAGE(void, HandleBeginDrag, PointerEventRecord* record) override;
    PRAVIX_VIRTUAL_MESSAGE(void, HandleDrag, PointerEventRecord* record) override;
    PRAVIX_VIRTUAL_MESSAGE(void, HandleEndDrag, PointerEventRecord* record) override;
    PRAVIX_VIRTUAL_MESSAGE(void, HandleScroll, PointerEventRecord* record) override;

    void Rebuild(CanvasUpdateStage stage) override;
    Transform* GetTransform() override { return Component::GetTransform(); }
    void LayoutComplete() override {}
    void GraphicUpdateComplete() override {}
    bool IsDestroyed() override { return UiBehaviourBase::IsDestroyed(); }

    // It never imposes a size on its parent's layout.
    void CalculateHorizontal() override {}
    void CalculateVertical() override {}
    float GetMinWidth() override { return -1.0f; }
    float GetPreferredWidth() override { return -1.0f; }
    float GetFlexibleWidth() override { return -1.0f; }
    float GetMinHeight() override { return -1.0f; }
    float GetPreferredHeight() override { return -1.0f; }
    float GetFlexibleHeight() override { return -1.0f; }
    int32_t GetLayoutPriority() override { return -1; }
    void ApplyHorizontal() override;
    void ApplyVertical() override;

    PRAVIX_MESSAGE(void, OnEnable) override;
    PRAVIX_MESSAGE(void, OnDisable) override;
    PRAVIX_MESSAGE(void, LateUpdate);
    PRAVIX_MESSAGE(void, OnRectTransformDimensionsChange) override { SetDirty(); }

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    RectTransform* GetViewRectangle();
    RectTransform* GetOwnRect();
    Bounds GetContentBounds();
    Bounds ViewBoxOf(RectTransform* rect);
    void RefreshBounds();
    Vector2 GetOutOfBoundsOffset(Vector2 delta);
    void SetNormalizedPosition(float value, int32_t axis);
    void EnsureLayoutBuilt();
    void UpdateScrollbarVisibility();
    static void ShowScrollbarIfNeeded(bool needed, bool axisAllowed, ScrollbarVisibility visibility,
                                      Scrollbar* scrollbar);
    bool NeedsHorizontal();
    bool NeedsVertical();
    void RefreshCachedData();
    void SyncScrollbars(Vector2 offset);
    void RememberState();
    void LayOutScrollbars();
    void SetDirty();
    void SetDirtyAndRecache();
    void ListenTo(Scrollbar* scrollbar, int32_t axis, bool add);

    SERIALIZED_FIELD(m_Content, pravix::kFieldPrivate, pravix::Ref<RectTransform>);
    SERIALIZED_FIELD(m_Horizontal, pravix::kFieldPrivate, bool) = true;
    SERIALIZED_FIELD(m_Vertical, pravix::kFieldPrivate, bool) = true;
    SERIALIZED_FIELD(m_MovementType, pravix::kFieldPrivate, ScrollMovementType) = ScrollMovementType::Elastic;
    SERIALIZED_FIELD(m_Elasticity, pravix::kFieldPrivate, float) = 0.1f;
    SERIALIZED_FIELD(m_Inertia, pravix::kFieldPrivate, bool) = true;
    SERIALIZED_FIELD(m_DecelerationRate, pravix::kFieldPrivate, float) = 0.135f;
    SERIALIZED_FIELD(m_ScrollSensitivity, pravix::kFieldPrivate, float) = 1.0f;
    SERIALIZED_FIELD(m_Viewport, pravix::kFieldPrivate, pravix::Ref<RectTransform>);
    SERIALIZED_FIELD(m_HorizontalScrollbar, pravix::kFieldPrivate, pravix::Ref<Scrollbar>);
    SERIALIZED_FIELD(m_VerticalScrollbar, pravix::kFieldPrivate, pravix::Ref<Scrollbar>);
    SERIALIZED_FIELD(m_HorizontalScrollbarVisibility, pravix::kFieldPrivate,
                     ScrollbarVisibility) = ScrollbarVisibility::Permanent;
    SERIALIZED_FIELD(m_VerticalScrollbarVisibility, pravix::kFieldPrivate,
                     ScrollbarVisibility) = ScrollbarVisibility::Permanent;
    SERIALIZED_FIELD(m_HorizontalScrollbarSpacing, pravix::kFieldPrivate, float) = 0.0f;
    SERIALIZED_FIELD(m_VerticalScrollbarSpacing, pravix::kFieldPrivate, float) = 0.0f;
    SERIALIZED_FIELD(m_OnValueChanged, pravix::kFieldPrivate, pravix::Ref<ScrollRectEvent>);

    Vector2 m_DragStartPointer{0.0f, 0.0f};
    Vector2 m_DragStartContentPosition{0.0f, 0.0f};
    pravix::Ref<RectTransform> m_ViewRectangle;
    Bounds m_ContentBounds;
    Bounds m_ViewBounds;
    Vector2 m_Velocity{0.0f, 0.0f};
    bool m_Dragging = false;
    Vector2 m_LastContentPosition{0.0f, 0.0f};
    Bounds m_LastContentBounds;
    Bounds m_LastViewBounds;
    bool m_LayoutBuilt = false;
    bool m_ExpandForHorizontalBar = false;
    bool m_ExpandForVerticalBar = false;
    float m_HorizontalBarHeight = 0.0f;
    float m_VerticalBarWidth = 0.0f;
    pravix::Ref<RectTransform> m_OwnRect;
    pravix::Ref<RectTransform> m_HorizontalBarRectangle;
    pravix::Ref<RectTransform> m_VerticalBarRectangle;
    pravix::Ref<pravix::Array<Vector3>> m_CornerBuffer;
    pravix::Ref<ScrollbarValueEvent::Action> m_HorizontalListener;
    pravix::Ref<ScrollbarValueEvent::Action> m_VerticalListener;
};
} // namespace TessalyEngine::UI

PRAVIX_ENUM(TessalyEngine::UI::ScrollMovementType)
PRAVIX_ENUM(TessalyEngine::UI::ScrollbarVisibility)
