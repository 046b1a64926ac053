#pragma once
#include <cstdint>

// The native side of TessalyEngine.QualitySettings: only the colour space is reachable from scripts.

// The player settings' colour space: 0 gamma, 1 linear; gamma without player settings.
int32_t QualitySettingsGetActiveColorSpace();
