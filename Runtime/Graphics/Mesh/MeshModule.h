#pragma once

// Registers the Mesh class with the engine's type registry. One entry of the engine's module list, run
// before numbering, after the graphics module's classes.
void RegisterMeshModule();
