#include "Runtime/Shaders/ProgramBlob.h"

#include <cstring>

#include "Runtime/Shaders/ShaderKeywordRegistry.h"

namespace programblobdetail
{
// The blob is little-endian whatever the host: words are assembled byte by byte.
uint32_t LoadWord(const uint8_t* bytes)
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

// Reads items in order; the first shortfall fails every later read.
class EntryReader
{
public:
    EntryReader(const uint8_t* data, size_t size) : m_Data(data), m_Size(size) {}

    bool Ok() const { return m_Ok; }
    size_t Left() const { return m_Size - m_Position; }

    uint32_t Word()
    {
        if (!m_Ok || Left() < 4)
            return Fail();
        const uint32_t value = LoadWord(m_Data + m_Position);
        m_Position += 4;
        return value;
    }
    // Bytes of the given length and their padding to 4, all inside the entry.
    const uint8_t* Bytes(uint32_t length)
    {
        const uint64_t padded = (uint64_t(length) + 3) & ~uint64_t(3);
        if (!m_Ok || padded > Left())
        {
            Fail();
            return nullptr;
        }
        const uint8_t* bytes = m_Data + m_Position;
        m_Position += size_t(padded);
        return bytes;
    }
    EngineString String()
    {
        const uint32_t length = Word();
        const uint8_t* bytes = Bytes(length);
        return bytes != nullptr ? EngineString(reinterpret_cast<const char*>(bytes), length) : EngineString();
    }
    // A count of items of at least minimumSize bytes each, refused when the bytes left cannot hold them.
    uint32_t Count(size_t minimumSize)
    {
        const uint32_t count = Word();
        if (m_Ok && uint64_t(count) * minimumSize > Left())
            return Fail();
        return count;
    }

private:
    uint32_t Fail()
    {
        m_Ok = false;
        return 0;
    }

    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_Position = 0;
    bool m_Ok = true;
};

constexpr size_t kStringMinimumSize = 4;
constexpr size_t kBindingSize = 8;
constexpr size_t kBlockMinimumSize = 12;
constexpr size_t kParameterMinimumSize = 28;
constexpr size_t kResourceMinimumSize = 16;
constexpr uint32_t kNoSamplerThreshold = 0xFFFFFF00u;

enum ResourceKind : uint32_t
{
    kResourceTexture = 0,
    kResourceConstantBufferBinding = 1,
    kResourceBuffer = 2,
    kResourceRandomWriteTexture = 3,
};

template <class VectorList, class MatrixList>
void ReadParameters(EntryReader& reader, VectorList& vectors, MatrixList& matrices)
{
    const uint32_t count = reader.Count(kParameterMinimumSize);
    for (uint32_t i = 0; i < count && reader.Ok(); i++)
    {
        EngineString name = reader.String();
        uint32_t w[6];
        for (uint32_t& word : w)
            word = reader.Word();
        if (w[3] != 0)
        {
            SerializedMatrixParameter& p = matrices.emplace_back();
            p.m_Name = name;
            p.m_Index = int32_t(w[5]);
            p.m_ArraySize = int32_t(w[4]);
            p.m_Type = int32_t(w[0]);
            p.m_RowCount = int8_t(w[1]);
        }
        else
        {
            SerializedVectorParameter& p = vectors.emplace_back();
            p.m_Name = name;
            p.m_Index = int32_t(w[5]);
            p.m_ArraySize = int32_t(w[4]);
            p.m_Type = int32_t(w[0]);
            p.m_Dim = int8_t(w[2]);
        }
    }
}
} // namespace programblobdetail

uint32_t ProgramBlob::EntryCount(const dynamic_array<uint8_t>& blob)
{
    return blob.size() >= 4 ? programblobdetail::LoadWord(blob.data()) : 0;
}

bool ProgramBlob::GetEntry(const dynamic_array<uint8_t>& blob, uint32_t index, const uint8_t*& entry, size_t& size)
{
    using namespace programblobdetail;
    if (index >= EntryCount(blob))
        return false;
    const uint64_t pairEnd = 4 + (uint64_t(index) + 1) * 8;
    if (pairEnd > blob.size())
        return false;
    const uint32_t offset = LoadWord(blob.data() + pairEnd - 8);
    const uint32_t length = LoadWord(blob.data() + pairEnd - 4);
    if (uint64_t(offset) + length > blob.size())
        return false;
    entry = blob.data() + offset;
    size = length;
    return true;
}

int32_t ProgramBlob::ReadEntryType(const uint8_t* entry, size_t size)
{
    using namespace programblobdetail;
    if (size < 8 || LoadWord(entry) != kEntryMagic)
        return 0;
    return int32_t(LoadWord(entry + 4));
}

std::unique_ptr<SerializedSubProgram> ProgramBlob::ParseEntry(const uint8_t* entry, size_t size)
{
    using namespace programblobdetail;
    EntryReader reader(entry, size);
    if (reader.Word() != kEntryMagic)
        return nullptr;
    auto record = std::make_unique<SerializedSubProgram>();
    record->m_GpuProgramType = int32_t(reader.Word());
    for (int i = 0; i < 4; i++)
        reader.Word();

    const uint32_t keywordCount = reader.Count(kStringMinimumSize);
    for (uint32_t i = 0; i < keywordCount && reader.Ok(); i++)
    {
        const EngineString keyword = reader.String();
        if (reader.Ok())
            record->m_KeywordSet.Set(ShaderKeywordRegistry::GetOrRegister(keyword.c_str()));
    }

    const uint32_t codeSize = reader.Word();
    if (const uint8_t* code = reader.Bytes(codeSize))
        record->m_Code.assign(code, code + codeSize);

    const uint32_t channelMask = reader.Word();
    const uint32_t bindingCount = reader.Count(kBindingSize);
    for (uint32_t i = 0; i < bindingCount && reader.Ok(); i++)
    {
        const int32_t source = int32_t(reader.Word());
        const int32_t target = int32_t(reader.Word());
        record->m_Channels.Add(source, target, false, nullptr);
    }
    record->m_Channels.m_SourceMap |= channelMask;

    const uint32_t blockCount = reader.Count(kBlockMinimumSize);
    for (uint32_t i = 0; i < blockCount && reader.Ok(); i++)
    {
        EngineString name = reader.String();
        const uint32_t blockSize = reader.Word();
        if (i == 0)
        {
            ReadParameters(reader, record->m_VectorParams, record->m_MatrixParams);
            continue;
        }
        SerializedConstantBuffer& buffer = record->m_ConstantBuffers.emplace_back();
        buffer.m_Name = name;
        buffer.m_Size = int32_t(blockSize);
        ReadParameters(reader, buffer.m_VectorParams, buffer.m_MatrixParams);
    }

    const uint32_t resourceCount = reader.Count(kResourceMinimumSize);
    for (uint32_t i = 0; i < resourceCount && reader.Ok(); i++)
    {
        EngineString name = reader.String();
        const uint32_t kind = reader.Word();
        const int32_t index = int32_t(reader.Word());
        const uint32_t extra = reader.Word();
        switch (kind)
        {
        case kResourceTexture:
        {
            SerializedTextureParameter& p = record->m_TextureParams.emplace_back();
            p.m_Name = name;
            p.m_Index = index;
            p.m_SamplerIndex = extra < kNoSamplerThreshold ? int32_t(extra >> 8) : -1;
            p.m_Dim = int32_t(extra & 0xFF);
            break;
        }
        case kResourceConstantBufferBinding:
            record->m_ConstantBufferBindings.push_back(SerializedBufferBinding{name, -1, index});
            break;
        case kResourceBuffer:
            record->m_BufferParams.push_back(SerializedBufferBinding{name, -1, index});
            break;
        case kResourceRandomWriteTexture:
            record->m_UAVParams.push_back(SerializedUAVParameter{name, -1, index, int32_t(extra)});
            break;
        default:
            break;
        }
    }
    if (!reader.Ok())
        return nullptr;
    return record;
}
