#pragma once

class Material;

// Emission a material gives realtime GI: realtime emission on and the emission not black.
bool IsRealtimeEmissive(const Material& material);
// Emission a material gives baked GI: baked emission on and the emission not black.
bool IsBakedEmissive(const Material& material);
