#pragma once
#include "Platform/Pravix/Array.h"
#include "managed/engine/Camera.h"
#include "managed/engine/Canvas.h"
#include "managed/engine/IRaycastLocationFilter.h"
#include "managed/ui/UiBehaviourBase.h"
#include "managed/ui/clipping/ClippingRoles.h"
#include "managed/ui/collections/UiIndexedSet.h"

namespace TessalyEngine::UI
{
// Maps a rectangle transform's corners into a canvas's space; the corner arrays are made once.
class CanvasRectMapper : public pravix::Object
{
    PRAVIX_OBJECT(CanvasRectMapper, pravix::Object)
public:
    CanvasRectMapper();
    // The all-zero rectangle without a canvas.
    Rect GetCanvasRect(RectTransform* rect, Canvas* canvas);

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    PRAVIX_FIELD(m_WorldCorners, pravix::kFieldPrivate, pravix::Ref<pravix::Array<Vector3>>);
    PRAVIX_FIELD(m_CanvasCorners, pravix::kFieldPrivate, pravix::Ref<pravix::Array<Vector3>>);
};

// Clips the graphics below it to its rectangle, intersected with the rectangle masks above it, without
// the stencil buffer; graphics wholly outside are not drawn.
class RectMask2D : public UiBehaviourBase, public IRectClipper, public IRaycastLocationFilter
{
    PRAVIX_OBJECT(RectMask2D, UiBehaviourBase)
public:
    using MaskList = pravix::List<pravix::Ref<RectMask2D>>;

    RectMask2D();

    RectTransform* GetRectTransform();
    // In the space of the outermost canvas above.
    Rect GetCanvasRect();
    bool IsRaycastLocationValid(Vector2 screenPoint, TessalyEngine::Object* eventCamera) override;
    void AddClippable(IRectClippable* clippable);
    void RemoveClippable(IRectClippable* clippable);
    void PerformClipping() override;

    PRAVIX_MESSAGE(void, OnEnable) override;
    PRAVIX_MESSAGE(void, OnDisable) override;
    PRAVIX_MESSAGE(void, OnTransformParentChanged) override;
    PRAVIX_MESSAGE(void, OnCanvasHierarchyChanged) override;

    // The intersection of the masks' canvas rectangles; not valid when the list is empty or the
    // intersection is.
    static Rect IntersectMaskRects(MaskList* masks, bool& valid);

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    PRAVIX_FIELD(m_RectMapper, pravix::kFieldPrivate, pravix::Ref<CanvasRectMapper>);
    PRAVIX_FIELD(m_CachedRectTransform, pravix::kFieldPrivate, pravix::Ref<RectTransform>);
    PRAVIX_FIELD(m_ClipTargets, pravix::kFieldPrivate, pravix::Ref<UiIndexedSet<pravix::Ref<IRectClippable>>>);
    PRAVIX_FIELD(m_MaskChainStale, pravix::kFieldPrivate, bool) = false;
    PRAVIX_FIELD(m_MaskChain, pravix::kFieldPrivate, pravix::Ref<MaskList>);
    PRAVIX_FIELD(m_LastClipRect, pravix::kFieldPrivate, Rect);
    PRAVIX_FIELD(m_LastClipRectValid, pravix::kFieldPrivate, bool) = false;
    PRAVIX_FIELD(m_ForceClip, pravix::kFieldPrivate, bool) = false;
};

// The masking utilities: rectangle masks here, stencil masks in masking/StencilDepth.cpp.
class MaskingUtility
{
public:
    MaskingUtility() = delete;

    // Every stencil-maskable component below the mask, not on its own object, works out its depth again.
    static void NotifyStencilStateChanged(Component* mask);
    // The nearest canvas at or above the transform that sorts on its own, else the outermost; null
    // without a canvas. Stencil masks never act across it.
    static Transform* FindRootSortOverrideCanvas(Transform* transform);
    // The levels above the transform, up to and including stop, that hold an active mask with an active
    // graphic; the transform's own masks do not count.
    static int32_t GetStencilDepth(Transform* transform, Transform* stop);

    // Every clippable below the mask, not on its own object, works out its clip parent again.
    static void NotifyRectMaskStateChanged(Component* mask);
    static bool IsDescendantOrSelf(Transform* father, Transform* child);
    // The nearest enabled rectangle mask above the clippable that no sorting canvas separates from it.
    static RectMask2D* GetRectMaskForClippable(IRectClippable* clippable);
    // The clipper and the active masks above it that clip with it, outermost first.
    static void GetRectMasksForClip(RectMask2D* clipper, RectMask2D::MaskList* masks);
};
} // namespace TessalyEngine::UI
