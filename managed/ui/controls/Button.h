#pragma once
#include "Platform/Pravix/Coroutine.h"
#include "managed/engine/Events/ScriptEvent.h"
#include "managed/engine/Serialization.h"
#include "managed/ui/controls/Selectable.h"

namespace TessalyEngine::UI
{
using ButtonClickEventBase = ScriptEvent<>;

// The event a button raises on each click or submit.
class ButtonClickEvent : public ButtonClickEventBase
{
    PRAVIX_OBJECT(ButtonClickEvent, ButtonClickEventBase)
public:
    ButtonClickEvent() = default;
};

// Raises its click event for a left click or a submit. A submit has no pointer to hold the pressed look,
// so the button shows it itself and fades back after the fade duration of unscaled time.
class Button : public Selectable, public PointerClickHandler, public SubmitHandler
{
    PRAVIX_OBJECT(Button, Selectable)
public:
    Button();

    ButtonClickEvent* GetOnClick() const { return m_OnClick; }
    void SetOnClick(ButtonClickEvent* onClick) { m_OnClick = onClick; }

    PRAVIX_VIRTUAL_MESSAGE(void, HandlePointerClick, PointerEventRecord* record) override;
    PRAVIX_VIRTUAL_MESSAGE(void, HandleSubmit, BaseEventRecord* record) override;

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    void RaiseClick();
    pravix::Routine FadeBackAfterSubmit();

    SERIALIZED_FIELD_WAS(m_OnClick, "onClick", pravix::kFieldPrivate, pravix::Ref<ButtonClickEvent>);
};
} // namespace TessalyEngine::UI
