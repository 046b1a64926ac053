#include "managed/ui/clipping/RectMask2D.h"

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/RectTransformUtility.h"
#include "managed/ui/UiImage.h"
#include "managed/ui/clipping/RectClipperRegistry.h"
#include "managed/ui/collections/UiListPool.h"
#include "managed/ui/masking/MaskedChildren.h"

UI_CLASS(CanvasRectMapper, pravix::Object) {}
UI_CLASS(RectMask2D, TessalyEngine::UI::UiBehaviourBase)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("UI/Rect Mask 2D", 13);
    c.Implements<TessalyEngine::UI::IRectClipper>();
    c.Implements<TessalyEngine::IRaycastLocationFilter>();
}

namespace TessalyEngine::UI
{
namespace
{
using CanvasPool = UiListPool<pravix::Ref<Canvas>>;
using MaskPool = UiListPool<pravix::Ref<RectMask2D>>;

bool SameRect(Rect a, Rect b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// True when a canvas that sorts on its own lies between the mask and the object the canvases were
// collected from.
bool SortingCanvasSeparates(pravix::List<pravix::Ref<Canvas>>* canvases, RectMask2D* mask)
{
    for (int32_t i = canvases->Count() - 1; i >= 0; i--)
    {
        Canvas* canvas = (*canvases)[i];
        if (!MaskingUtility::IsDescendantOrSelf(canvas->GetTransform(), mask->GetTransform()) &&
            canvas->GetOverrideSorting())
            return true;
    }
    return false;
}
} // namespace

CanvasRectMapper::CanvasRectMapper()
    : m_WorldCorners(pravix::Array<Vector3>::New(4)), m_CanvasCorners(pravix::Array<Vector3>::New(4))
{
}

Rect CanvasRectMapper::GetCanvasRect(RectTransform* rect, Canvas* canvas)
{
    if (!TessalyEngine::Object::IsAlive(canvas))
        return Rect(0.0f, 0.0f, 0.0f, 0.0f);
    rect->GetWorldCorners(m_WorldCorners);
    Transform* space = canvas->GetTransform();
    for (int32_t i = 0; i < 4; i++)
        m_CanvasCorners->Data()[i] = space->InverseTransformPoint(m_WorldCorners->Data()[i]);
    const Vector3 low = m_CanvasCorners->Data()[0];
    const Vector3 high = m_CanvasCorners->Data()[2];
    return Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

RectMask2D::RectMask2D()
    : m_RectMapper(pravix::NewObject<CanvasRectMapper>()),
      m_ClipTargets(pravix::NewObject<UiIndexedSet<pravix::Ref<IRectClippable>>>()),
      m_MaskChain(pravix::NewObject<MaskList>())
{
}

RectTransform* RectMask2D::GetRectTransform()
{
    if (!m_CachedRectTransform)
        m_CachedRectTransform = GetComponent<RectTransform>();
    return m_CachedRectTransform;
}

Rect RectMask2D::GetCanvasRect()
{
    auto* canvases = CanvasPool::Get();
    GetGameObject()->CollectComponentsInParent<Canvas>(false, canvases);
    Canvas* outermost = canvases->Count() > 0 ? (*canvases)[canvases->Count() - 1].Get() : nullptr;
    CanvasPool::Release(canvases);
    return m_RectMapper->GetCanvasRect(GetRectTransform(), outermost);
}

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint, TessalyEngine::Object* eventCamera)
{
    if (!GetIsActiveAndEnabled())
        return true;
    return RectTransformUtility::RectangleContainsScreenPoint(GetRectTransform(), screenPoint, eventCamera);
}

void RectMask2D::AddClippable(IRectClippable* clippable)
{
    if (clippable == nullptr)
        return;
    m_MaskChainStale = true;
    m_ClipTargets->AddUnique(clippable);
    m_ForceClip = true;
}

void RectMask2D::RemoveClippable(IRectClippable* clippable)
{
    if (clippable == nullptr)
        return;
    m_MaskChainStale = true;
    clippable->SetClipRect(Rect(0.0f, 0.0f, 0.0f, 0.0f), false);
    m_ClipTargets->Remove(clippable);
    m_ForceClip = true;
}

Rect RectMask2D::IntersectMaskRects(MaskList* masks, bool& valid)
{
    valid = false;
    if (masks->Count() == 0)
        return Rect(0.0f, 0.0f, 0.0f, 0.0f);
    Rect clip = (*masks)[0]->GetCanvasRect();
    for (int32_t i = 0; i < masks->Count(); i++)
        clip = ClipRectUtility::IntersectRects(clip, (*masks)[i]->GetCanvasRect());
    if (clip.width <= 0.0f || clip.height <= 0.0f)
        return Rect(0.0f, 0.0f, 0.0f, 0.0f);
    valid = true;
    return clip;
}

void RectMask2D::PerformClipping()
{
    if (m_MaskChainStale)
    {
        MaskingUtility::GetRectMasksForClip(this, m_MaskChain);
        m_MaskChainStale = false;
    }
    bool valid = false;
    const Rect clip = IntersectMaskRects(m_MaskChain, valid);
    if (!SameRect(clip, m_LastClipRect) || m_ForceClip)
    {
        for (int32_t i = 0; i < m_ClipTargets->Count(); i++)
            m_ClipTargets->Get(i)->SetClipRect(clip, valid);
        m_LastClipRect = clip;
        m_LastClipRectValid = valid;
        m_ForceClip = false;
    }
    for (int32_t i = 0; i < m_ClipTargets->Count(); i++)
        m_ClipTargets->Get(i)->Cull(m_LastClipRect, m_LastClipRectValid);
}

void RectMask2D::OnEnable()
{
    UiBehaviourBase::OnEnable();
    m_MaskChainStale = true;
    RectClipperRegistry::Register(this);
    MaskingUtility::NotifyRectMaskStateChanged(this);
}

void RectMask2D::OnDisable()
{
    UiBehaviourBase::OnDisable();
    m_ClipTargets->Clear();
    m_MaskChain->Clear();
    RectClipperRegistry::Unregister(this);
    MaskingUtility::NotifyRectMaskStateChanged(this);
}

void RectMask2D::OnTransformParentChanged()
{
    UiBehaviourBase::OnTransformParentChanged();
    m_MaskChainStale = true;
}

void RectMask2D::OnCanvasHierarchyChanged()
{
    UiBehaviourBase::OnCanvasHierarchyChanged();
    m_MaskChainStale = true;
}

void MaskingUtility::NotifyRectMaskStateChanged(Component* mask)
{
    NotifyMaskedChildren(mask, &IRectClippable::RecalculateClipping);
}

bool MaskingUtility::IsDescendantOrSelf(Transform* father, Transform* child)
{
    if (!TessalyEngine::Object::IsAlive(father) || !TessalyEngine::Object::IsAlive(child))
        return false;
    if (TessalyEngine::Object::AreSame(father, child))
        return true;
    for (Transform* parent = child->GetParent(); TessalyEngine::Object::IsAlive(parent); parent = parent->GetParent())
    {
        if (TessalyEngine::Object::AreSame(parent, father))
            return true;
    }
    return false;
}

RectMask2D* MaskingUtility::GetRectMaskForClippable(IRectClippable* clippable)
{
    auto* masks = MaskPool::Get();
    auto* canvases = CanvasPool::Get();
    RectMask2D* found = nullptr;
    GameObject* own = clippable->GetClippableGameObject();
    clippable->GetClippableRectTransform()->GetGameObject()->CollectComponentsInParent<RectMask2D>(false, masks);
    for (int32_t i = 0; i < masks->Count(); i++)
    {
        RectMask2D* mask = (*masks)[i];
        if (TessalyEngine::Object::AreSame(mask->GetGameObject(), own) || !mask->GetIsActiveAndEnabled())
            continue;
        own->CollectComponentsInParent<Canvas>(false, canvases);
        found = SortingCanvasSeparates(canvases, mask) ? nullptr : mask;
        break;
    }
    MaskPool::Release(masks);
    CanvasPool::Release(canvases);
    return found;
}

void MaskingUtility::GetRectMasksForClip(RectMask2D* clipper, RectMask2D::MaskList* masks)
{
    masks->Clear();
    auto* above = MaskPool::Get();
    auto* canvases = CanvasPool::Get();
    clipper->GetGameObject()->CollectComponentsInParent<RectMask2D>(false, above);
    if (above->Count() > 0)
    {
        clipper->GetGameObject()->CollectComponentsInParent<Canvas>(false, canvases);
        for (int32_t i = above->Count() - 1; i >= 0; i--)
        {
            RectMask2D* mask = (*above)[i];
            if (!mask->IsActive())
                continue;
            if (!SortingCanvasSeparates(canvases, mask))
                masks->Add(mask);
        }
    }
    MaskPool::Release(above);
    CanvasPool::Release(canvases);
}
} // namespace TessalyEngine::UI
