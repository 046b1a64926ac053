#include "Classes/Tessaly/ShellModules.h"

#include "Runtime/Core/Modules/LinkedModules.h"

void RegisterShellModules()
{
    StartLinkedModules();
}
