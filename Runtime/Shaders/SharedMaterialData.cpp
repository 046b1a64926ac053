#include "Runtime/Shaders/SharedMaterialData.h"

#include <algorithm>
#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/ShaderPass.h"

SharedMaterialData::SharedMaterialData(const SharedMaterialData& source)
    : shader(source.shader), properties(kMemMaterial, source.properties), keywords(source.keywords),
      shadowStateHash(source.shadowStateHash), stateHash(source.stateHash),
      flags(uint8_t(source.flags & (kBuilt | kDirty))), ownerInstanceID(source.ownerInstanceID),
      tagOverrides(source.tagOverrides)
{
}

SharedMaterialData* SharedMaterialData::Create()
{
    void* memory = AllocateWithLabel(sizeof(SharedMaterialData), 16, kMemMaterial, 0, __FILE__, __LINE__);
    return new (memory) SharedMaterialData();
}

SharedMaterialData* SharedMaterialData::CreateCopy(const SharedMaterialData& source)
{
    void* memory = AllocateWithLabel(sizeof(SharedMaterialData), 16, kMemMaterial, 0, __FILE__, __LINE__);
    return new (memory) SharedMaterialData(source);
}

void SharedMaterialData::SetTagOverride(int32_t tag, int32_t value)
{
    const size_t index = size_t(std::lower_bound(tagOverrides.begin(), tagOverrides.end(), tag,
                                                 [](const TagOverride& e, int32_t key) { return e.tag < key; }) -
                                tagOverrides.begin());
    const bool present = index < tagOverrides.size() && tagOverrides[index].tag == tag;
    if (value < 0)
    {
        if (present)
        {
            std::copy(tagOverrides.begin() + index + 1, tagOverrides.end(), tagOverrides.begin() + index);
            tagOverrides.resize(tagOverrides.size() - 1);
        }
        return;
    }
    if (present)
    {
        tagOverrides[index].value = value;
        return;
    }
    if (!tagOverrides.push_back(TagOverride{tag, value}))
        return;
    std::rotate(tagOverrides.begin() + index, tagOverrides.end() - 1, tagOverrides.end());
}

int32_t SharedMaterialData::GetTagOverride(int32_t tag) const
{
    const TagOverride* end = tagOverrides.end();
    const TagOverride* it =
        std::lower_bound(tagOverrides.begin(), end, tag, [](const TagOverride& e, int32_t key) { return e.tag < key; });
    return it != end && it->tag == tag ? it->value : -1;
}

const Glintwork::SubProgram* SharedMaterialData::ApplyPass(const SharedMaterialData& data, GlobalShaderState& state,
                                                           Shader* shader, ShaderPass& pass,
                                                           PreparedGrabSet* preparedGrabs,
                                                           Glintwork::SubProgram* outChosen[kShaderStageCount])
{
    const KeywordBitSet saved = state.keywords;
    state.keywords.OrWith(data.keywords);
    Glintwork::SubProgram* chosen[kShaderStageCount] = {};
    const Glintwork::SubProgram* vertex =
        pass.Apply(data.stateHash, &data.properties, state, shader, preparedGrabs, chosen);
    if (outChosen != nullptr)
        std::copy(chosen, chosen + kShaderStageCount, outChosen);
    state.keywords = saved;
    return vertex;
}
