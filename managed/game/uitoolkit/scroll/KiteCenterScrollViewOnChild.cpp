#include "managed/game/uitoolkit/scroll/KiteCenterScrollViewOnChild.h"

#include <limits>

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Debug.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/events/UICamera.h"
#include "managed/game/uitoolkit/math/KiteMath.h"
#include "managed/game/uitoolkit/scroll/KiteScrollView.h"
#include "managed/game/uitoolkit/scroll/KiteWrapContent.h"
#include "managed/game/uitoolkit/tools/KiteTools.h"
#include "managed/game/uitoolkit/widgets/KiteGrid.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/KiteProgressBar.h"

GAME_CLASS(KiteCenterScrollViewOnChild, TessalyEngine::PravixBehaviour)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Kite/Interaction/Center Scroll View on Child");
    using Game::KiteCenterScrollViewOnChild;
}

namespace Game
{
using TessalyEngine::Object;
using TessalyEngine::Transform;
using TessalyEngine::Vector3;

namespace
{
// The momentum's remaining travel is measured as if it decayed for this long at this strength.
constexpr float kTravelStrength = 9.0f;
constexpr float kTravelTime = 2.0f;

Vector3 PanelCenter(KitePanel* panel)
{
    pravix::Array<Vector3>* corners = panel->GetWorldCorners();
    return Vector3::MulScalar(Vector3::Add((*corners)[0], (*corners)[2]), 0.5f);
}
} // namespace

void KiteCenterScrollViewOnChild::OnEnable()
{
    if (!Object::IsAlive(scrollView.Get()))
        return;
    scrollView->centerOnChild = this;
    CenterNearest();
}

void KiteCenterScrollViewOnChild::OnDisable()
{
    if (Object::IsAlive(scrollView.Get()))
        scrollView->centerOnChild = nullptr;
}

void KiteCenterScrollViewOnChild::HandleDragFinished()
{
    if (GetEnabled())
        CenterNearest();
}

bool KiteCenterScrollViewOnChild::FindScrollView()
{
    if (scrollView != nullptr)
        return true;
    scrollView = KiteTools::FindComponentUpwards<KiteScrollView>(GetGameObject());
    if (scrollView == nullptr)
    {
        pravix::String* text = pravix::String::Concat(KiteTools::GetTypeName<KiteCenterScrollViewOnChild>(),
                                                      pravix::Str(" is unable to find "));
        text = pravix::String::Concat(text, KiteTools::GetTypeName<KiteScrollView>());
        text = pravix::String::Concat(text, pravix::Str(" on a parent object"));
        TessalyEngine::Debug::WriteWarning(text, this);
        SetEnabled(false);
        return false;
    }
    if (Object::IsAlive(scrollView.Get()))
    {
        scrollView->centerOnChild = this;
        auto* handler = KiteScrollView::DragFinished::Create(this, &KiteCenterScrollViewOnChild::HandleDragFinished);
        scrollView->onDragFinished = KiteScrollView::DragFinished::Combine(scrollView->onDragFinished.Get(), handler);
        for (KiteProgressBar* bar : {scrollView->horizontalScrollBar.Get(), scrollView->verticalScrollBar.Get()})
        {
            if (bar != nullptr)
                bar->onDragFinished = KiteProgressBar::DragFinished::Combine(bar->onDragFinished.Get(), handler);
        }
    }
    return true;
}

void KiteCenterScrollViewOnChild::CenterNearest()
{
    if (!FindScrollView())
        return;
    KitePanel* panel = scrollView->GetPanel();
    Transform* self = GetTransform();
    if (panel == nullptr || self->GetChildCount() == 0)
        return;
    const Vector3 center = PanelCenter(panel);
    Vector3 momentum = Vector3::MulScalar(scrollView->GetCurrentMomentum(), scrollView->momentumAmount);
    const Vector3 travel = KiteMath::SpringDampen(momentum, kTravelStrength, kTravelTime);
    const Vector3 pickingPoint = Vector3::Sub(center, Vector3::MulScalar(travel, 0.01f));

    pravix::Ref<KiteGrid::TransformList> items;
    if (KiteGrid* grid = GetComponent<KiteGrid>())
    {
        items = grid->CollectChildren();
    }
    else
    {
        items = pravix::New<KiteGrid::TransformList>();
        for (int32_t i = 0; i < self->GetChildCount(); ++i)
            items->Add(self->GetChild(i));
    }
    // Steps to a neighbour count the active items only, so a hidden item is never centred.
    pravix::Ref<KiteGrid::TransformList> active = pravix::New<KiteGrid::TransformList>();
    float best = std::numeric_limits<float>::max();
    Transform* closest = nullptr;
    int32_t closestIndex = 0;
    int32_t closestActiveIndex = 0;
    for (int32_t i = 0; i < items->Count(); ++i)
    {
        Transform* item = (*items)[i].Get();
        if (!item->GetGameObject()->GetActiveInHierarchy())
            continue;
        const float distance = Vector3::SquaredLength(Vector3::Sub(item->GetPosition(), pickingPoint));
        if (distance < best)
        {
            best = distance;
            closest = item;
            closestIndex = i;
            closestActiveIndex = active->Count();
        }
        active->Add(item);
    }

    UICameraTouch* touch = UICamera::currentTouch.Get();
    if (flickThreshold > 0.0f && touch != nullptr && centeredItem != nullptr && closest != nullptr &&
        Object::AreSame(centeredItem->GetTransform(), (*items)[closestIndex].Get()))
    {
        const Vector3 delta = TessalyEngine::Quaternion::RotateVector(
            self->GetRotation(), Vector3(touch->totalDelta.x, touch->totalDelta.y, 0.0f));
        float gesture = Vector3::Length(delta);
        if (scrollView->movement == KiteScrollView::kHorizontal)
            gesture = delta.x;
        else if (scrollView->movement == KiteScrollView::kVertical)
            gesture = delta.y;
        const int32_t count = active->Count();
        const bool wraps = GetComponent<KiteWrapContent>() != nullptr;
        int32_t step = closestActiveIndex;
        if (gesture > flickThreshold)
            step = closestActiveIndex - 1 < 0 ? (wraps ? count - 1 : 0) : closestActiveIndex - 1;
        else if (gesture < -flickThreshold)
            step = closestActiveIndex >= count - 1 ? (wraps ? 0 : count - 1) : closestActiveIndex + 1;
        closest = (*active)[step].Get();
    }
    CenterOnItem(closest, center);
}

void KiteCenterScrollViewOnChild::CenterOnItem(Transform* item)
{
    if (scrollView == nullptr || scrollView->GetPanel() == nullptr)
        return;
    CenterOnItem(item, PanelCenter(scrollView->GetPanel()));
}

void KiteCenterScrollViewOnChild::CenterOnItem(Transform* item, Vector3 worldCenter)
{
    KitePanel* panel = scrollView != nullptr ? scrollView->GetPanel() : nullptr;
    if (item != nullptr && panel != nullptr)
    {
        centeredItem = item->GetGameObject();
        Transform* panelTransform = panel->GetCachedTransform();
        Vector3 offset = Vector3::Sub(panelTransform->InverseTransformPoint(item->GetPosition()),
                                      panelTransform->InverseTransformPoint(worldCenter));
        if (!scrollView->CanMoveHorizontally())
            offset.x = 0.0f;
        if (!scrollView->CanMoveVertically())
            offset.y = 0.0f;
        offset.z = 0.0f;
        KiteSpringPanel* spring = KiteSpringPanel::Begin(
            panel->GetCachedGameObject(), Vector3::Sub(panelTransform->GetLocalPosition(), offset), centeringStrength);
        spring->onFinished = onSpringFinished;
    }
    else
    {
        centeredItem = nullptr;
    }
    if (onCentered != nullptr)
        onCentered->Invoke(centeredItem.Get());
}
} // namespace Game
