#include "managed/ui/controls/Button.h"

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Serialization.h"
#include "managed/engine/Time.h"
#include "managed/ui/UiImage.h"

using TessalyEngine::UI::Button;
using TessalyEngine::UI::ButtonClickEvent;

UI_CLASS(ButtonClickEvent, TessalyEngine::UI::ButtonClickEventBase)
{
    c.Flags(pravix::kTypeSerializable);
}
UI_CLASS(Button, TessalyEngine::UI::Selectable)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("UI/Button", 30);
    c.Implements<TessalyEngine::UI::PointerClickHandler>();
    c.Implements<TessalyEngine::UI::SubmitHandler>();
}

namespace TessalyEngine::UI
{
Button::Button() : m_OnClick(pravix::NewObject<ButtonClickEvent>()) {}

void Button::RaiseClick()
{
    if (!IsActive() || !IsInteractable())
        return;
    m_OnClick->Invoke();
}

void Button::HandlePointerClick(PointerEventRecord* record)
{
    if (record->GetButton() != PointerButton::Left)
        return;
    RaiseClick();
}

void Button::HandleSubmit(BaseEventRecord*)
{
    RaiseClick();
    // A listener may have disabled the button.
    if (!IsActive() || !IsInteractable())
        return;
    ApplyStateVisuals(SelectableState::Pressed, false);
    pravix::Routine routine = FadeBackAfterSubmit();
    StartCoroutine(routine.Get());
}

pravix::Routine Button::FadeBackAfterSubmit()
{
    const float fadeTime = m_Colors.m_FadeDuration;
    float elapsed = 0.0f;
    while (elapsed < fadeTime)
    {
        elapsed += Time::GetUnscaledDeltaTime();
        co_yield nullptr;
    }
    ApplyStateVisuals(m_CurrentState, false);
}
} // namespace TessalyEngine::UI
