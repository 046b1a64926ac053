#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/TouchScreenKeyboardArguments.h"

// TessalyEngine.TouchScreenKeyboard: each managed keyboard owns one keyboard request of the platform,
// kept in its first field; all requests drive the one system keyboard. A keyboard without a request
// (destroyed, or null) answers false and empty text and ignores writes.
void TouchScreenKeyboardDestroyHandle(pravix::Object* self);
void TouchScreenKeyboardConstructorHelper(
    pravix::Object* self, TessalyEngine::TouchScreenKeyboard_InternalConstructorHelperArguments* arguments,
    pravix::String* text, pravix::String* placeholder);
pravix::String* TouchScreenKeyboardGetTextOf(pravix::Object* self);
void TouchScreenKeyboardSetTextOf(pravix::Object* self, pravix::String* text);
void TouchScreenKeyboardSetHideInputFlag(bool hidden);
bool TouchScreenKeyboardGetActiveOf(pravix::Object* self);
void TouchScreenKeyboardSetActiveOf(pravix::Object* self, bool active);
bool TouchScreenKeyboardGetDoneOf(pravix::Object* self);
bool TouchScreenKeyboardGetWasCanceledOf(pravix::Object* self);
// Whether the system keyboard exists; the receiver does not matter.
bool TouchScreenKeyboardGetCanGetSelectionOf(pravix::Object* self);
// (0, 0) without a system keyboard.
void TouchScreenKeyboardGetSelectionInternal(int32_t* start, int32_t* length);
