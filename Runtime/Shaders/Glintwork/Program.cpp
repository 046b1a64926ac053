#include "Runtime/Shaders/Glintwork/Program.h"

#include <bit>
#include <climits>
#include <new>

#include "Runtime/Core/Utilities/XXH64.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/Shaders/Serialized/SerializedProgram.h"

namespace Glintwork
{
namespace programdetail
{
constexpr uint64_t kKeywordHashSeed = 0x9747B287u;
constexpr int32_t kExtraKeywordPenalty = 16;

bool Contains(const dynamic_array<KeywordBitSet>& keys, const KeywordBitSet& key)
{
    for (const KeywordBitSet& k : keys)
        if (k == key)
            return true;
    return false;
}

VariantCacheKey EmptyCacheKey()
{
    KeywordBitSet all;
    for (int i = 0; i < KeywordBitSet::kKeywordCount; ++i)
        all.Set(i);
    return VariantCacheKey::For(all);
}

bool IsSupported(SubProgram& sub)
{
    sub.CreateGpuProgram();
    const GpuProgram* program = sub.GetGpuProgram();
    return program != nullptr && program->IsSupported();
}
} // namespace programdetail

uint32_t HashKeywordSet(const KeywordBitSet& bits)
{
    return uint32_t(ComputeXXH64(bits.Words(), 4 * sizeof(uint64_t), programdetail::kKeywordHashSeed));
}

VariantCacheKey VariantCacheKey::For(const KeywordBitSet& bits)
{
    return VariantCacheKey{bits, HashKeywordSet(bits)};
}

int32_t ScoreVariant(const KeywordBitSet& requested, const KeywordBitSet& variant)
{
    int32_t matched = 0;
    int32_t extra = 0;
    for (int w = 0; w < 4; ++w)
    {
        matched += std::popcount(variant.Words()[w] & requested.Words()[w]);
        extra += std::popcount(variant.Words()[w] & ~requested.Words()[w]);
    }
    return matched - programdetail::kExtraKeywordPenalty * extra;
}

Program* Program::Create(size_t reserveCount, int32_t stage)
{
    void* memory = TESSALY_MALLOC(kMemShader, sizeof(Program));
    return new (memory) Program(reserveCount, stage);
}

Program::Program(size_t reserveCount, int32_t stage) : m_Stage(stage)
{
    m_SubPrograms.reserve(reserveCount);
    m_VariantKeys.reserve(reserveCount);
    m_Cache.set_empty_key(programdetail::EmptyCacheKey());
}

Program::~Program()
{
    for (SubProgram* sub : m_SubPrograms)
        delete sub;
}

Program* Program::BuildFromSerialized(const SerializedProgram& serialized, int32_t stage, int32_t gpuProgramId,
                                      SubProgram::PropertyIds* passPropertyIds, const Shader* shader)
{
    Program* program = Create(serialized.m_SubPrograms.size(), stage);
    program->m_ProgramId = gpuProgramId;
    bool first = true;
    for (const SerializedSubProgram& record : serialized.m_SubPrograms)
    {
        std::unique_ptr<SubProgram> sub = SubProgram::Load(record, passPropertyIds, shader);
        if (sub == nullptr)
            continue;
        if (first)
            sub->CreateGpuProgram();
        first = false;
        program->AddSubProgram(sub.release());
    }
    return program;
}

void Program::AddSubProgram(SubProgram* sub)
{
    m_Filled = true;
    const GpuProgram* gpu = sub->GetGpuProgram();
    if (gpu == nullptr || gpu->IsSupported())
    {
        m_SubPrograms.push_back(sub);
        m_VariantKeys.push_back(sub->GetKeywords());
        return;
    }
    {
        ScopedSpinWriteLock lock(m_UnsupportedLock);
        m_UnsupportedKeys.push_back(sub->GetKeywords());
    }
    delete sub;
}

SubProgram* Program::SelectVariant(const KeywordBitSet& requested) const
{
    ScopedSpinReadLock lock(m_UnsupportedLock);
    int32_t best = -1;
    int32_t bestScore = INT32_MIN;
    for (size_t i = 0; i < m_VariantKeys.size(); ++i)
    {
        const int32_t score = ScoreVariant(requested, m_VariantKeys[i]);
        if (score <= bestScore || programdetail::Contains(m_UnsupportedKeys, m_VariantKeys[i]))
            continue;
        best = int32_t(i);
        bestScore = score;
    }
    return best >= 0 ? m_SubPrograms[size_t(best)] : nullptr;
}

SubProgram* Program::FindSubProgram(const KeywordBitSet& requested, KeywordBitSet* outVariantKey,
                                    FindSubProgramStatus* status)
{
    *status = kFindSubProgramFound;
    if (m_ProgramId == -1 && m_SubPrograms.empty())
        return nullptr;
    const VariantCacheKey key = VariantCacheKey::For(requested);
    {
        ScopedSpinReadLock lock(m_CacheLock);
        const VariantCache::const_iterator found = m_Cache.find(key);
        if (found != m_Cache.end())
            return found->second;
    }
    SubProgram* result = SelectVariant(requested);
    if (result != nullptr && !programdetail::IsSupported(*result))
    {
        AddUnsupportedKey(requested);
        if (outVariantKey != nullptr)
        {
            AddUnsupportedKey(result->GetKeywords());
            *outVariantKey = result->GetKeywords();
        }
        *status = kFindSubProgramUnsupported;
        return result;
    }
    ScopedSpinWriteLock lock(m_CacheLock);
    m_Cache.insert(VariantCache::value_type(key, result));
    return result;
}

void Program::AddUnsupportedKey(const KeywordBitSet& key)
{
    ScopedSpinWriteLock lock(m_UnsupportedLock);
    if (!programdetail::Contains(m_UnsupportedKeys, key))
        m_UnsupportedKeys.push_back(key);
}

bool Program::HasVariantIn(const dynamic_array<KeywordBitSet>& keys) const
{
    for (const KeywordBitSet& key : m_VariantKeys)
        if (programdetail::Contains(keys, key))
            return true;
    return false;
}

void Program::RemoveVariantsIn(const dynamic_array<KeywordBitSet>& keys)
{
    {
        ScopedSpinWriteLock lock(m_CacheLock);
        m_Cache.clear();
    }
    for (const KeywordBitSet& key : keys)
    {
        size_t k = 0;
        while (k < m_VariantKeys.size())
        {
            if (!(m_VariantKeys[k] == key))
            {
                ++k;
                continue;
            }
            delete m_SubPrograms[k];
            m_SubPrograms[k] = m_SubPrograms.back();
            m_VariantKeys[k] = m_VariantKeys.back();
            m_SubPrograms.resize(m_SubPrograms.size() - 1);
            m_VariantKeys.resize(m_VariantKeys.size() - 1);
        }
    }
}

void Program::CopyUnsupportedKeysTo(dynamic_array<KeywordBitSet>& out) const
{
    ScopedSpinReadLock lock(m_UnsupportedLock);
    for (const KeywordBitSet& key : m_UnsupportedKeys)
        out.push_back(key);
}

size_t Program::GetCachedVariantCount() const
{
    ScopedSpinReadLock lock(m_CacheLock);
    return m_Cache.size();
}
} // namespace Glintwork
