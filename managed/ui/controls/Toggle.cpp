#include "managed/ui/controls/Toggle.h"

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Serialization.h"
#include "managed/ui/UiImage.h"

using TessalyEngine::UI::Toggle;
using TessalyEngine::UI::ToggleChangedEvent;
using TessalyEngine::UI::ToggleGroup;

PRAVIX_DEFINE_ENUM(TessalyEngine::UI::ToggleGraphicEffect, TESSALY_UI_IMAGE, TESSALY_UI_NAMESPACE,
                   "ToggleGraphicEffect")
{
    c.Literal("None", TessalyEngine::UI::ToggleGraphicEffect::None);
    c.Literal("Fade", TessalyEngine::UI::ToggleGraphicEffect::Fade);
}
UI_CLASS(ToggleChangedEvent, TessalyEngine::UI::ToggleChangedEventBase)
{
    c.Flags(pravix::kTypeSerializable);
}
UI_CLASS(Toggle, TessalyEngine::UI::Selectable)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("UI/Toggle", 31);
    c.Implements<TessalyEngine::UI::PointerClickHandler>();
    c.Implements<TessalyEngine::UI::SubmitHandler>();
    c.Implements<TessalyEngine::UI::CanvasElement>();
}
UI_CLASS(ToggleGroup, TessalyEngine::UI::UiBehaviourBase)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("UI/Toggle Group", 32);
}

namespace TessalyEngine::UI
{
Toggle::Toggle() : m_OnValueChanged(pravix::NewObject<ToggleChangedEvent>()) {}

void Toggle::SetGroup(ToggleGroup* group)
{
    m_Group = group;
    JoinGroup(group, true);
    ShowOnState(true);
}

void Toggle::Flip()
{
    if (!IsActive() || !IsInteractable())
        return;
    SetIsOn(!m_IsOn);
}

void Toggle::HandlePointerClick(PointerEventRecord* record)
{
    if (record->GetButton() != PointerButton::Left)
        return;
    Flip();
}

void Toggle::HandleSubmit(BaseEventRecord*)
{
    Flip();
}

void Toggle::SetState(bool on, bool notify)
{
    if (on == m_IsOn)
        return;
    m_IsOn = on;
    if (!Object::AreSame(m_Group, nullptr) && IsActive())
    {
        if (m_IsOn || (!m_Group->AnyTogglesOn() && !m_Group->GetAllowSwitchOff()))
        {
            m_IsOn = true;
            m_Group->NotifyToggleOn(this);
        }
    }
    ShowOnState(m_GraphicEffect == ToggleGraphicEffect::None);
    if (notify)
        m_OnValueChanged->Invoke(m_IsOn);
}

void Toggle::ShowOnState(bool instant)
{
    if (Object::AreSame(m_CheckGraphic, nullptr))
        return;
    m_CheckGraphic->CrossFadeAlpha(m_IsOn ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::JoinGroup(ToggleGroup* group, bool store)
{
    ToggleGroup* old = m_Group;
    // A toggle re-enabled in the group it kept is joining it again, and being on must turn the others off.
    const bool rejoining = !Object::AreSame(old, nullptr) && !old->IsRegistered(this);
    if (!Object::AreSame(old, nullptr))
        old->UnregisterToggle(this);
    if (store)
        m_Group = group;
    if (!Object::AreSame(group, nullptr) && IsActive())
        group->RegisterToggle(this);
    if (!Object::AreSame(group, nullptr) && (group != old || rejoining) && m_IsOn && IsActive())
        group->NotifyToggleOn(this);
}

void Toggle::OnEnable()
{
    Selectable::OnEnable();
    JoinGroup(m_Group, false);
    ShowOnState(true);
}

void Toggle::OnDisable()
{
    JoinGroup(nullptr, false);
    Selectable::OnDisable();
}

void Toggle::OnDidApplyAnimationProperties()
{
    if (!Object::AreSame(m_CheckGraphic, nullptr))
    {
        const bool shown = !Mathf::NearlyEqual(m_CheckGraphic->GetCanvasRenderer()->GetColor().a, 0.0f);
        if (m_IsOn != shown)
        {
            m_IsOn = shown;
            SetState(!shown, true);
        }
    }
    Selectable::OnDidApplyAnimationProperties();
}

ToggleGroup::ToggleGroup() : m_Toggles(pravix::NewObject<ToggleList>()) {}

void ToggleGroup::RegisterToggle(Toggle* toggle)
{
    if (!m_Toggles->Contains(toggle))
        m_Toggles->Add(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle)
{
    const int32_t index = m_Toggles->IndexOf(toggle);
    if (index >= 0)
        m_Toggles->RemoveAt(index);
}

void ToggleGroup::CheckMembership(Toggle* toggle)
{
    if (Object::AreSame(toggle, nullptr) || !m_Toggles->Contains(toggle))
    {
        pravix::String* name = Object::AreSame(toggle, nullptr) ? pravix::Str("null") : toggle->GetName();
        pravix::Throw(pravix::NewObject<pravix::ArgumentException>(
            pravix::String::Concat(pravix::String::Concat(pravix::Str("Toggle "), name),
                                   pravix::String::Concat(pravix::Str(" is not part of ToggleGroup "), GetName()))));
    }
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle)
{
    CheckMembership(toggle);
    for (int32_t i = 0; i < m_Toggles->Count(); i++)
    {
        Toggle* other = (*m_Toggles)[i];
        if (other != toggle)
            other->SetIsOn(false);
    }
}

bool ToggleGroup::AnyTogglesOn()
{
    for (int32_t i = 0; i < m_Toggles->Count(); i++)
        if ((*m_Toggles)[i]->GetIsOn())
            return true;
    return false;
}

ToggleGroup::ToggleList* ToggleGroup::ActiveToggles()
{
    auto* on = pravix::NewObject<ToggleList>();
    for (int32_t i = 0; i < m_Toggles->Count(); i++)
        if ((*m_Toggles)[i]->GetIsOn())
            on->Add((*m_Toggles)[i]);
    return on;
}

void ToggleGroup::SetAllTogglesOff()
{
    const bool allowed = m_AllowSwitchOff;
    m_AllowSwitchOff = true;
    for (int32_t i = 0; i < m_Toggles->Count(); i++)
        (*m_Toggles)[i]->SetIsOn(false);
    m_AllowSwitchOff = allowed;
}
} // namespace TessalyEngine::UI
