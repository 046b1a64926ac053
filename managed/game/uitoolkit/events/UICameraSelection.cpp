#include "managed/game/uitoolkit/events/UICamera.h"
#include "managed/game/uitoolkit/events/UICameraMessages.h"
#include "managed/game/uitoolkit/tools/KiteTools.h"
#include "managed/game/uitoolkit/widgets/KiteKeyNavigation.h"
#include "managed/game/uitoolkit/widgets/KiteRoot.h"
#include "managed/game/uitoolkit/widgets/UIInput.h"

namespace Game
{
using TessalyEngine::GameObject;
using TessalyEngine::Object;

namespace
{
// A hover or selection change made while no pointer is being processed borrows the controller record,
// so receivers always find a current pointer; the state is put back afterwards.
class BorrowedPointer
{
public:
    BorrowedPointer() : m_Previous(UICamera::activeInstance.Get())
    {
        if (UICamera::currentTouch)
            return;
        UICamera::currentTouchId = UICamera::kControllerPointerId;
        UICamera::currentTouch = UICamera::controllerPointer;
        m_Borrowed = true;
    }
    ~BorrowedPointer()
    {
        if (!m_Borrowed)
            return;
        UICamera::activeInstance = m_Previous;
        UICamera::currentCamera = m_Previous == nullptr ? nullptr : m_Previous->GetCachedCamera();
        UICamera::currentTouch = nullptr;
        UICamera::currentTouchId = UICamera::kControllerPointerId;
    }
    BorrowedPointer(const BorrowedPointer&) = delete;
    BorrowedPointer& operator=(const BorrowedPointer&) = delete;

    // Receivers see the camera that draws the object.
    void UseCameraOf(GameObject* value) const
    {
        if (!m_Borrowed)
            return;
        if (UICamera* camera = UICamera::FindCameraForLayer(value->GetLayer()))
        {
            UICamera::activeInstance = camera;
            UICamera::currentCamera = camera->GetCachedCamera();
        }
    }

private:
    pravix::Ref<UICamera> m_Previous;
    bool m_Borrowed = false;
};

void SendSelect(GameObject* value, bool selected)
{
    UICamera::DispatchEvent(value, UICameraMessages::OnSelect(), UICameraMessages::Flag(selected));
}

void RaiseSelect(GameObject* value, bool selected)
{
    if (UICamera::onSelect)
        UICamera::onSelect->Invoke(value, selected);
}

void Deselect()
{
    GameObject* old = UICamera::selectedObject.Get();
    if (!Object::IsAlive(old))
        return;
    SendSelect(old, false);
    RaiseSelect(old, false);
}

void FollowWithController(GameObject* value)
{
    if (value != nullptr && value->GetComponent<KiteKeyNavigation>() != nullptr)
        UICamera::controllerPointer->current = value;
}
} // namespace

GameObject* UICamera::GetHoveredObject()
{
    if (currentTouch && currentTouch->dragStarted)
        return currentTouch->current.Get();
    if (KiteTools::GetActive(hoverObject.Get()))
        return hoverObject.Get();
    hoverObject = nullptr;
    return nullptr;
}

bool UICamera::IsHovered(GameObject* value)
{
    return Object::AreSame(value, GetHoveredObject());
}

void UICamera::SetHoveredObject(GameObject* value)
{
    EnsureClassState();
    if (Object::AreSame(value, hoverObject.Get()))
        return;
    BorrowedPointer pointer;
    HideTooltip();
    if (Object::IsAlive(selectedObject.Get()) && GetCurrentScheme() == kControllerScheme)
    {
        Deselect();
        selectedObject = nullptr;
    }
    if (GameObject* old = hoverObject.Get(); Object::IsAlive(old))
    {
        DispatchEvent(old, UICameraMessages::OnHover(), UICameraMessages::Flag(false));
        if (onHover)
            onHover->Invoke(old, false);
    }
    hoverObject = value;
    currentTouch->clickMode = UICameraTouch::kNoClick;
    GameObject* hovered = hoverObject.Get();
    if (!Object::IsAlive(hovered))
        return;
    if (!Object::AreSame(hovered, controllerPointer->current.Get()))
        FollowWithController(hovered);
    pointer.UseCameraOf(hovered);
    if (onHover)
        onHover->Invoke(hovered, true);
    DispatchEvent(hovered, UICameraMessages::OnHover(), UICameraMessages::Flag(true));
}

GameObject* UICamera::GetSelectedObject()
{
    if (KiteTools::GetActive(selectedObject.Get()))
        return selectedObject.Get();
    selectedObject = nullptr;
    return nullptr;
}

bool UICamera::IsTextInputFocused()
{
    return selectionTakesText && KiteTools::GetActive(selectedObject.Get());
}

void UICamera::SetSelectedObject(GameObject* value)
{
    EnsureClassState();
    if (Object::AreSame(value, selectedObject.Get()))
    {
        SetHoveredObject(value);
        controllerPointer->current = value;
        return;
    }
    HideTooltip();
    BorrowedPointer pointer;
    selectionTakesText = false;
    Deselect();
    selectedObject = value;
    currentTouch->clickMode = UICameraTouch::kNoClick;
    FollowWithController(value);
    GameObject* selected = selectedObject.Get();
    if (!Object::IsAlive(selected))
        return;
    pointer.UseCameraOf(selected);
    selectionTakesText = selected->GetActiveInHierarchy() && selected->GetComponent<UIInput>() != nullptr;
    RaiseSelect(selected, true);
    SendSelect(selected, true);
}

GameObject* UICamera::GetControllerObject()
{
    EnsureClassState();
    if (KiteTools::GetActive(controllerPointer->current.Get()))
        return controllerPointer->current.Get();
    UICamera* active = activeInstance.Get();
    GameGenericList<pravix::Ref<KiteKeyNavigation>>* navigation = KiteKeyNavigation::list.Get();
    if (GetCurrentScheme() == kControllerScheme && active != nullptr && active->useController && !controllerIgnored &&
        navigation != nullptr && navigation->count > 0)
    {
        auto choose = [&](bool needStartsSelected) -> GameObject*
        {
            for (int32_t i = 0; i < navigation->count; i++)
            {
                KiteKeyNavigation* entry = navigation->GetAt(i).Get();
                if (!Object::IsAlive(entry) || entry->constraint == KiteKeyNavigation::kExplicit ||
                    (needStartsSelected && !entry->startsSelected))
                    continue;
                SetHoveredObject(entry->GetGameObject());
                controllerPointer->current = hoverObject;
                return hoverObject.Get();
            }
            return nullptr;
        };
        if (GameObject* chosen = choose(true))
            return chosen;
        if (!Object::IsAlive(hoverObject.Get()))
        {
            if (GameObject* chosen = choose(false))
                return chosen;
        }
    }
    controllerPointer->current = nullptr;
    return nullptr;
}

void UICamera::SetControllerObject(GameObject* value)
{
    EnsureClassState();
    GameObject* current = controllerPointer->current.Get();
    if (!Object::AreSame(current, value) && Object::IsAlive(current))
    {
        DispatchEvent(current, UICameraMessages::OnHover(), UICameraMessages::Flag(false));
        if (onHover)
            onHover->Invoke(current, false);
        controllerPointer->current = nullptr;
    }
    SetHoveredObject(value);
}

bool UICamera::ShowTooltip(GameObject* value)
{
    if (Object::AreSame(value, tooltipObject.Get()))
        return false;
    if (GameObject* old = tooltipObject.Get())
    {
        if (onTooltip)
            onTooltip->Invoke(old, false);
        DispatchEvent(old, UICameraMessages::OnTooltip(), UICameraMessages::Flag(false));
    }
    tooltipObject = value;
    tooltipTime = 0.0f;
    if (value != nullptr)
    {
        if (onTooltip)
            onTooltip->Invoke(value, true);
        DispatchEvent(value, UICameraMessages::OnTooltip(), UICameraMessages::Flag(true));
    }
    return true;
}

bool UICamera::IsPressed(GameObject* value)
{
    EnsureClassState();
    for (int32_t i = 0; i < 3; i++)
    {
        if (Object::AreSame(value, mousePointers->Data()[i]->pressed.Get()))
            return true;
    }
    for (int32_t i = 0; i < activeTouches->count; i++)
    {
        if (Object::AreSame(value, activeTouches->GetAt(i)->pressed.Get()))
            return true;
    }
    return Object::AreSame(value, controllerPointer->pressed.Get());
}

namespace
{
template <class Field> int32_t CountRecords(Field field)
{
    UICamera::EnsureClassState();
    int32_t count = 0;
    for (int32_t i = 0; i < UICamera::activeTouches->count; i++)
        count += (UICamera::activeTouches->GetAt(i).Get()->*field) ? 1 : 0;
    for (int32_t i = 0; i < 3; i++)
        count += (UICamera::mousePointers->Data()[i].Get()->*field) ? 1 : 0;
    count += (UICamera::controllerPointer.Get()->*field) ? 1 : 0;
    return count;
}

bool UnderInterface(GameObject* value)
{
    return value != nullptr && !Object::AreSame(value, UICamera::fallbackTarget.Get()) &&
           KiteTools::FindComponentUpwards<KiteRoot>(value) != nullptr;
}
} // namespace

int32_t UICamera::CountInputSources()
{
    return CountRecords(&UICameraTouch::pressed);
}

int32_t UICamera::CountDragSources()
{
    return CountRecords(&UICameraTouch::dragged);
}

bool UICamera::IsPointerOverUi()
{
    EnsureClassState();
    if (currentTouch)
        return currentTouch->IsOverUi();
    for (int32_t i = 0; i < activeTouches->count; i++)
    {
        if (UnderInterface(activeTouches->GetAt(i)->pressed.Get()))
            return true;
    }
    if (UnderInterface(mousePointers->Data()[0]->current.Get()))
        return true;
    return UnderInterface(controllerPointer->pressed.Get());
}
} // namespace Game
