#include "Classes/Input/ShellInputModule.h"

#include "Classes/Input/Keyboard.h"

void RegisterShellInputModule()
{
    RegisterShellKeyboardService();
}
