#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "Platform/Pravix/String.h"

// The native side of TessalyEngine.Shader: shaders by name and property names as ids.

// Null when no shader is registered under the name or its former name.
pravix::Object* ShaderFind(pravix::String* name);
// -1 for null; the same name always gives the same id.
int32_t ShaderPropertyToID(pravix::String* name);
