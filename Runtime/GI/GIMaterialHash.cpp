#include "Runtime/GI/GIMaterialHash.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/GI/GIHash.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/TessalyPropertySheet.h"

namespace
{
GIHashChain PropertyChain(int32_t nameID)
{
    GIHashChain chain;
    const char* name = FastPropertyName::NameOf(nameID);
    chain.Add(name, std::strlen(name));
    return chain;
}
} // namespace

Hash128 ComputeMaterialHash(const Material* material)
{
    if (material == nullptr)
        return Hash128();
    return ComputeMaterialHash(material->GetSavedProperties(), material->GetLightmapFlags(),
                               material->GetShaderKeywordString());
}

Hash128 ComputeMaterialHash(const TessalyPropertySheet& saved, uint32_t lightmapFlags, const EngineString& keywords)
{
    dynamic_array<Hash128> properties(kMemTempAlloc);
    for (const auto& [name, texEnv] : saved.m_TexEnvs)
    {
        GIHashChain chain = PropertyChain(name);
        chain.Add(texEnv.m_Scale);
        chain.Add(texEnv.m_Offset);
        properties.push_back(chain.Get());
    }
    for (const auto& [name, value] : saved.m_Floats)
    {
        GIHashChain chain = PropertyChain(name);
        chain.Add(value);
        properties.push_back(chain.Get());
    }
    for (const auto& [name, color] : saved.m_Colors)
    {
        GIHashChain chain = PropertyChain(name);
        chain.Add(color);
        properties.push_back(chain.Get());
    }
    std::sort(properties.begin(), properties.end(), HashLess);
    GIHashChain hash;
    hash.Add(properties.data(), properties.size() * sizeof(Hash128));
    hash.Add(lightmapFlags);
    hash.Add(keywords.data(), keywords.size());
    return hash.Get();
}
