#include "Runtime/Serialize/tests/support/HandMadeFixtures.h"

#include <cstring>

namespace handmade
{
class Bytes
{
public:
    Bytes(dynamic_array<uint8_t>& out, bool bigEndian) : m_Out(out), m_BigEndian(bigEndian) {}

    void U8(uint8_t value) { m_Out.push_back(value); }
    void U16(uint16_t value) { Put(value, 2); }
    void U32(uint32_t value) { Put(value, 4); }
    void U64(uint64_t value) { Put(value, 8); }
    void F32(float value)
    {
        uint32_t bits;
        std::memcpy(&bits, &value, 4);
        U32(bits);
    }
    void Text(const std::string& text)
    {
        for (char c : text)
            U8(static_cast<uint8_t>(c));
        U8(0);
    }
    void Zeros(size_t count)
    {
        for (size_t i = 0; i < count; i++)
            U8(0);
    }
    void Align4()
    {
        while (m_Out.size() % 4 != 0)
            U8(0);
    }

private:
    void Put(uint64_t value, int width)
    {
        for (int i = 0; i < width; i++)
        {
            const int shift = m_BigEndian ? (width - 1 - i) * 8 : i * 8;
            U8(static_cast<uint8_t>(value >> shift));
        }
    }

    dynamic_array<uint8_t>& m_Out;
    bool m_BigEndian;
};

void OldNode(Bytes& b, uint32_t version, const char* type, const char* name, int32_t size, int32_t index,
             uint32_t children)
{
    b.Text(type);
    b.Text(name);
    b.U32(static_cast<uint32_t>(size));
    if (version == 2)
        b.U32(0);
    if (version != 3)
        b.U32(static_cast<uint32_t>(index));
    b.U32(0);
    b.U32(1);
    if (version != 3)
        b.U32(0);
    b.U32(children);
}

void OldTree(Bytes& b, const HandMadeFixture& f)
{
    OldNode(b, f.version, "SerializeTestAsset", "Base", 8, 0, f.rootChildCount);
    OldNode(b, f.version, "SInt32", "m_Number", 4, 1, 0);
    OldNode(b, f.version, "float", "m_Ratio", 4, 2, f.extraDepth > 0 ? 1 : 0);
    for (int depth = 0; depth < f.extraDepth; depth++)
        OldNode(b, f.version, "float", "m_Inner", 4, 3 + depth, depth + 1 < f.extraDepth ? 1 : 0);
}

void FlatTree(Bytes& b)
{
    const char strings[] = "SerializeTestAsset\0Base\0int\0m_Number\0float\0m_Ratio\0";
    struct Node
    {
        uint8_t depth;
        int32_t type;
        int32_t name;
        int32_t size;
    } nodes[] = {{0, 0, 19, 8}, {1, 24, 28, 4}, {1, 37, 43, 4}};
    b.U32(3);
    b.U32(sizeof(strings));
    int32_t index = 0;
    for (const Node& node : nodes)
    {
        b.U16(1);
        b.U8(node.depth);
        b.U8(0);
        b.U32(static_cast<uint32_t>(node.type));
        b.U32(static_cast<uint32_t>(node.name));
        b.U32(static_cast<uint32_t>(node.size));
        b.U32(static_cast<uint32_t>(index++));
        b.U32(0);
    }
    for (char c : strings)
        b.U8(static_cast<uint8_t>(c));
}

void Metadata(Bytes& b, const HandMadeFixture& f, uint32_t firstByteStart)
{
    const uint32_t v = f.version;
    const int32_t classID = f.classID;
    if (v >= 7)
        b.Text(f.versionText);
    if (v >= 8)
        b.U32(static_cast<uint32_t>(f.targetPlatform));
    const bool trees = v >= 13 ? f.typeTrees : true;
    if (v >= 13)
        b.U8(trees ? 1 : 0);
    b.U32(1);
    b.U32(static_cast<uint32_t>(classID));
    if (v >= 16)
        b.U8(0);
    if (v >= 17)
        b.U16(static_cast<uint16_t>(f.scriptTypeIndex));
    if (v >= 13 && (classID < 0 || classID == 114))
        b.Zeros(16);
    if (v >= 13)
        b.Zeros(16);
    if (trees)
    {
        if (v == 10 || v >= 12)
            FlatTree(b);
        else
            OldTree(b, f);
    }
    if (v >= 7 && v <= 13)
        b.Zeros(4);
    b.U32(static_cast<uint32_t>(f.objects.size()));
    uint32_t start = firstByteStart;
    for (const HandMadeObject& object : f.objects)
    {
        if (v >= 14)
        {
            b.Align4();
            b.U64(static_cast<uint64_t>(object.pathID));
        }
        else
            b.U32(static_cast<uint32_t>(object.pathID));
        b.U32(start);
        b.U32(8);
        b.U32(v >= 16 ? 0u : static_cast<uint32_t>(classID));
        if (v <= 15)
            b.U16(static_cast<uint16_t>(classID));
        if (v <= 10)
            b.Zeros(2);
        if (v >= 11 && v <= 16)
            b.U16(static_cast<uint16_t>(f.scriptTypeIndex));
        if (v == 15 || v == 16)
            b.U8(object.stripped);
        start += 8;
    }
    if (v >= 11)
    {
        b.U32(static_cast<uint32_t>(f.scripts.size()));
        for (const auto& [file, pathID] : f.scripts)
        {
            b.U32(static_cast<uint32_t>(file));
            if (v >= 14)
            {
                b.Align4();
                b.U64(static_cast<uint64_t>(pathID));
            }
            else
                b.U32(static_cast<uint32_t>(pathID));
        }
    }
    b.U32(static_cast<uint32_t>(f.externals.size()));
    for (const std::string& path : f.externals)
    {
        if (v >= 6)
            b.Text("");
        if (v >= 5)
        {
            b.Zeros(16);
            b.U32(0);
        }
        b.Text(path);
    }
    if (v >= 5)
        b.Text("");
}
} // namespace handmade

dynamic_array<uint8_t> HandMadeFixture::Build() const
{
    using namespace handmade;
    // The metadata block counts its alignment from its own first byte.
    dynamic_array<uint8_t> metadata(kMemTempAlloc);
    Bytes m(metadata, bigEndian);
    const uint32_t firstByteStart = version >= 9 ? 0 : 20;
    Metadata(m, *this, firstByteStart);

    dynamic_array<uint8_t> data(kMemTempAlloc);
    Bytes d(data, bigEndian);
    for (const HandMadeObject& object : objects)
    {
        d.U32(static_cast<uint32_t>(object.number));
        d.F32(object.ratio);
    }

    dynamic_array<uint8_t> file(kMemTempAlloc);
    Bytes header(file, true);
    if (version >= 9)
    {
        const uint32_t dataOffset = static_cast<uint32_t>((20 + metadata.size() + 15) & ~size_t(15));
        header.U32(static_cast<uint32_t>(metadata.size()));
        header.U32(dataOffset + static_cast<uint32_t>(data.size()));
        header.U32(version);
        header.U32(dataOffset);
        header.U8(bigEndian ? 1 : 0);
        header.Zeros(3);
        for (uint8_t byte : metadata)
            file.push_back(byte);
        file.resize_fill(dataOffset, 0);
        for (uint8_t byte : data)
            file.push_back(byte);
        return file;
    }
    const uint32_t metadataSize = static_cast<uint32_t>(metadata.size()) + 1;
    header.U32(metadataSize);
    header.U32(20 + static_cast<uint32_t>(data.size()) + metadataSize);
    header.U32(version);
    header.Zeros(8);
    for (uint8_t byte : data)
        file.push_back(byte);
    file.push_back(bigEndian ? 1 : 0);
    for (uint8_t byte : metadata)
        file.push_back(byte);
    return file;
}
