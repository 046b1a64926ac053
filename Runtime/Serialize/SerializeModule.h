#pragma once

// Registers the serialization module's asset classes (TextAsset, RenderSettings) with the type
// registry; one entry of the engine's module list, run before numbering.
void RegisterSerializeModule();
