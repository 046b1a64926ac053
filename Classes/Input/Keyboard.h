#pragma once
#include <string>

// The plain functions through which the engine drives the on-screen keyboard. Every function but
// KeyboardCreate does nothing, or answers false, zero or empty, while the keyboard does not exist.
// Texts are UTF-8. Main thread only.

// keyboardType: the engine's values 0 to 7 (default, ASCII capable, numbers and punctuation, URL,
// number pad, phone pad, name and phone pad, e-mail); autocorrection false turns it off; alert
// selects the alert appearance.
void KeyboardCreate(int keyboardType, bool autocorrection, bool multiline, bool secure, bool alert, const char* text,
                    const char* placeholder);
void KeyboardShow();
void KeyboardHide();
void KeyboardSetText(const char* text);
std::string KeyboardGetText();
bool KeyboardIsActive();
bool KeyboardIsDone();
bool KeyboardWasCanceled();
void KeyboardSetInputHidden(bool hidden);
bool KeyboardIsCreated();
void KeyboardGetSelection(int& location, int& length);

// Hands these functions to the engine's touch-screen keyboard.
void RegisterShellKeyboardService();
