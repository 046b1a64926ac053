#include "Runtime/Shaders/FindShaderForBuild.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"

namespace findshaderdetail
{
Shader* FindAmongDependencies(const char* name, const dynamic_array<PPtr<Shader>>& dependencies)
{
    const char* alias = ScriptMapper::GetAlias(name);
    for (const PPtr<Shader>& dependency : dependencies)
    {
        Shader* shader = dependency.Dereference();
        if (shader == nullptr)
            continue;
        shader->ParseIfNeeded();
        const char* own = shader->GetName();
        if (std::strcmp(own, name) == 0 || (alias != nullptr && std::strcmp(own, alias) == 0))
            return shader;
    }
    return nullptr;
}
} // namespace findshaderdetail

Shader* FindShaderForBuild(const char* name, dynamic_array<PPtr<Shader>>& dependencies, bool baked)
{
    Shader* found = nullptr;
    if (baked)
        found = findshaderdetail::FindAmongDependencies(name, dependencies);
    else if (const ScriptMapper* mapper = ScriptMapperInstance())
        found = mapper->FindShaderByName(name);
    if (found == nullptr)
        return nullptr;
    found->ParseIfNeeded();
    const PPtr<Shader> reference(found);
    if (!baked && std::find(dependencies.begin(), dependencies.end(), reference) == dependencies.end())
        dependencies.push_back(reference);
    return found;
}
