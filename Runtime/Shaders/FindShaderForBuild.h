#pragma once
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Core/Containers/DynamicArray.h"

class Shader;

// A shader named while another is built (its fallback, dependencies and used passes): a baked shader
// looks among its dependencies only, any other through the name registry. The found shader is parsed
// first when it still needs it, and joins the dependencies of a shader that is not baked. Main thread.
Shader* FindShaderForBuild(const char* name, dynamic_array<PPtr<Shader>>& dependencies, bool baked);
