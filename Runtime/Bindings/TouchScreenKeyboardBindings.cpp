#include "Runtime/Bindings/TouchScreenKeyboardBindings.h"

#include <string>

#include "Runtime/Bindings/BindingPlatform.h"
#include "Runtime/Bindings/BindingStrings.h"
#include "managed/engine/TouchScreenKeyboard.h"

namespace
{
// The request of a managed keyboard; null for a null keyboard or one without a request.
void* KeyboardRequestOf(pravix::Object* self)
{
    return self != nullptr ? static_cast<TessalyEngine::TouchScreenKeyboard*>(self)->m_Ptr : nullptr;
}
} // namespace

void TouchScreenKeyboardDestroyHandle(pravix::Object* self)
{
    void* request = KeyboardRequestOf(self);
    if (request == nullptr)
        return;
    static_cast<TessalyEngine::TouchScreenKeyboard*>(self)->m_Ptr = nullptr;
    GetBindingPlatform().DestroyKeyboard(request);
}

void TouchScreenKeyboardConstructorHelper(
    pravix::Object* self, TessalyEngine::TouchScreenKeyboard_InternalConstructorHelperArguments* arguments,
    pravix::String* text, pravix::String* placeholder)
{
    const BindingPlatform::KeyboardRequest request{static_cast<int32_t>(arguments->keyboardType),
                                                   arguments->autocorrection != 0, arguments->multiline != 0,
                                                   arguments->secure != 0, arguments->alert != 0};
    void* keyboard = GetBindingPlatform().CreateKeyboard(request, StringArgumentToUTF8(text).c_str(),
                                                         StringArgumentToUTF8(placeholder).c_str());
    if (keyboard != nullptr && self != nullptr)
        static_cast<TessalyEngine::TouchScreenKeyboard*>(self)->m_Ptr = keyboard;
    else if (keyboard != nullptr)
        GetBindingPlatform().DestroyKeyboard(keyboard);
}

pravix::String* TouchScreenKeyboardGetTextOf(pravix::Object* self)
{
    void* request = KeyboardRequestOf(self);
    if (request == nullptr)
        return pravix::String::Empty();
    const std::string text = GetBindingPlatform().GetKeyboardText(request);
    return pravix::String::FromUTF8(text.c_str(), text.size());
}

void TouchScreenKeyboardSetTextOf(pravix::Object* self, pravix::String* text)
{
    if (KeyboardRequestOf(self) != nullptr)
        GetBindingPlatform().SetKeyboardText(StringArgumentToUTF8(text).c_str());
}

void TouchScreenKeyboardSetHideInputFlag(bool hidden)
{
    GetBindingPlatform().SetKeyboardInputHidden(hidden);
}

bool TouchScreenKeyboardGetActiveOf(pravix::Object* self)
{
    return KeyboardRequestOf(self) != nullptr && GetBindingPlatform().IsKeyboardActive();
}

void TouchScreenKeyboardSetActiveOf(pravix::Object* self, bool active)
{
    if (KeyboardRequestOf(self) != nullptr)
        GetBindingPlatform().SetKeyboardActive(active);
}

bool TouchScreenKeyboardGetDoneOf(pravix::Object* self)
{
    return KeyboardRequestOf(self) != nullptr && GetBindingPlatform().IsKeyboardDone();
}

bool TouchScreenKeyboardGetWasCanceledOf(pravix::Object* self)
{
    return KeyboardRequestOf(self) != nullptr && GetBindingPlatform().WasKeyboardCanceled();
}

bool TouchScreenKeyboardGetCanGetSelectionOf(pravix::Object*)
{
    return GetBindingPlatform().CanGetKeyboardSelection();
}

void TouchScreenKeyboardGetSelectionInternal(int32_t* start, int32_t* length)
{
    GetBindingPlatform().GetKeyboardSelection(*start, *length);
}
