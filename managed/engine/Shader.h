#pragma once
#include <cstdint>

#include "managed/engine/Object.h"

namespace TessalyEngine
{
// TessalyEngine.Shader: shaders found by name, and shader property names as ids.
class Shader : public Object
{
    PRAVIX_OBJECT(Shader, Object)
public:
    Shader() = default;

    // Null when no shader has the name.
    static Shader* Find(pravix::String* name);
    // -1 for null; the same name always gives the same id.
    static int32_t PropertyToID(pravix::String* name);
};
} // namespace TessalyEngine
