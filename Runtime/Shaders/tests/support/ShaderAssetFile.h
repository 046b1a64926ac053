#pragma once
#include <string>

class Shader;

// The shader of a shader asset file the content tool wrote (at local id 1), read into a new shader
// that is ready to draw; the caller destroys it. A file that does not open fails the calling test and
// leaves the shader empty.
Shader* ReadShaderAssetFile(const std::string& path);
