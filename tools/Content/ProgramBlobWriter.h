#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Lays out the decompressed program blob the runtime reads sub-programs from: an entry count, an
// {offset, length} pair per entry, then the entries. An entry carries its program type, its keywords, its
// code and the vertex channels it binds to attributes (each a channel and its binding target), with no
// parameter blocks: the devices reflect those from the code.
class ProgramBlobWriter
{
public:
    struct ChannelBinding
    {
        int32_t source;
        int32_t target;
    };

    void AddEntry(uint32_t programType, const std::vector<std::string>& keywords, const std::string& code,
                  const std::vector<ChannelBinding>& channels);
    std::vector<uint8_t> Write() const;

private:
    std::vector<std::vector<uint8_t>> m_Entries;
};
