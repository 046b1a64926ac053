#pragma once

// Whether soft shadows may be drawn: the build keeps shadows and soft shadows, the device is not
// OpenGL ES 2.0, and the quality level asks for soft shadows (2) within a positive distance.
bool SoftShadowsAllowed(bool buildHasShadows, bool buildHasSoftShadows, int qualityShadows,
                        float qualityShadowDistance);
// Whether a directional light's shadow can be collected on screen: the build keeps shadows, the device
// samples shadow maps natively, renders to cube maps and runs image filters, and the quality level has
// shadows, within a positive distance when that is required.
bool ScreenSpaceShadowsSupported(bool requireDistance);
