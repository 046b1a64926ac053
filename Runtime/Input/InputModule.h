#pragma once

// Registers the input manager with the engine's type registry and as the service the shell's touches,
// sensors and controllers feed. One entry of the engine's module list, run before numbering, after the
// time module's.
void RegisterInputModule();
