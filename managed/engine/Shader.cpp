#include "managed/engine/Shader.h"
#include "managed/engine/EngineClass.h"

#include "Platform/Pravix/Cast.h"
#include "managed/engine/InternalCalls/ShaderCalls.h"

ENGINE_CLASS(Shader, TessalyEngine::Object) {}

namespace TessalyEngine
{
Shader* Shader::Find(pravix::String* name)
{
    return pravix::Cast<Shader>(InternalCalls::ShaderFind(name));
}

int32_t Shader::PropertyToID(pravix::String* name)
{
    return InternalCalls::ShaderPropertyToID(name);
}
} // namespace TessalyEngine
