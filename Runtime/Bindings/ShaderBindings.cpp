#include "Runtime/Bindings/ShaderBindings.h"

#include "Runtime/Bindings/BindingStrings.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"

pravix::Object* ShaderFind(pravix::String* name)
{
    const ScriptMapper* mapper = ScriptMapperInstance();
    Shader* shader = mapper != nullptr ? mapper->FindShaderByName(StringArgumentToUTF8(name).c_str()) : nullptr;
    return static_cast<pravix::Object*>(GetOrCreateManagedWrapper(shader));
}

int32_t ShaderPropertyToID(pravix::String* name)
{
    if (name == nullptr)
        return -1;
    FastPropertyName id;
    id.AssignFromName(StringArgumentToUTF8(name).c_str());
    return id.index;
}
