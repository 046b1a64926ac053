#pragma once

// Registers the time manager with the engine's type registry; its static initialisation fills the
// game code's clock service. One entry of the engine's module list, run before numbering, after
// serialization's classes.
void RegisterTimeModule();
