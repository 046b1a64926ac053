#include "Classes/Tessaly/ShellState.h"

ShellState& GetShellState()
{
    static ShellState state;
    return state;
}
