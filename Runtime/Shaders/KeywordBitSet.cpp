#include "Runtime/Shaders/KeywordBitSet.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "Runtime/Shaders/ShaderKeywordRegistry.h"

#include "Runtime/Core/Allocator/MemoryManager.h"

namespace keywordbitsetdetail
{
constexpr size_t kStackScratchBytes = 2000;

bool InRange(int32_t index)
{
    return index >= 0 && index < KeywordBitSet::kKeywordCount;
}

uint64_t Bit(int32_t index)
{
    return uint64_t(1) << (index % 64);
}
} // namespace keywordbitsetdetail

void KeywordBitSet::Set(int32_t index)
{
    if (keywordbitsetdetail::InRange(index))
        m_Words[index / 64] |= keywordbitsetdetail::Bit(index);
}

void KeywordBitSet::Reset(int32_t index)
{
    if (keywordbitsetdetail::InRange(index))
        m_Words[index / 64] &= ~keywordbitsetdetail::Bit(index);
}

bool KeywordBitSet::Test(int32_t index) const
{
    return keywordbitsetdetail::InRange(index) && (m_Words[index / 64] & keywordbitsetdetail::Bit(index)) != 0;
}

void KeywordBitSet::OrWith(const KeywordBitSet& other)
{
    for (int i = 0; i < 4; ++i)
        m_Words[i] |= other.m_Words[i];
}

int32_t KeywordBitSet::Count() const
{
    int32_t count = 0;
    for (uint64_t word : m_Words)
        count += std::popcount(word);
    return count;
}

void KeywordBitSet::Clear()
{
    std::fill(std::begin(m_Words), std::end(m_Words), 0);
}

KeywordBitSet KeywordBitSet::FromString(const EngineString& text)
{
    using namespace keywordbitsetdetail;
    KeywordBitSet set;
    const size_t length = text.size();
    char stackScratch[kStackScratchBytes];
    char* scratch = stackScratch;
    if (length + 1 >= kStackScratchBytes)
        scratch = static_cast<char*>(TESSALY_MALLOC_ALIGNED(kMemTempAlloc, length + 1, 1));
    size_t start = 0;
    while (start <= length)
    {
        const char* data = text.data();
        const char* space = static_cast<const char*>(std::memchr(data + start, ' ', length - start));
        const size_t end = space != nullptr ? size_t(space - data) : length;
        if (end > start)
        {
            std::memcpy(scratch, data + start, end - start);
            scratch[end - start] = '\0';
            set.Set(ShaderKeywordRegistry::GetOrRegister(scratch));
        }
        start = end + 1;
    }
    if (scratch != stackScratch)
        TESSALY_FREE(kMemTempAlloc, scratch);
    return set;
}

std::vector<EngineString> KeywordBitSet::ToSortedNames() const
{
    std::vector<EngineString> names;
    names.reserve(size_t(Count()));
    for (int32_t i = 0; i < kKeywordCount; ++i)
        if (Test(i))
            names.emplace_back(ShaderKeywordRegistry::GetName(i));
    std::sort(names.begin(), names.end(),
              [](const EngineString& a, const EngineString& b) { return std::strcmp(a.c_str(), b.c_str()) < 0; });
    return names;
}

EngineString KeywordBitSet::ToString() const
{
    const std::vector<EngineString> names = ToSortedNames();
    size_t total = names.empty() ? 0 : names.size() - 1;
    for (const EngineString& name : names)
        total += name.size();
    EngineString text;
    text.reserve(total);
    for (size_t i = 0; i < names.size(); ++i)
    {
        if (i != 0)
            text += ' ';
        text += names[i];
    }
    return text;
}
