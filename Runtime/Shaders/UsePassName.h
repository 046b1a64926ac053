#pragma once
#include "Runtime/Core/Containers/EngineString.h"

// A use-pass entry's name, "Shader/Name/PASS": the shader's name before the last "/", the pass's after it.
struct UsePassName
{
    // Longer shader names cannot be looked up: the entry names no shader.
    static constexpr size_t kMaxShaderNameLength = 255;

    EngineString shaderName;
    EngineString passName;

    // False for a name without a "/" past its first character, or whose shader part is too long.
    static bool Split(const EngineString& useName, UsePassName& out);
};
