#include "Runtime/Input/TouchScreenKeyboard.h"

namespace touchscreenkeyboard
{
KeyboardService* s_Service = nullptr;
bool s_ShowPending = false;
} // namespace touchscreenkeyboard

void SetKeyboardService(KeyboardService* service)
{
    touchscreenkeyboard::s_Service = service;
}

KeyboardService* GetKeyboardService()
{
    return touchscreenkeyboard::s_Service;
}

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
    if (KeyboardService* service = touchscreenkeyboard::s_Service)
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
    KeyboardService* service = touchscreenkeyboard::s_Service;
    return data != nullptr && service != nullptr ? service->GetText() : std::string();
}

void TouchScreenKeyboardSetText(const char* text)
{
    if (KeyboardService* service = touchscreenkeyboard::s_Service)
        service->SetText(text != nullptr ? text : "");
}

void TouchScreenKeyboardSetHideInput(bool hidden)
{
    if (KeyboardService* service = touchscreenkeyboard::s_Service)
        service->SetInputHidden(hidden);
}

bool TouchScreenKeyboardGetActive()
{
    KeyboardService* service = touchscreenkeyboard::s_Service;
    return service != nullptr && service->IsActive();
}

void TouchScreenKeyboardSetActive(bool active)
{
    KeyboardService* service = touchscreenkeyboard::s_Service;
    if (service == nullptr)
        return;
    if (active)
        service->Show();
    else
        service->Hide();
}

bool TouchScreenKeyboardGetDone()
{
    KeyboardService* service = touchscreenkeyboard::s_Service;
    return service != nullptr && service->IsDone();
}

bool TouchScreenKeyboardGetWasCanceled()
{
    KeyboardService* service = touchscreenkeyboard::s_Service;
    return service != nullptr && service->WasCanceled();
}

bool TouchScreenKeyboardGetCanGetSelection()
{
    KeyboardService* service = touchscreenkeyboard::s_Service;
    return service != nullptr && service->IsCreated();
}

void TouchScreenKeyboardGetSelection(int& location, int& length)
{
    location = 0;
    length = 0;
    if (KeyboardService* service = touchscreenkeyboard::s_Service)
        service->GetSelection(location, length);
}

void TouchScreenKeyboardHide()
{
    if (KeyboardService* service = touchscreenkeyboard::s_Service)
        service->Hide();
}

void EngineShowPendingKeyboard()
{
    if (!touchscreenkeyboard::s_ShowPending)
        return;
    touchscreenkeyboard::s_ShowPending = false;
    if (KeyboardService* service = touchscreenkeyboard::s_Service)
        service->Show();
}

bool IsKeyboardShowPending()
{
    return touchscreenkeyboard::s_ShowPending;
}
