#include "Runtime/Shaders/Serialized/SerializedPass.h"

#include "Runtime/Shaders/ShaderKeywordRegistry.h"

// Both directions visit the same records in the same order, so that written indices read back to the
// same names.
template <class RecordFunction, class SubProgramFunction>
void SerializedPass::VisitNamedRecords(RecordFunction onRecord, SubProgramFunction onSubProgram)
{
    for (int slot = 0; slot < kProgramSlotCount; slot++)
    {
        if ((m_ProgramMask & (1u << slot)) == 0)
            continue;
        for (SerializedSubProgram& sub : m_Programs[slot].m_SubPrograms)
        {
            for (auto& p : sub.m_VectorParams)
                onRecord(p.m_Name, p.m_NameIndex);
            for (auto& p : sub.m_MatrixParams)
                onRecord(p.m_Name, p.m_NameIndex);
            for (auto& p : sub.m_TextureParams)
                onRecord(p.m_Name, p.m_NameIndex);
            for (auto& p : sub.m_UAVParams)
                onRecord(p.m_Name, p.m_NameIndex);
            for (auto& buffer : sub.m_ConstantBuffers)
                onRecord(buffer.m_Name, buffer.m_NameIndex);
            for (auto& buffer : sub.m_ConstantBuffers)
            {
                for (auto& p : buffer.m_VectorParams)
                    onRecord(p.m_Name, p.m_NameIndex);
                for (auto& p : buffer.m_MatrixParams)
                    onRecord(p.m_Name, p.m_NameIndex);
            }
            for (auto& p : sub.m_ConstantBufferBindings)
                onRecord(p.m_Name, p.m_NameIndex);
            for (auto& p : sub.m_BufferParams)
                onRecord(p.m_Name, p.m_NameIndex);
            onSubProgram(sub);
        }
    }
}

void SerializedPass::ResolveParameterNames()
{
    std::map<int32_t, EngineString> names;
    for (const auto& [name, index] : m_NameIndices)
        names.emplace(index, name);
    VisitNamedRecords(
        [&](EngineString& name, int32_t& index)
        {
            if (index == -1)
                return;
            const auto found = names.find(index);
            if (found != names.end())
                name = found->second;
        },
        [&](SerializedSubProgram& sub)
        {
            sub.m_KeywordSet.Clear();
            for (uint16_t index : sub.m_KeywordIndices)
            {
                const auto found = names.find(index);
                if (found != names.end())
                    sub.m_KeywordSet.Set(ShaderKeywordRegistry::GetOrRegister(found->second.c_str()));
            }
        });
}

void SerializedPass::RebuildNameIndices()
{
    m_NameIndices.clear();
    auto indexOf = [&](const EngineString& name)
    {
        const auto [entry, added] = m_NameIndices.emplace(name, static_cast<int32_t>(m_NameIndices.size()));
        return entry->second;
    };
    VisitNamedRecords([&](EngineString& name, int32_t& index) { index = indexOf(name); },
                      [&](SerializedSubProgram& sub)
                      {
                          sub.m_KeywordIndices.clear();
                          for (int32_t bit = 0; bit < KeywordBitSet::kKeywordCount; bit++)
                              if (sub.m_KeywordSet.Test(bit))
                                  sub.m_KeywordIndices.push_back(static_cast<uint16_t>(
                                      indexOf(EngineString(ShaderKeywordRegistry::GetName(bit)))));
                      });
}
