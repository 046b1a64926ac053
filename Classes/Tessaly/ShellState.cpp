#include "Classes/Tessaly/ShellState.h"

#include "Runtime/Player/PlayerStartup.h"

ShellState& GetShellState()
{
    static ShellState state;
    return state;
}

int ShellExitStatus()
{
    const int status = GetShellState().exitStatus;
    return status == 0 && FirstSceneFailedToLoad() ? 1 : status;
}
