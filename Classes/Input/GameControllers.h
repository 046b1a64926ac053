#pragma once
#include <string>
#include <vector>

// The shell's game controllers: polled once per frame after the touches are published, each
// controller's sticks, buttons and motion reported as joystick axes and keys, with the all-joysticks
// keys "joystick button N" down while any controller holds button N. Main thread only.

constexpr int BTN_COUNT = 17;

void PollGameControllers();
int GetJoystickCount();
// "[extended|basic,wired|wireless|unknown] joystick N by vendor", "unknown" without a controller at
// the index; cut to the buffer's size.
void GetJoystickName(int index, char* buffer, int size);
// Clears the list, then the names of the connected controllers, then the input manager's own.
void GetJoystickNames(std::vector<std::string>& names);
// "joystick N button B" and the all-joysticks entry of B.
void ReportAggregatedJoystickButton(int joystick, int button, bool pressed);
