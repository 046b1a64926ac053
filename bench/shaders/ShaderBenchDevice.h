#pragma once

// The object model, the device layer and the shaders module started once, over a threadable device that
// runs every program it is asked for, on the OpenGL ES 3 renderer; with the global shader state.
namespace shaderbench
{
void EnsureShaderBenchDevice();
} // namespace shaderbench
