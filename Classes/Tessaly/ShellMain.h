#pragma once

// The Linux shell's process from its command line on: the shell's own options, the one-time shell
// set-up, the runtime core, then the application with the delegate class "TessalyAppController".
// Answers the process's exit status when the application returns.
int RunShellMain(int argc, char** argv);
