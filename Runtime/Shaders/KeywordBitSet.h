#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Core/Containers/EngineString.h"

// A set of shader keyword indices (0 to 255, ShaderKeywordRegistry) in four 64-bit words: index i is
// bit i % 64 of word i / 64. A plain 32-byte value that materials, passes and jobs copy and OR without
// allocating; whoever owns a set serialises its changes.
class KeywordBitSet
{
public:
    static constexpr int kKeywordCount = 256;

    // Indices outside 0..255 (a keyword the full registry refused) change nothing and test false.
    void Set(int32_t index);
    void Reset(int32_t index);
    bool Test(int32_t index) const;
    void OrWith(const KeywordBitSet& other);
    int32_t Count() const;
    void Clear();
    bool IsEmpty() const { return (m_Words[0] | m_Words[1] | m_Words[2] | m_Words[3]) == 0; }
    const uint64_t* Words() const { return m_Words; }

    // Names separated by single spaces; empty tokens are skipped, other white space is part of a name.
    // New names are registered.
    static KeywordBitSet FromString(const EngineString& text);
    // The names of the set's keywords in byte order.
    std::vector<EngineString> ToSortedNames() const;
    // The sorted names joined by single spaces.
    EngineString ToString() const;

    bool operator==(const KeywordBitSet& other) const = default;

private:
    uint64_t m_Words[4] = {};
};
