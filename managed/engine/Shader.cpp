#include "managed/engine/Shader.h"

#include "Platform/Pravix/Cast.h"
#include "managed/engine/InternalCalls/ShaderCalls.h"

PRAVIX_DEFINE_CLASS(TessalyEngine::Shader, TessalyEngine::Object, "TessalyEngine.dll", "TessalyEngine", "Shader") {}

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
