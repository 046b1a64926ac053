#pragma once
#include <cstdint>
#include <string>

#include "Runtime/Core/Modules/ModuleServiceSlot.h"

// The engine side of the on-screen keyboard: the per-keyboard data that the managed keyboard object
// owns, and the calls it makes of the shell's keyboard. The first show waits for the next repaint.
// Main thread only.

// The shell's keyboard functions, registered by the shell at start-up. Texts are UTF-8.
class KeyboardService
{
public:
    virtual ~KeyboardService() = default;
    virtual void Create(int keyboardType, bool autocorrection, bool multiline, bool secure, bool alert,
                        const char* text, const char* placeholder) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void SetText(const char* text) = 0;
    virtual std::string GetText() = 0;
    virtual bool IsActive() = 0;
    virtual bool IsDone() = 0;
    virtual bool WasCanceled() = 0;
    virtual void SetInputHidden(bool hidden) = 0;
    virtual bool IsCreated() = 0;
    virtual void GetSelection(int& location, int& length) = 0;
};

// Null unregisters. Without a shell keyboard every call does nothing and answers false or empty.
inline void SetKeyboardService(KeyboardService* service)
{
    ModuleServiceSlot<KeyboardService>::Set(service);
}
inline KeyboardService* GetKeyboardService()
{
    return ModuleServiceSlot<KeyboardService>::Get();
}

struct TouchScreenKeyboardArguments
{
    int32_t keyboardType = 0;
    bool autocorrection = true;
    bool multiline = false;
    bool secure = false;
    bool alert = false;
};

struct TouchScreenKeyboardData
{
    int32_t keyboardType = 0;
    std::string placeholder;
    uint8_t autocorrection = 0;
    uint8_t multiline = 0;
    uint8_t secure = 0;
    uint8_t alert = 0;
};

// Creates the data, opens the shell's keyboard with the request and marks it to be shown at the next
// repaint. The caller owns the result (TouchScreenKeyboardDestroy).
TouchScreenKeyboardData* TouchScreenKeyboardCreate(const TouchScreenKeyboardArguments& arguments, const char* text,
                                                   const char* placeholder);
void TouchScreenKeyboardDestroy(TouchScreenKeyboardData* data);

// "" for a keyboard without data.
std::string TouchScreenKeyboardGetText(const TouchScreenKeyboardData* data);
void TouchScreenKeyboardSetText(const char* text);
void TouchScreenKeyboardSetHideInput(bool hidden);
bool TouchScreenKeyboardGetActive();
void TouchScreenKeyboardSetActive(bool active);
bool TouchScreenKeyboardGetDone();
bool TouchScreenKeyboardGetWasCanceled();
bool TouchScreenKeyboardGetCanGetSelection();
void TouchScreenKeyboardGetSelection(int& location, int& length);
// The scene manager's teardown.
void TouchScreenKeyboardHide();

// Called at every repaint: shows the keyboard once when a show is pending.
void EngineShowPendingKeyboard();
bool IsKeyboardShowPending();
