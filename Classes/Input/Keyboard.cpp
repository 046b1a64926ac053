#include "Classes/Input/Keyboard.h"

#include "Classes/Input/KeyboardDelegate.h"
#include "Classes/Input/TextConversion.h"
#include "Runtime/Input/TouchScreenKeyboard.h"

namespace keyboard
{
// The engine's keyboard types 0 to 7 are the system's values of the same meaning.
int64_t SystemKeyboardType(int keyboardType)
{
    return keyboardType >= 0 && keyboardType <= 7 ? static_cast<int64_t>(keyboardType)
                                                  : static_cast<int64_t>(ios::kKeyboardTypeDefault);
}

class ShellKeyboardService : public KeyboardService
{
public:
    void Create(int keyboardType, bool autocorrection, bool multiline, bool secure, bool alert, const char* text,
                const char* placeholder) override
    {
        KeyboardCreate(keyboardType, autocorrection, multiline, secure, alert, text, placeholder);
    }
    void Show() override { KeyboardShow(); }
    void Hide() override { KeyboardHide(); }
    void SetText(const char* text) override { KeyboardSetText(text); }
    std::string GetText() override { return KeyboardGetText(); }
    bool IsActive() override { return KeyboardIsActive(); }
    bool IsDone() override { return KeyboardIsDone(); }
    bool WasCanceled() override { return KeyboardWasCanceled(); }
    void SetInputHidden(bool hidden) override { KeyboardSetInputHidden(hidden); }
    bool IsCreated() override { return KeyboardIsCreated(); }
    void GetSelection(int& location, int& length) override { KeyboardGetSelection(location, length); }
};
} // namespace keyboard

void KeyboardCreate(int keyboardType, bool autocorrection, bool multiline, bool secure, bool alert, const char* text,
                    const char* placeholder)
{
    KeyboardDelegate::KeyboardParams params;
    params.text = text;
    params.placeholder = placeholder;
    params.keyboardType = keyboard::SystemKeyboardType(keyboardType);
    // The system's "no" is 1, its default 0.
    params.autocorrectionType = autocorrection ? 0 : 1;
    params.keyboardAppearance = alert ? 1 : 0;
    params.multiline = multiline;
    params.secure = secure;
    KeyboardDelegate::Instance().setKeyboardParams(params);
}

void KeyboardShow()
{
    if (KeyboardDelegate* delegate = KeyboardDelegate::Existing())
        delegate->show();
}

void KeyboardHide()
{
    if (KeyboardDelegate* delegate = KeyboardDelegate::Existing())
        delegate->hide();
}

void KeyboardSetText(const char* text)
{
    if (KeyboardDelegate* delegate = KeyboardDelegate::Existing())
        delegate->setText(UTF16FromUTF8(text));
}

std::string KeyboardGetText()
{
    KeyboardDelegate* delegate = KeyboardDelegate::Existing();
    return delegate != nullptr ? UTF8FromUTF16(delegate->getText()) : std::string();
}

bool KeyboardIsActive()
{
    KeyboardDelegate* delegate = KeyboardDelegate::Existing();
    return delegate != nullptr && delegate->active();
}

bool KeyboardIsDone()
{
    KeyboardDelegate* delegate = KeyboardDelegate::Existing();
    return delegate != nullptr && delegate->done();
}

bool KeyboardWasCanceled()
{
    KeyboardDelegate* delegate = KeyboardDelegate::Existing();
    return delegate != nullptr && delegate->canceled();
}

void KeyboardSetInputHidden(bool hidden)
{
    KeyboardDelegate* delegate = KeyboardDelegate::Existing();
    if (delegate == nullptr)
        return;
    KeyboardDelegate::RequestInputHidden(hidden);
    if (delegate->active())
        delegate->updateInputHidden();
}

bool KeyboardIsCreated()
{
    return KeyboardDelegate::Existing() != nullptr;
}

void KeyboardGetSelection(int& location, int& length)
{
    location = 0;
    length = 0;
    if (KeyboardDelegate* delegate = KeyboardDelegate::Existing())
    {
        int64_t selectionLocation = 0;
        int64_t selectionLength = 0;
        delegate->querySelection(selectionLocation, selectionLength);
        location = static_cast<int>(selectionLocation);
        length = static_cast<int>(selectionLength);
    }
}

void RegisterShellKeyboardService()
{
    static keyboard::ShellKeyboardService service;
    SetKeyboardService(&service);
}
