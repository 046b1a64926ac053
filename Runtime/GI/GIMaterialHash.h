#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Transfer/Hash128.h"

class Material;
class TessalyPropertySheet;

// What of a material's look reaches GI: its saved scales, offsets, floats and colours (not which
// textures it uses), its lightmap flags and keywords. (0, 0) for no material.
Hash128 ComputeMaterialHash(const Material* material);
// The same over the parts a material keeps. Each property is hashed on its own and the property hashes
// are sorted, so the order in which the properties were added does not count.
Hash128 ComputeMaterialHash(const TessalyPropertySheet& saved, uint32_t lightmapFlags, const EngineString& keywords);
