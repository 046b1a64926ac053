// Process entry of the Linux shell.
#include "Classes/Tessaly/ShellMain.h"

int main(int argc, char** argv)
{
    return RunShellMain(argc, argv);
}
