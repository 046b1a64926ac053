#pragma once
#include <cstdint>

#include "managed/engine/Events/ScriptEvent.h"
#include "managed/engine/Serialization.h"
#include "managed/ui/canvas/CanvasElement.h"
#include "managed/ui/controls/Selectable.h"

namespace TessalyEngine::UI
{
class ToggleGroup;

enum class ToggleGraphicEffect : int32_t
{
    // The check graphic shows and hides at once.
    None = 0,
    // It fades over 0.1 s of unscaled time.
    Fade = 1,
};

using ToggleChangedEventBase = ScriptEvent<bool>;

// The event a toggle raises with its new value.
class ToggleChangedEvent : public ToggleChangedEventBase
{
    PRAVIX_OBJECT(ToggleChangedEvent, ToggleChangedEventBase)
public:
    ToggleChangedEvent() = default;
};

// An on/off control shown by its check graphic; in a group, turning it on turns the others off.
class Toggle : public Selectable, public PointerClickHandler, public SubmitHandler, public CanvasElement
{
    PRAVIX_OBJECT(Toggle, Selectable)
public:
    Toggle();

    ToggleGraphicEffect GetGraphicEffect() const { return m_GraphicEffect; }
    void SetGraphicEffect(ToggleGraphicEffect effect) { m_GraphicEffect = effect; }
    UiGraphicBase* GetCheckGraphic() const { return m_CheckGraphic; }
    void SetCheckGraphic(UiGraphicBase* graphic) { m_CheckGraphic = graphic; }
    ToggleChangedEvent* GetOnValueChanged() const { return m_OnValueChanged; }
    void SetOnValueChanged(ToggleChangedEvent* event) { m_OnValueChanged = event; }
    bool GetIsOn() const { return m_IsOn; }
    void SetIsOn(bool on) { SetState(on, true); }
    void Set(bool on) { SetState(on, true); }
    ToggleGroup* GetGroup() const { return m_Group; }
    void SetGroup(ToggleGroup* group);

    PRAVIX_VIRTUAL_MESSAGE(void, HandlePointerClick, PointerEventRecord* record) override;
    PRAVIX_VIRTUAL_MESSAGE(void, HandleSubmit, BaseEventRecord* record) override;

    void Rebuild(CanvasUpdateStage) override {}
    Transform* GetTransform() override { return Component::GetTransform(); }
    void LayoutComplete() override {}
    void GraphicUpdateComplete() override {}
    bool IsDestroyed() override { return UiBehaviourBase::IsDestroyed(); }

    PRAVIX_MESSAGE(void, OnEnable) override;
    PRAVIX_MESSAGE(void, Start) override { ShowOnState(true); }
    PRAVIX_MESSAGE(void, OnDisable) override;
    PRAVIX_MESSAGE(void, OnDidApplyAnimationProperties) override;

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    void Flip();
    void SetState(bool on, bool notify);
    void ShowOnState(bool instant);
    void JoinGroup(ToggleGroup* group, bool store);

    SERIALIZED_FIELD(m_GraphicEffect, pravix::kFieldPrivate, ToggleGraphicEffect) = ToggleGraphicEffect::Fade;
    SERIALIZED_FIELD(m_CheckGraphic, pravix::kFieldPrivate, pravix::Ref<UiGraphicBase>);
    SERIALIZED_FIELD(m_Group, pravix::kFieldPrivate, pravix::Ref<ToggleGroup>);
    SERIALIZED_FIELD(m_OnValueChanged, pravix::kFieldPrivate, pravix::Ref<ToggleChangedEvent>);
    SERIALIZED_FIELD_WAS(m_IsOn, "m_IsActive", pravix::kFieldPrivate, bool) = false;
};

// Makes its toggles mutually exclusive; unless switching off is allowed, the user cannot turn the last
// one that is on off.
class ToggleGroup : public UiBehaviourBase
{
    PRAVIX_OBJECT(ToggleGroup, UiBehaviourBase)
public:
    using ToggleList = pravix::List<pravix::Ref<Toggle>>;

    ToggleGroup();

    bool GetAllowSwitchOff() const { return m_AllowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { m_AllowSwitchOff = allow; }
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    bool IsRegistered(Toggle* toggle) const { return m_Toggles->Contains(toggle); }
    // Turns every other toggle off; a toggle that is not registered raises ArgumentException.
    void NotifyToggleOn(Toggle* toggle);
    bool AnyTogglesOn();
    // The toggles that are on, in registration order.
    ToggleList* ActiveToggles();
    // Whatever switching off allows.
    void SetAllTogglesOff();

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    void CheckMembership(Toggle* toggle);

    SERIALIZED_FIELD(m_AllowSwitchOff, pravix::kFieldPrivate, bool) = false;
    pravix::Ref<ToggleList> m_Toggles;
};
} // namespace TessalyEngine::UI

PRAVIX_ENUM(TessalyEngine::UI::ToggleGraphicEffect)
