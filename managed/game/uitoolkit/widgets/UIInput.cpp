#include "managed/game/uitoolkit/widgets/UIInput.h"

#include "managed/engine/Serialization.h"
#include "managed/engine/TouchScreenKeyboard.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/text/KiteText.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

GAME_CLASS(UIInput, TessalyEngine::PravixBehaviour) {}

namespace Game
{
UIInput::UIInput() : m_Value(pravix::String::Empty()), onChange(pravix::New<EventDelegate::EntryList>()) {}

pravix::String* UIInput::GetValue()
{
    return m_Value.Get();
}

void UIInput::SetValue(pravix::String* value)
{
    if (value == nullptr)
        value = pravix::String::Empty();
    if (*value == *m_Value)
        return;
    m_Value = value;
    ShowValue();
    pravix::Ref<UIInput> before = current;
    current = this;
    EventDelegate::RunAll(onChange.Get());
    current = before;
}

void UIInput::OnSelect(bool selected)
{
    if (!selected || m_Keyboard.Get() != nullptr || !TessalyEngine::TouchScreenKeyboard::GetIsSupported())
        return;
    m_Keyboard = TessalyEngine::TouchScreenKeyboard::Open(m_Value, TessalyEngine::kTouchScreenKeyboardDefault, false,
                                                          false, false);
}

// One line, its end in view as typing puts it there: a value wider than the label shows the tail that fits,
// where the wrapped value would show its first letters and drop the rest below the label's one line.
void UIInput::ShowValue()
{
    if (!TessalyEngine::Object::IsAlive(label.Get()))
        return;
    // Measured again only when the value or the label's width changed, not every frame.
    if (m_ShownValue.Get() == m_Value.Get() && m_ShownWidth == label->GetWidth() && m_ShownLabel.Get() == label.Get())
        return;
    m_ShownValue = m_Value.Get();
    m_ShownWidth = label->GetWidth();
    m_ShownLabel = label.Get();
    if (label->GetBitmapFont() == nullptr && label->GetTrueTypeFont() == nullptr)
    {
        label->SetText(m_Value);
        return;
    }
    label->UpdateTextSettings();
    label->SetText(KiteText::TailThatFits(m_Value));
}

void UIInput::Update()
{
    // The label's width may change after the value was set.
    ShowValue();
    if (m_Keyboard.Get() == nullptr)
        return;
    SetValue(m_Keyboard->GetText());
    if (m_Keyboard->GetDone() || !m_Keyboard->GetActive())
        CloseKeyboard();
}

void UIInput::OnDisable()
{
    if (m_Keyboard.Get() != nullptr)
        CloseKeyboard();
}

void UIInput::CloseKeyboard()
{
    m_Keyboard->SetActive(false);
    m_Keyboard->Destroy();
    m_Keyboard = nullptr;
}
} // namespace Game
