#include "managed/engine/TouchScreenKeyboard.h"
#include "managed/engine/EngineClass.h"

#include "managed/engine/Application.h"
#include "managed/engine/InternalCalls/TouchScreenKeyboardCalls.h"

ENGINE_VALUE_TYPE(TouchScreenKeyboard_InternalConstructorHelperArguments)
{
    using Arguments = TessalyEngine::TouchScreenKeyboard_InternalConstructorHelperArguments;
    c.Field("keyboardType", &Arguments::keyboardType);
    c.Field("autocorrection", &Arguments::autocorrection);
    c.Field("multiline", &Arguments::multiline);
    c.Field("secure", &Arguments::secure);
    c.Field("alert", &Arguments::alert);
}
ENGINE_CLASS(TouchScreenKeyboard, pravix::Object) {}

namespace TessalyEngine
{
TouchScreenKeyboard::TouchScreenKeyboard(pravix::String* text, TouchScreenKeyboardType keyboardType,
                                         bool autocorrection, bool multiline, bool secure, bool alert,
                                         pravix::String* textPlaceholder)
{
    TouchScreenKeyboard_InternalConstructorHelperArguments arguments;
    arguments.keyboardType = static_cast<uint32_t>(keyboardType);
    arguments.autocorrection = autocorrection ? 1u : 0u;
    arguments.multiline = multiline ? 1u : 0u;
    arguments.secure = secure ? 1u : 0u;
    arguments.alert = alert ? 1u : 0u;
    InternalCalls::TouchScreenKeyboardConstructorHelper(this, &arguments, text, textPlaceholder);
}

void TouchScreenKeyboard::Finalize()
{
    Destroy();
}

TouchScreenKeyboard* TouchScreenKeyboard::Open(pravix::String* text, TouchScreenKeyboardType keyboardType,
                                               bool autocorrection, bool multiline, bool secure, bool alert,
                                               pravix::String* textPlaceholder)
{
    return pravix::NewObject<TouchScreenKeyboard>(text, keyboardType, autocorrection, multiline, secure, alert,
                                                  textPlaceholder);
}

TouchScreenKeyboard* TouchScreenKeyboard::Open(pravix::String* text, TouchScreenKeyboardType keyboardType,
                                               bool autocorrection, bool multiline, bool secure)
{
    return Open(text, keyboardType, autocorrection, multiline, secure, false, pravix::String::Empty());
}

TouchScreenKeyboard* TouchScreenKeyboard::Open(pravix::String* text, TouchScreenKeyboardType keyboardType,
                                               bool autocorrection, bool multiline)
{
    return Open(text, keyboardType, autocorrection, multiline, false, false, pravix::String::Empty());
}

bool TouchScreenKeyboard::GetIsSupported()
{
    switch (Application::GetPlatform())
    {
    case 8:
    case 11:
    case 23:
    case 26:
    case 30:
    case 31:
        return true;
    default:
        return false;
    }
}

void TouchScreenKeyboard::SetHideInput(bool hidden)
{
    InternalCalls::TouchScreenKeyboardSetHideInputFlag(hidden);
}

void TouchScreenKeyboard::Destroy()
{
    InternalCalls::TouchScreenKeyboardDestroyHandle(this);
}

pravix::String* TouchScreenKeyboard::GetText()
{
    return InternalCalls::TouchScreenKeyboardGetTextOf(this);
}

void TouchScreenKeyboard::SetText(pravix::String* text)
{
    InternalCalls::TouchScreenKeyboardSetTextOf(this, text);
}

bool TouchScreenKeyboard::GetActive()
{
    return InternalCalls::TouchScreenKeyboardGetActiveOf(this);
}

void TouchScreenKeyboard::SetActive(bool active)
{
    InternalCalls::TouchScreenKeyboardSetActiveOf(this, active);
}

bool TouchScreenKeyboard::GetDone()
{
    return InternalCalls::TouchScreenKeyboardGetDoneOf(this);
}

bool TouchScreenKeyboard::GetWasCanceled()
{
    return InternalCalls::TouchScreenKeyboardGetWasCanceledOf(this);
}

bool TouchScreenKeyboard::GetCanGetSelection()
{
    return InternalCalls::TouchScreenKeyboardGetCanGetSelectionOf(this);
}

IntegerSpan TouchScreenKeyboard::GetSelection()
{
    IntegerSpan selection;
    InternalCalls::TouchScreenKeyboardGetSelectionInternal(&selection.start, &selection.length);
    return selection;
}
} // namespace TessalyEngine
