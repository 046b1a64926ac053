#pragma once

// The input module's key names, looked up by exact (lower-case) name: the keyboard's printable keys by
// their character ("a", "1", "["), its other keys by name ("backspace", "left shift", "page up", "[4]" on
// the keypad, "f1" to "f15"), "mouse 0" to "mouse 6", the buttons of any joystick ("joystick button 0" to
// "joystick button 19") and those of joysticks 1 to 11 ("joystick 3 button 7"). Anything else is 0.
int KeyNameToCode(const char* name);
