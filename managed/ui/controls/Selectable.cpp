#include "managed/ui/controls/Selectable.h"

#include <limits>

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Quaternion.h"
#include "managed/engine/RectTransform.h"
#include "managed/engine/RuntimeAnimatorController.h"
#include "managed/engine/Serialization.h"
#include "managed/ui/UiImage.h"
#include "managed/ui/layout/PropertySetter.h"
#include "managed/ui/system/EventSystem.h"

using TessalyEngine::UI::Selectable;

UI_CLASS(Selectable, TessalyEngine::UI::UiBehaviourBase)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("UI/Selectable", 70);
    c.Implements<TessalyEngine::UI::EventHandler>();
    c.Implements<TessalyEngine::UI::MoveHandler>();
    c.Implements<TessalyEngine::UI::PointerDownHandler>();
    c.Implements<TessalyEngine::UI::PointerUpHandler>();
    c.Implements<TessalyEngine::UI::PointerEnterHandler>();
    c.Implements<TessalyEngine::UI::PointerExitHandler>();
    c.Implements<TessalyEngine::UI::SelectHandler>();
    c.Implements<TessalyEngine::UI::DeselectHandler>();
}

namespace TessalyEngine::UI
{
Selectable::Selectable()
    : m_AnimationTriggers(pravix::NewObject<SelectableAnimationTriggers>()),
      m_CanvasGroupCache(pravix::NewObject<pravix::List<pravix::Ref<CanvasGroup>>>())
{
}

Selectable::SelectableList* Selectable::GetAllSelectables()
{
    if (!s_AllSelectables)
        s_AllSelectables = pravix::NewObject<SelectableList>();
    return s_AllSelectables;
}

void Selectable::SetNavigation(Navigation navigation)
{
    if (PropertySetter::SetValue(m_Navigation, navigation))
        OnPropertyChanged();
}

void Selectable::SetTransition(SelectableTransition transition)
{
    if (PropertySetter::SetValue(m_Transition, transition))
        OnPropertyChanged();
}

void Selectable::SetColors(SelectableColors colors)
{
    if (PropertySetter::SetValue(m_Colors, colors))
        OnPropertyChanged();
}

void Selectable::SetSpriteState(SpriteState state)
{
    if (PropertySetter::SetValue(m_SpriteState, state))
        OnPropertyChanged();
}

void Selectable::SetAnimationTriggers(SelectableAnimationTriggers* triggers)
{
    if (PropertySetter::SetReference(m_AnimationTriggers, triggers))
        OnPropertyChanged();
}

void Selectable::SetTargetGraphic(UiGraphicBase* graphic)
{
    if (PropertySetter::SetReference(m_TargetGraphic, graphic))
        OnPropertyChanged();
}

void Selectable::SetInteractable(bool interactable)
{
    if (!PropertySetter::SetValue(m_Interactable, interactable))
        return;
    EventSystem* system = EventSystem::GetCurrent();
    if (!interactable && !Object::AreSame(system, nullptr) &&
        Object::AreSame(system->GetCurrentSelected(), GetGameObject()))
        system->SetSelected(nullptr, system->GetDefaultEventRecord());
    OnPropertyChanged();
}

Image* Selectable::GetImage() const
{
    return pravix::As<Image>(m_TargetGraphic.Get());
}

Animator* Selectable::GetAnimator()
{
    return GetComponent<Animator>();
}

bool Selectable::IsInteractable()
{
    return m_GroupsAllowInteraction && m_Interactable;
}

bool Selectable::IsPressed()
{
    return IsActive() && m_IsPointerInside && m_IsPointerDown;
}

bool Selectable::IsHighlighted(BaseEventRecord* record)
{
    if (!IsActive() || IsPressed())
        return false;
    auto* pointer = pravix::As<PointerEventRecord>(record);
    if (pointer == nullptr)
        return m_HasSelection || m_IsPointerInside;
    GameObject* press = pointer->GetPressTarget();
    GameObject* self = GetGameObject();
    if (m_IsPointerDown && !m_IsPointerInside && Object::AreSame(press, self))
        return true;
    if (!m_IsPointerDown && m_IsPointerInside && (Object::AreSame(press, self) || Object::AreSame(press, nullptr)))
        return true;
    return m_HasSelection;
}

void Selectable::ComputeState(BaseEventRecord* record)
{
    if (IsPressed())
        m_CurrentState = SelectableState::Pressed;
    else if (IsHighlighted(record))
        m_CurrentState = SelectableState::Highlighted;
    else
        m_CurrentState = SelectableState::Normal;
}

void Selectable::RefreshState(BaseEventRecord* record)
{
    if (!IsActive() || !IsInteractable())
        return;
    ComputeState(record);
    ApplyCurrentState(false);
}

void Selectable::ApplyCurrentState(bool instant)
{
    const SelectableState shown = IsActive() && !IsInteractable() ? SelectableState::Disabled : m_CurrentState;
    ApplyStateVisuals(shown, instant);
}

void Selectable::ApplyStateVisuals(SelectableState state, bool instant)
{
    Color color = Color::Black();
    Sprite* sprite = nullptr;
    pravix::String* trigger = pravix::String::Empty();
    switch (state)
    {
    case SelectableState::Normal:
        color = m_Colors.m_NormalColor;
        trigger = m_AnimationTriggers->GetNormalTrigger();
        break;
    case SelectableState::Highlighted:
        color = m_Colors.m_HighlightedColor;
        sprite = m_SpriteState.m_HighlightedSprite;
        trigger = m_AnimationTriggers->GetHighlightedTrigger();
        break;
    case SelectableState::Pressed:
        color = m_Colors.m_PressedColor;
        sprite = m_SpriteState.m_PressedSprite;
        trigger = m_AnimationTriggers->GetPressedTrigger();
        break;
    case SelectableState::Disabled:
        color = m_Colors.m_DisabledColor;
        sprite = m_SpriteState.m_DisabledSprite;
        trigger = m_AnimationTriggers->GetDisabledTrigger();
        break;
    }
    if (!GetGameObject()->GetActiveInHierarchy())
        return;
    switch (m_Transition)
    {
    case SelectableTransition::ColorTint:
        TintTo(Color::MulScalar(color, m_Colors.m_ColorMultiplier), instant);
        break;
    case SelectableTransition::SpriteSwap:
        SwapSprite(sprite);
        break;
    case SelectableTransition::Animation:
        FireTrigger(trigger);
        break;
    case SelectableTransition::None:
        break;
    }
}

void Selectable::TintTo(Color color, bool instant)
{
    if (Object::AreSame(m_TargetGraphic, nullptr))
        return;
    m_TargetGraphic->CrossFadeColor(color, instant ? 0.0f : m_Colors.m_FadeDuration, true, true);
}

void Selectable::SwapSprite(Sprite* sprite)
{
    if (Image* image = GetImage())
        image->SetOverrideSprite(sprite);
}

void Selectable::FireTrigger(pravix::String* name)
{
    Animator* animator = GetAnimator();
    if (m_Transition != SelectableTransition::Animation || Object::AreSame(animator, nullptr) ||
        !animator->GetIsActiveAndEnabled() || Object::AreSame(animator->GetRuntimeAnimatorController(), nullptr) ||
        pravix::String::IsNullOrEmpty(name))
        return;
    animator->ResetTrigger(m_AnimationTriggers->GetNormalTrigger());
    animator->ResetTrigger(m_AnimationTriggers->GetPressedTrigger());
    animator->ResetTrigger(m_AnimationTriggers->GetHighlightedTrigger());
    animator->ResetTrigger(m_AnimationTriggers->GetDisabledTrigger());
    animator->SetTrigger(name);
}

void Selectable::ClearStateInstantly()
{
    pravix::String* normalTrigger = m_AnimationTriggers->GetNormalTrigger();
    m_IsPointerInside = false;
    m_IsPointerDown = false;
    m_HasSelection = false;
    switch (m_Transition)
    {
    case SelectableTransition::ColorTint:
        TintTo(Color::White(), true);
        break;
    case SelectableTransition::SpriteSwap:
        SwapSprite(nullptr);
        break;
    case SelectableTransition::Animation:
        FireTrigger(normalTrigger);
        break;
    case SelectableTransition::None:
        break;
    }
}

Selectable* Selectable::FindSelectableInDirection(Vector3 direction)
{
    const Vector3 dir = Vector3::Normalise(direction);
    Transform* own = GetTransform();
    const Vector3 local = Quaternion::RotateVector(Quaternion::Inverse(own->GetRotation()), dir);
    const Vector3 origin =
        own->TransformPoint(EdgePointInDirection(pravix::As<RectTransform>(own), Vector2(local.x, local.y)));
    Selectable* best = nullptr;
    float bestScore = -std::numeric_limits<float>::infinity();
    SelectableList* all = GetAllSelectables();
    for (int32_t i = 0; i < all->Count(); i++)
    {
        Selectable* candidate = (*all)[i];
        if (candidate == this || Object::AreSame(candidate, nullptr))
            continue;
        if (!candidate->IsInteractable() || candidate->m_Navigation.m_Mode == NavigationMode::None)
            continue;
        Transform* other = candidate->GetTransform();
        auto* otherRect = pravix::As<RectTransform>(other);
        const Vector3 centre =
            otherRect != nullptr ? Vector3::FromVector2(otherRect->GetRect().GetCenter()) : Vector3::ZeroVector();
        const Vector3 towards = Vector3::Sub(other->TransformPoint(centre), origin);
        const float along = Vector3::DotProduct(dir, towards);
        if (along <= 0.0f)
            continue;
        const float score = along / Vector3::SquaredLength(towards);
        if (score > bestScore)
        {
            best = candidate;
            bestScore = score;
        }
    }
    return best;
}

Vector3 Selectable::EdgePointInDirection(RectTransform* rect, Vector2 direction)
{
    if (rect == nullptr)
        return Vector3::ZeroVector();
    if (Vector2::NotEqual(direction, Vector2::ZeroVector()))
        direction =
            Vector2::DivScalar(direction, Mathf::MaxOf(Mathf::AbsFloat(direction.x), Mathf::AbsFloat(direction.y)));
    const Rect r = rect->GetRect();
    const Vector2 edge =
        Vector2::Add(r.GetCenter(), Vector2::MulScalar(Vector2::MultiplyComponents(r.GetSize(), direction), 0.5f));
    return Vector3::FromVector2(edge);
}

Selectable* Selectable::FindInWorldDirection(Vector3 localDirection)
{
    return FindSelectableInDirection(Quaternion::RotateVector(GetTransform()->GetRotation(), localDirection));
}

Selectable* Selectable::NeighbourOnLeft()
{
    if (m_Navigation.m_Mode == NavigationMode::Explicit)
        return m_Navigation.m_SelectOnLeft;
    if ((static_cast<int32_t>(m_Navigation.m_Mode) & static_cast<int32_t>(NavigationMode::Horizontal)) != 0)
        return FindInWorldDirection(Vector3::LeftAxis());
    return nullptr;
}

Selectable* Selectable::NeighbourOnRight()
{
    if (m_Navigation.m_Mode == NavigationMode::Explicit)
        return m_Navigation.m_SelectOnRight;
    if ((static_cast<int32_t>(m_Navigation.m_Mode) & static_cast<int32_t>(NavigationMode::Horizontal)) != 0)
        return FindInWorldDirection(Vector3::RightAxis());
    return nullptr;
}

Selectable* Selectable::NeighbourOnUp()
{
    if (m_Navigation.m_Mode == NavigationMode::Explicit)
        return m_Navigation.m_SelectOnUp;
    if ((static_cast<int32_t>(m_Navigation.m_Mode) & static_cast<int32_t>(NavigationMode::Vertical)) != 0)
        return FindInWorldDirection(Vector3::UpAxis());
    return nullptr;
}

Selectable* Selectable::NeighbourOnDown()
{
    if (m_Navigation.m_Mode == NavigationMode::Explicit)
        return m_Navigation.m_SelectOnDown;
    if ((static_cast<int32_t>(m_Navigation.m_Mode) & static_cast<int32_t>(NavigationMode::Vertical)) != 0)
        return FindInWorldDirection(Vector3::DownAxis());
    return nullptr;
}

void Selectable::NavigateTo(MoveEventRecord* record, Selectable* neighbour)
{
    if (!Object::AreSame(neighbour, nullptr) && neighbour->IsActive())
        record->SetSelectedObject(neighbour->GetGameObject());
}

void Selectable::Select()
{
    EventSystem* system = EventSystem::GetCurrent();
    if (Object::AreSame(system, nullptr) || system->IsSelecting())
        return;
    system->SetSelected(GetGameObject(), system->GetDefaultEventRecord());
}

void Selectable::HandleMove(MoveEventRecord* record)
{
    if (record->GetMoveDirection() != MoveDirection::None)
        NavigateTo(record, NeighbourTowards(record->GetMoveDirection()));
}

Selectable* Selectable::NeighbourTowards(MoveDirection move)
{
    switch (move)
    {
    case MoveDirection::Left:
        return NeighbourOnLeft();
    case MoveDirection::Up:
        return NeighbourOnUp();
    case MoveDirection::Right:
        return NeighbourOnRight();
    case MoveDirection::Down:
        return NeighbourOnDown();
    case MoveDirection::None:
        break;
    }
    return nullptr;
}

void Selectable::HandlePointerDown(PointerEventRecord* record)
{
    if (record->GetButton() != PointerButton::Left)
        return;
    EventSystem* system = EventSystem::GetCurrent();
    if (IsInteractable() && m_Navigation.m_Mode != NavigationMode::None && !Object::AreSame(system, nullptr))
        system->SetSelected(GetGameObject(), record);
    m_IsPointerDown = true;
    RefreshState(record);
}

void Selectable::HandlePointerUp(PointerEventRecord* record)
{
    if (record->GetButton() != PointerButton::Left)
        return;
    m_IsPointerDown = false;
    RefreshState(record);
}

void Selectable::HandlePointerEnter(PointerEventRecord* record)
{
    m_IsPointerInside = true;
    RefreshState(record);
}

void Selectable::HandlePointerExit(PointerEventRecord* record)
{
    m_IsPointerInside = false;
    RefreshState(record);
}

void Selectable::HandleSelect(BaseEventRecord* record)
{
    m_HasSelection = true;
    RefreshState(record);
}

void Selectable::HandleDeselect(BaseEventRecord* record)
{
    m_HasSelection = false;
    RefreshState(record);
}

void Selectable::Awake()
{
    if (Object::AreSame(m_TargetGraphic, nullptr))
        m_TargetGraphic = GetComponent<UiGraphicBase>();
}

void Selectable::OnEnable()
{
    UiBehaviourBase::OnEnable();
    GetAllSelectables()->Add(this);
    m_CurrentState = m_HasSelection ? SelectableState::Highlighted : SelectableState::Normal;
    ApplyCurrentState(true);
}

void Selectable::OnDisable()
{
    SelectableList* all = GetAllSelectables();
    const int32_t index = all->IndexOf(this);
    if (index >= 0)
        all->RemoveAt(index);
    ClearStateInstantly();
    UiBehaviourBase::OnDisable();
}

void Selectable::OnCanvasGroupChanged()
{
    bool allow = true;
    for (Transform* t = GetTransform(); !Object::AreSame(t, nullptr); t = t->GetParent())
    {
        t->CollectComponents<CanvasGroup>(m_CanvasGroupCache.Get());
        bool stop = false;
        for (int32_t i = 0; i < m_CanvasGroupCache->Count(); i++)
        {
            CanvasGroup* group = (*m_CanvasGroupCache)[i];
            if (!group->GetInteractable())
            {
                allow = false;
                stop = true;
            }
            if (group->GetIgnoreParentGroups())
                stop = true;
        }
        if (stop)
            break;
    }
    if (allow != m_GroupsAllowInteraction)
    {
        m_GroupsAllowInteraction = allow;
        OnPropertyChanged();
    }
}
} // namespace TessalyEngine::UI
