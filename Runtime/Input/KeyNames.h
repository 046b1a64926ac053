#pragma once

// The input module's key names, looked up by exact (lower-case) name: "mouse 0" to "mouse 6", the
// buttons of any joystick ("joystick button 0" to "joystick button 19") and those of joysticks 1 to 11
// ("joystick 3 button 7"). The keyboard's key names are not in the table yet, so they answer 0 like
// any unknown name.
int KeyNameToCode(const char* name);
