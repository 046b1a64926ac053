#include "Platform/iOS/Input/TextInput.h"

#include <algorithm>

#include "Platform/iOS/Input/ComposedCharacters.h"
#include "Platform/iOS/NotificationCenter.h"
#include "Platform/iOS/UIKit/Screen.h"

namespace ios
{
const char* const kKeyboardDidShowNotification = "UIKeyboardDidShowNotification";
const char* const kKeyboardWillHideNotification = "UIKeyboardWillHideNotification";
const char* const kKeyboardDidChangeFrameNotification = "UIKeyboardDidChangeFrameNotification";
const char* const kKeyboardFrameEndUserInfoKey = "UIKeyboardFrameEndUserInfoKey";
const char* const kTextFieldTextDidEndEditingNotification = "UITextFieldTextDidEndEditingNotification";

TextInput::~TextInput()
{
    if (m_FirstResponder)
        SystemKeyboard::Shared().InputResigned(*this);
}

void TextInput::SetText(const std::u16string& text)
{
    m_Text = text;
    m_Selection = TextRange{EndOfDocument(), 0};
}

void TextInput::SetSelectedRange(TextRange range)
{
    const int64_t size = EndOfDocument();
    range.location = std::clamp<int64_t>(range.location, 0, size);
    range.length = std::clamp<int64_t>(range.length, 0, size - range.location);
    m_Selection = range;
}

bool TextInput::ReplaceRange(TextRange range, const std::u16string& text)
{
    if (delegate && !delegate->ShouldChangeText(*this, range, text))
        return false;
    m_Text.replace(static_cast<size_t>(range.location), static_cast<size_t>(range.length), text);
    m_Selection = TextRange{range.location + static_cast<int64_t>(text.size()), 0};
    return true;
}

bool TextInput::InsertText(const std::u16string& text)
{
    return ReplaceRange(m_Selection, text);
}

bool TextInput::DeleteBackward()
{
    TextRange range = m_Selection;
    if (range.length == 0)
    {
        if (range.location == 0)
            return false;
        int64_t previousStart = 0;
        EnumerateComposedCharacterSequences(m_Text,
                                            [&](size_t offset, size_t)
                                            {
                                                if (static_cast<int64_t>(offset) < range.location)
                                                    previousStart = static_cast<int64_t>(offset);
                                            });
        range = TextRange{previousStart, range.location - previousStart};
    }
    return ReplaceRange(range, std::u16string());
}

void TextInput::PressReturn()
{
    if (m_Kind == Kind::kMultiLine)
        InsertText(u"\n");
    else if (delegate)
        delegate->ShouldReturn(*this);
}

bool TextInput::BecomeFirstResponder()
{
    if (m_FirstResponder)
        return true;
    if (m_Kind == Kind::kMultiLine && delegate && !delegate->ShouldBeginEditing(*this))
        return false;
    m_FirstResponder = true;
    SystemKeyboard::Shared().InputBecameFirstResponder(*this);
    return true;
}

void TextInput::ResignFirstResponder()
{
    if (!m_FirstResponder)
        return;
    m_FirstResponder = false;
    SystemKeyboard::Shared().InputResigned(*this);
    if (m_Kind == Kind::kSingleLine)
    {
        Notification notification;
        notification.name = kTextFieldTextDidEndEditingNotification;
        notification.object = this;
        NotificationCenter::Default().Post(notification);
    }
}

bool Toolbar::Tap(ItemKind kind)
{
    for (const Item& item : items)
    {
        if (item.kind == kind)
        {
            if (item.action)
                item.action();
            return true;
        }
    }
    return false;
}

SystemKeyboard& SystemKeyboard::Shared()
{
    static SystemKeyboard keyboard;
    return keyboard;
}

Rect SystemKeyboard::Frame() const
{
    const Rect screen = Screen::Main()->Bounds();
    const double top = m_Visible ? screen.height - kHeight : screen.height;
    return Rect{0.0, top, screen.width, kHeight};
}

void SystemKeyboard::InputBecameFirstResponder(TextInput& input)
{
    TextInput* previous = m_FirstResponder;
    m_FirstResponder = &input;
    // Moving between inputs keeps the keyboard up.
    if (previous && previous != &input)
        previous->ResignFirstResponder();
    m_FirstResponder = &input;
    const bool wasVisible = m_Visible;
    m_Visible = true;
    if (!wasVisible)
    {
        PostFrameNotification(kKeyboardDidChangeFrameNotification);
        PostFrameNotification(kKeyboardDidShowNotification);
    }
}

void SystemKeyboard::InputResigned(TextInput& input)
{
    if (m_FirstResponder != &input)
        return;
    m_FirstResponder = nullptr;
    if (!m_Visible)
        return;
    m_Visible = false;
    PostFrameNotification(kKeyboardWillHideNotification);
    PostFrameNotification(kKeyboardDidChangeFrameNotification);
}

void SystemKeyboard::PostFrameNotification(const char* name)
{
    Notification notification;
    notification.name = name;
    notification.userInfo[kKeyboardFrameEndUserInfoKey] = RectToString(Frame());
    NotificationCenter::Default().Post(notification);
}
} // namespace ios
