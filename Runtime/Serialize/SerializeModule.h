#pragma once

// Registers the serialization module's asset classes (TextAsset, RenderSettings) with the type
// registry; start-up calls it with the other modules' class lists, before the types are numbered.
void RegisterSerializeAssetClasses();
