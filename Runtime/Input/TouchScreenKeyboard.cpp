#include "Runtime/Input/TouchScreenKeyboard.h"

namespace touchscreenkeyboard
{
bool s_ShowPending = false;
} // namespace touchscreenkeyboard

TouchScreenKeyboardData* TouchScreenKeyboardCreate(const TouchScreenKeyboardArguments& arguments, const char* text,
                                                   const char* placeholder)
{
    TouchScreenKeyboardData* data = new TouchScreenKeyboardData();
    data->keyboardType = arguments.keyboardType;
    data->placeholder = placeholder != nullptr ? placeholder : "";
    data->autocorrection = arguments.autocorrection;
    data->multiline = arguments.multiline;
    data->secure = arguments.secure;
    data->alert = arguments.alert;
    if (KeyboardService* service = GetKeyboardService())
        service->Create(data->keyboardType, data->autocorrection, data->multiline, data->secure, data->alert, text,
                        data->placeholder.c_str());
    touchscreenkeyboard::s_ShowPending = true;
    return data;
}

void TouchScreenKeyboardDestroy(TouchScreenKeyboardData* data)
{
    delete data;
}

std::string TouchScreenKeyboardGetText(const TouchScreenKeyboardData* data)
{
    KeyboardService* service = GetKeyboardService();
    return data != nullptr && service != nullptr ? service->GetText() : std::string();
}

void TouchScreenKeyboardSetText(const char* text)
{
    if (KeyboardService* service = GetKeyboardService())
        service->SetText(text != nullptr ? text : "");
}

void TouchScreenKeyboardSetHideInput(bool hidden)
{
    if (KeyboardService* service = GetKeyboardService())
        service->SetInputHidden(hidden);
}

bool TouchScreenKeyboardGetActive()
{
    KeyboardService* service = GetKeyboardService();
    return service != nullptr && service->IsActive();
}

void TouchScreenKeyboardSetActive(bool active)
{
    KeyboardService* service = GetKeyboardService();
    if (service == nullptr)
        return;
    if (active)
        service->Show();
    else
        service->Hide();
}

bool TouchScreenKeyboardGetDone()
{
    KeyboardService* service = GetKeyboardService();
    return service != nullptr && service->IsDone();
}

bool TouchScreenKeyboardGetWasCanceled()
{
    KeyboardService* service = GetKeyboardService();
    return service != nullptr && service->WasCanceled();
}

bool TouchScreenKeyboardGetCanGetSelection()
{
    KeyboardService* service = GetKeyboardService();
    return service != nullptr && service->IsCreated();
}

void TouchScreenKeyboardGetSelection(int& location, int& length)
{
    location = 0;
    length = 0;
    if (KeyboardService* service = GetKeyboardService())
        service->GetSelection(location, length);
}

void TouchScreenKeyboardHide()
{
    if (KeyboardService* service = GetKeyboardService())
        service->Hide();
}

void EngineShowPendingKeyboard()
{
    if (!touchscreenkeyboard::s_ShowPending)
        return;
    touchscreenkeyboard::s_ShowPending = false;
    if (KeyboardService* service = GetKeyboardService())
        service->Show();
}

bool IsKeyboardShowPending()
{
    return touchscreenkeyboard::s_ShowPending;
}
