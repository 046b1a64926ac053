#include "Classes/Input/ShellInputModule.h"

#include "Classes/Input/GameControllers.h"
#include "Classes/Input/Keyboard.h"
#include "Runtime/Bindings/InputBindings.h"

void RegisterShellInputModule()
{
    RegisterShellKeyboardService();
    SetJoystickNamesSource(&GetJoystickNames);
}

TESSALY_MODULE_REGISTRATION(tessaly_classes_input, &RegisterShellInputModule, nullptr);
