#include "Classes/Tessaly/ShellState.h"

#include "Runtime/Player/PlayerLoadFailures.h"

ShellState& GetShellState()
{
    static ShellState state;
    return state;
}

int ShellExitStatus()
{
    const int status = GetShellState().exitStatus;
    return status == 0 && PlayerContentFailedToLoad() ? 1 : status;
}
