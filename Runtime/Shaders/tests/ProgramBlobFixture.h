#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Core/Containers/DynamicArray.h"

// Program blob entries written word by word, as the content tool's compiler output lays them out.
namespace programblobfixture
{
class EntryBytes
{
public:
    EntryBytes& Word(uint32_t value)
    {
        for (int i = 0; i < 4; i++)
            m_Bytes.push_back(uint8_t(value >> (8 * i)));
        return *this;
    }
    EntryBytes& String(const std::string& text)
    {
        Word(uint32_t(text.size()));
        m_Bytes.insert(m_Bytes.end(), text.begin(), text.end());
        while (m_Bytes.size() % 4 != 0)
            m_Bytes.push_back(0);
        return *this;
    }
    EntryBytes& Header(uint32_t type, uint32_t magic = 0x0C044BEA)
    {
        return Word(magic).Word(type).Word(0).Word(0).Word(0).Word(0);
    }
    // name, then w0 (type) to w5 (index).
    EntryBytes& Parameter(const std::string& name, uint32_t type, uint32_t rows, uint32_t dim, uint32_t matrix,
                          uint32_t arraySize, uint32_t index)
    {
        return String(name).Word(type).Word(rows).Word(dim).Word(matrix).Word(arraySize).Word(index);
    }
    EntryBytes& Resource(const std::string& name, uint32_t kind, uint32_t index, uint32_t extra)
    {
        return String(name).Word(kind).Word(index).Word(extra);
    }
    const std::vector<uint8_t>& Get() const { return m_Bytes; }

private:
    std::vector<uint8_t> m_Bytes;
};

// Type 5 code with a keyword, two bindings to one target and a channel mask, no parameters.
inline EntryBytes MinimalEntry(const std::string& code, uint32_t type = 5)
{
    EntryBytes e;
    e.Header(type).Word(1).String("FOG_LINEAR").String(code);
    e.Word(0x4).Word(2).Word(0).Word(12).Word(1).Word(12);
    e.Word(0).Word(0);
    return e;
}

// A blob of the given entries: count, index pairs, entries.
inline dynamic_array<uint8_t> Blob(const std::vector<std::vector<uint8_t>>& entries)
{
    EntryBytes head;
    head.Word(uint32_t(entries.size()));
    uint32_t offset = 4 + 8 * uint32_t(entries.size());
    for (const auto& entry : entries)
    {
        head.Word(offset).Word(uint32_t(entry.size()));
        offset += uint32_t(entry.size());
    }
    dynamic_array<uint8_t> blob(kMemTempAlloc);
    for (uint8_t b : head.Get())
        blob.push_back(b);
    for (const auto& entry : entries)
        for (uint8_t b : entry)
            blob.push_back(b);
    return blob;
}
} // namespace programblobfixture
