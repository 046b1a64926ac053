#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Lays out the decompressed program blob the runtime reads sub-programs from: an entry count, an
// {offset, length} pair per entry, then the entries. An entry carries its program type, its keywords and
// its code, with no channel bindings and no parameter blocks: the devices reflect those from the code.
class ProgramBlobWriter
{
public:
    void AddEntry(uint32_t programType, const std::vector<std::string>& keywords, const std::string& code);
    std::vector<uint8_t> Write() const;

private:
    std::vector<std::vector<uint8_t>> m_Entries;
};
