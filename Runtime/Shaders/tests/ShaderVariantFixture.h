#pragma once
#include <cstring>
#include <initializer_list>
#include <vector>

#include "Runtime/Shaders/Glintwork/Program.h"
#include "Runtime/Shaders/KeywordBitSet.h"
#include "Runtime/Shaders/Serialized/SerializedProgram.h"
#include "Runtime/Shaders/ShaderKeywordRegistry.h"

// Programs made of plain variants: each a keyword set and a code text that the recording device judges
// ("bad..." builds but does not run).
namespace shadervariantfixture
{
inline KeywordBitSet Keys(std::initializer_list<const char*> names)
{
    KeywordBitSet keys;
    for (const char* name : names)
        keys.Set(ShaderKeywordRegistry::GetOrRegister(name));
    return keys;
}

struct VariantSpec
{
    KeywordBitSet keys;
    const char* code;
};

inline SerializedProgram SerializedVariants(const std::vector<VariantSpec>& variants, int32_t programType)
{
    SerializedProgram serialized;
    for (const VariantSpec& variant : variants)
    {
        SerializedSubProgram record;
        record.m_GpuProgramType = programType;
        record.m_KeywordSet = variant.keys;
        const uint8_t* code = reinterpret_cast<const uint8_t*>(variant.code);
        record.m_Code.assign(code, code + std::strlen(variant.code));
        serialized.m_SubPrograms.push_back(record);
    }
    return serialized;
}

// The caller holds the one reference.
inline Glintwork::Program* BuildProgram(const std::vector<VariantSpec>& variants, int32_t stage, int32_t programType,
                                        Glintwork::SubProgram::PropertyIds* ids)
{
    return Glintwork::Program::BuildFromSerialized(SerializedVariants(variants, programType), stage, 1, ids, nullptr);
}
} // namespace shadervariantfixture
