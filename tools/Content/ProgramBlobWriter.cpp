#include "tools/Content/ProgramBlobWriter.h"

namespace programblobwriterdetail
{
constexpr uint32_t kEntryMagic = 0x0C044BEA;

void Word(std::vector<uint8_t>& out, uint32_t value)
{
    for (int i = 0; i < 4; i++)
        out.push_back(uint8_t(value >> (8 * i)));
}

void String(std::vector<uint8_t>& out, const std::string& text)
{
    Word(out, uint32_t(text.size()));
    out.insert(out.end(), text.begin(), text.end());
    while (out.size() % 4 != 0)
        out.push_back(0);
}
} // namespace programblobwriterdetail

void ProgramBlobWriter::AddEntry(uint32_t programType, const std::vector<std::string>& keywords,
                                 const std::string& code, const std::vector<ChannelBinding>& channels)
{
    using namespace programblobwriterdetail;
    std::vector<uint8_t>& entry = m_Entries.emplace_back();
    Word(entry, kEntryMagic);
    Word(entry, programType);
    for (int i = 0; i < 4; i++)
        Word(entry, 0);
    Word(entry, uint32_t(keywords.size()));
    for (const std::string& keyword : keywords)
        String(entry, keyword);
    String(entry, code);
    uint32_t channelMask = 0;
    for (const ChannelBinding& channel : channels)
        channelMask |= 1u << uint32_t(channel.source);
    Word(entry, channelMask);
    Word(entry, uint32_t(channels.size()));
    for (const ChannelBinding& channel : channels)
    {
        Word(entry, uint32_t(channel.source));
        Word(entry, uint32_t(channel.target));
    }
    // Blocks, resources.
    for (int i = 0; i < 2; i++)
        Word(entry, 0);
}

std::vector<uint8_t> ProgramBlobWriter::Write() const
{
    using namespace programblobwriterdetail;
    std::vector<uint8_t> blob;
    Word(blob, uint32_t(m_Entries.size()));
    uint32_t offset = uint32_t(4 + 8 * m_Entries.size());
    for (const std::vector<uint8_t>& entry : m_Entries)
    {
        Word(blob, offset);
        Word(blob, uint32_t(entry.size()));
        offset += uint32_t(entry.size());
    }
    for (const std::vector<uint8_t>& entry : m_Entries)
        blob.insert(blob.end(), entry.begin(), entry.end());
    return blob;
}
