#pragma once

// Starts the shell's modules, each after the modules it needs: the graphics backends the shell builds in
// and one unit per shell library. The application delegate calls it once at launch, after the engine's start-up
// without graphics (whose player loop steps the services join) and before the rendering API is chosen.
void RegisterShellModules();
