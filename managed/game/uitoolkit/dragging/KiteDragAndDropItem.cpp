#include "managed/game/uitoolkit/dragging/KiteDragAndDropItem.h"

#include <cmath>

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/dragging/KiteDragAndDropContainer.h"
#include "managed/game/uitoolkit/dragging/KiteDragAndDropRoot.h"
#include "managed/game/uitoolkit/events/UICamera.h"
#include "managed/game/uitoolkit/events/UICameraMessages.h"
#include "managed/game/uitoolkit/interaction/KiteButton.h"
#include "managed/game/uitoolkit/receivers/KiteDragScrollView.h"
#include "managed/game/uitoolkit/tools/KiteTools.h"
#include "managed/game/uitoolkit/tools/KiteUnscaledClock.h"
#include "managed/game/uitoolkit/tweens/KiteSpringPosition.h"
#include "managed/game/uitoolkit/tweens/KiteTweenPosition.h"
#include "managed/game/uitoolkit/widgets/KiteGrid.h"
#include "managed/game/uitoolkit/widgets/KiteTable.h"

PRAVIX_DEFINE_ENUM(Game::KiteDragRestriction, "Game.dll", "Game", "KiteDragRestriction")
{
    using Game::KiteDragRestriction;
    c.Literal("None", KiteDragRestriction::None);
    c.Literal("Horizontal", KiteDragRestriction::Horizontal);
    c.Literal("Vertical", KiteDragRestriction::Vertical);
    c.Literal("PressAndHold", KiteDragRestriction::PressAndHold);
}

GAME_CLASS(KiteDragAndDropItem, TessalyEngine::PravixBehaviour)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Kite/Interaction/Drag and Drop Item");
    using Game::KiteDragAndDropItem;
}

namespace Game
{
using TessalyEngine::GameObject;
using TessalyEngine::Object;
using TessalyEngine::Transform;
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

namespace
{
// The right and middle mouse buttons never pick an item up.
bool IsSideButton(int32_t touchId)
{
    return touchId == -2 || touchId == -3;
}

void SetLocalZ(Transform* transform, float z)
{
    Vector3 local = transform->GetLocalPosition();
    local.z = z;
    transform->SetLocalPosition(local);
}

// Lets the layout above the parent arrange its children again, with or without the item.
void RequestLayout(KiteTable* table, KiteGrid* grid)
{
    if (table != nullptr)
        table->RequestReposition(true);
    if (grid != nullptr)
        grid->RequestArrange(true);
}
} // namespace

void KiteDragAndDropItem::Awake()
{
    m_Transform = GetTransform();
    m_Collider = GetComponent<TessalyEngine::Collider>();
    m_Collider2D = GetComponent<TessalyEngine::Collider2D>();
}

void KiteDragAndDropItem::Start()
{
    m_Button = GetComponent<KiteButton>();
    m_DragScrollView = GetComponent<KiteDragScrollView>();
}

bool KiteDragAndDropItem::FromPressingPointer()
{
    return acceptsInput && GetEnabled() && m_Touch != nullptr && m_Touch.Get() == UICamera::currentTouch.Get();
}

void KiteDragAndDropItem::OnPress(bool pressed)
{
    if (!acceptsInput || IsSideButton(UICamera::currentTouchId))
        return;
    if (pressed)
    {
        if (m_Pressed)
            return;
        m_Touch = UICamera::currentTouch;
        m_HoldDeadline = KiteUnscaledClock::GetTime() + holdDelay;
        m_Pressed = true;
    }
    else if (m_Pressed && m_Touch.Get() == UICamera::currentTouch.Get())
    {
        m_Pressed = false;
        m_Touch = nullptr;
    }
}

void KiteDragAndDropItem::Update()
{
    if (dragRestriction == KiteDragRestriction::PressAndHold && m_Pressed && !m_Carried &&
        m_HoldDeadline < KiteUnscaledClock::GetTime())
        BeginDrag();
}

void KiteDragAndDropItem::OnDragStart()
{
    if (!FromPressingPointer())
        return;
    const Vector2 moved = m_Touch->totalDelta;
    const float across = std::fabs(moved.x);
    const float along = std::fabs(moved.y);
    switch (dragRestriction)
    {
    case KiteDragRestriction::PressAndHold:
        return;
    case KiteDragRestriction::Horizontal:
        if (across < along)
            return;
        break;
    case KiteDragRestriction::Vertical:
        if (across > along)
            return;
        break;
    case KiteDragRestriction::None:
        break;
    }
    BeginDrag();
}

void KiteDragAndDropItem::BeginDrag()
{
    if (!acceptsInput || m_Carried)
        return;
    if (!dragsCopy)
    {
        m_Carried = true;
        OnCarryStart();
        return;
    }
    m_Pressed = false;
    GameObject* self = GetGameObject();
    Transform* parent = m_Transform->GetParent();
    GameObject* copy = KiteTools::AddChildInstance(parent != nullptr ? parent->GetGameObject() : nullptr, self);
    Transform* copyTransform = copy->GetTransform();
    copyTransform->SetLocalPosition(m_Transform->GetLocalPosition());
    copyTransform->SetLocalRotation(m_Transform->GetLocalRotation());
    copyTransform->SetLocalScale(m_Transform->GetLocalScale());
    if (auto* copyColor = copy->GetComponent<KiteButtonColor>())
    {
        if (auto* ownColor = GetComponent<KiteButtonColor>())
            copyColor->SetDefaultColor(ownColor->GetDefaultColor());
    }
    if (m_Touch != nullptr && Object::AreSame(m_Touch->pressed.Get(), self))
    {
        // The running gesture goes on with the copy.
        m_Touch->last = copy;
        m_Touch->current = copy;
        m_Touch->pressed = copy;
        m_Touch->dragged = copy;
    }
    auto* carried = copy->GetComponent<KiteDragAndDropItem>();
    carried->m_Touch = m_Touch;
    carried->m_Pressed = true;
    carried->m_Carried = true;
    carried->Start();
    carried->OnCopyCreated(self);
    carried->OnCarryStart();
    if (UICamera::currentTouch == nullptr)
        UICamera::currentTouch = m_Touch;
    m_Touch = nullptr;
    UICamera::DispatchEvent(self, UICameraMessages::OnPress(), UICameraMessages::Flag(false));
    UICamera::DispatchEvent(self, UICameraMessages::OnHover(), UICameraMessages::Flag(false));
}

void KiteDragAndDropItem::SetHitTesting(bool enabled)
{
    if (m_Button != nullptr)
        m_Button->SetIsEnabled(enabled);
    else if (m_Collider != nullptr)
        m_Collider->SetEnabled(enabled);
    else if (m_Collider2D != nullptr)
        m_Collider2D->SetEnabled(enabled);
}

void KiteDragAndDropItem::FindLayout()
{
    GameObject* home = m_HomeParent != nullptr ? m_HomeParent->GetGameObject() : nullptr;
    m_Root = home != nullptr ? KiteTools::FindComponentUpwards<KiteRoot>(home) : nullptr;
    m_Grid = home != nullptr ? KiteTools::FindComponentUpwards<KiteGrid>(home) : nullptr;
    m_Table = home != nullptr ? KiteTools::FindComponentUpwards<KiteTable>(home) : nullptr;
}

void KiteDragAndDropItem::OnCarryStart()
{
    if (m_DragScrollView != nullptr)
        m_DragScrollView->SetEnabled(false);
    SetHitTesting(false);
    m_HomeParent = m_Transform->GetParent();
    FindLayout();
    if (KiteDragAndDropRoot::dragRoot != nullptr)
        m_Transform->SetParent(KiteDragAndDropRoot::dragRoot.Get(), true);
    SetLocalZ(m_Transform.Get(), 0.0f);
    if (auto* tween = GetComponent<KiteTweenPosition>())
        tween->SetEnabled(false);
    if (auto* spring = GetComponent<KiteSpringPosition>())
        spring->SetEnabled(false);
    KiteTools::NotifyParentChanged(GetGameObject());
    RequestLayout(m_Table.Get(), m_Grid.Get());
}

void KiteDragAndDropItem::OnDrag(Vector2 delta)
{
    if (!m_Carried || !FromPressingPointer())
        return;
    if (m_Root != nullptr)
        delta = Vector2::MulScalar(delta, m_Root->GetPixelSizeAdjustment());
    OnCarryMove(delta);
}

void KiteDragAndDropItem::OnCarryMove(Vector2 delta)
{
    m_Transform->SetLocalPosition(Vector3::Add(m_Transform->GetLocalPosition(), Vector3(delta.x, delta.y, 0.0f)));
}

void KiteDragAndDropItem::OnDragEnd()
{
    if (FromPressingPointer())
        EndDrag(UICamera::GetHoveredObject());
}

void KiteDragAndDropItem::OnDisable()
{
    if (m_Carried)
        EndDrag(UICamera::GetHoveredObject());
}

void KiteDragAndDropItem::EndDrag(GameObject* surface)
{
    if (!m_Carried)
        return;
    m_Carried = false;
    OnCarryRelease(surface);
}

void KiteDragAndDropItem::OnCarryRelease(GameObject* surface)
{
    if (dragsCopy)
    {
        KiteTools::DestroyObject(GetGameObject());
        OnCarryEnd();
        return;
    }
    SetHitTesting(true);
    KiteDragAndDropContainer* container =
        Object::IsAlive(surface) ? KiteTools::FindComponentUpwards<KiteDragAndDropContainer>(surface) : nullptr;
    if (container != nullptr)
    {
        Transform* parent = container->dropParent != nullptr ? container->dropParent.Get() : container->GetTransform();
        m_Transform->SetParent(parent, true);
        SetLocalZ(m_Transform.Get(), 0.0f);
    }
    else if (Object::IsAlive(m_HomeParent.Get()))
    {
        m_Transform->SetParent(m_HomeParent.Get(), true);
    }
    // A home parent destroyed during the carry leaves the item where it is.
    m_HomeParent = m_Transform->GetParent();
    FindLayout();
    if (m_DragScrollView != nullptr)
        Invoke(pravix::Literal<"ReenableDragScrollView">(), 0.001f);
    KiteTools::NotifyParentChanged(GetGameObject());
    RequestLayout(m_Table.Get(), m_Grid.Get());
    OnCarryEnd();
}

void KiteDragAndDropItem::ReenableDragScrollView()
{
    if (m_DragScrollView != nullptr)
        m_DragScrollView->SetEnabled(true);
}
} // namespace Game
