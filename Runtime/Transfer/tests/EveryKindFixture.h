#pragma once
#include <cstdint>

#include "Runtime/Transfer/tests/TransferTestUtilities.h"

namespace transfertests
{
struct ChildFixture
{
    int32_t m_Value = 0;
    EngineString m_Label;

    static const char* GetTypeString() { return "ChildFixture"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Value, "m_Value");
        transfer.Transfer(m_Label, "m_Label");
    }
    friend bool operator==(const ChildFixture&, const ChildFixture&) = default;
};

// One field of every kind the backends know, with the alignment points a class routine sets.
struct EveryKindFixture
{
    bool m_Flag = false;
    int16_t m_Short = 0;
    uint16_t m_UShort = 0;
    int32_t m_Int = 0;
    uint32_t m_UInt = 0;
    int64_t m_Long = 0;
    uint64_t m_ULong = 0;
    float m_Float = 0;
    double m_Double = 0;
    EngineString m_Name;
    dynamic_array<int32_t> m_Ints{kMemTempAlloc};
    dynamic_array<uint8_t> m_Bytes{kMemTempAlloc};
    dynamic_array<Vector3f> m_Points{kMemTempAlloc};
    Vector3f m_Position{0, 0, 0};
    ColorRGBA32 m_Colour{0, 0, 0, 0};
    Hash128 m_Hash;
    TestPPtr m_Target;
    StreamingInfo m_Stream;
    uint8_t m_Byte = 0;
    ChildFixture m_Child;

    static const char* GetTypeString() { return "EveryKindFixture"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Flag, "m_Flag");
        transfer.Align();
        transfer.Transfer(m_Short, "m_Short");
        transfer.Transfer(m_UShort, "m_UShort");
        transfer.Transfer(m_Int, "m_Int");
        transfer.Transfer(m_UInt, "m_UInt");
        transfer.Transfer(m_Long, "m_Long");
        transfer.Transfer(m_ULong, "m_ULong");
        transfer.Transfer(m_Float, "m_Float");
        transfer.Transfer(m_Double, "m_Double");
        transfer.Transfer(m_Name, "m_Name");
        transfer.Transfer(m_Ints, "m_Ints");
        transfer.Transfer(m_Bytes, "m_Bytes");
        transfer.Align();
        transfer.Transfer(m_Points, "m_Points");
        transfer.Transfer(m_Position, "m_Position");
        transfer.Transfer(m_Colour, "m_Colour");
        transfer.Transfer(m_Hash, "m_Hash");
        transfer.Transfer(m_Target, "m_Target");
        transfer.TransferStreamingInfo("m_Stream", m_Stream);
        transfer.Transfer(m_Byte, "m_Byte");
        transfer.Align();
        transfer.Transfer(m_Child, "m_Child");
    }

    static EveryKindFixture Sample()
    {
        EveryKindFixture value;
        value.m_Flag = true;
        value.m_Short = -2;
        value.m_UShort = 0x1234;
        value.m_Int = -3;
        value.m_UInt = 0x89abcdef;
        value.m_Long = -4;
        value.m_ULong = 0x0102030405060708;
        value.m_Float = 1.5f;
        value.m_Double = 2.5;
        value.m_Name = "hello";
        value.m_Ints.push_back(1);
        value.m_Ints.push_back(-1);
        for (uint8_t b : {1, 2, 3})
            value.m_Bytes.push_back(b);
        value.m_Points.push_back(Vector3f(1, 2, 3));
        value.m_Position = Vector3f(0.5f, -1, 4);
        value.m_Colour = ColorRGBA32(10, 20, 30, 40);
        for (int i = 0; i < 16; i++)
            value.m_Hash.bytes[i] = static_cast<uint8_t>(i);
        value.m_Target.m_InstanceID = 7;
        value.m_Stream.offset = 16;
        value.m_Stream.size = 32;
        value.m_Stream.path = "ab";
        value.m_Byte = 0xab;
        value.m_Child.m_Value = 5;
        return value;
    }

    bool operator==(const EveryKindFixture& other) const
    {
        auto same = [](const auto& a, const auto& b)
        {
            return a.size() == b.size() &&
                   std::equal(a.begin(), a.end(), b.begin(),
                              [](const auto& x, const auto& y) { return std::memcmp(&x, &y, sizeof(x)) == 0; });
        };
        return m_Flag == other.m_Flag && m_Short == other.m_Short && m_UShort == other.m_UShort &&
               m_Int == other.m_Int && m_UInt == other.m_UInt && m_Long == other.m_Long && m_ULong == other.m_ULong &&
               m_Float == other.m_Float && m_Double == other.m_Double && m_Name == other.m_Name &&
               same(m_Ints, other.m_Ints) && same(m_Bytes, other.m_Bytes) && same(m_Points, other.m_Points) &&
               m_Position == other.m_Position && m_Colour == other.m_Colour && m_Hash == other.m_Hash &&
               m_Target == other.m_Target && m_Stream.offset == other.m_Stream.offset &&
               m_Stream.size == other.m_Stream.size && m_Stream.path == other.m_Stream.path && m_Byte == other.m_Byte &&
               m_Child == other.m_Child;
    }
};

// The sample's bytes, written out field by field from the layout rules: little-endian values,
// strings as a count and their characters padded to 4, alignment only where the routine asks.
inline dynamic_array<uint8_t> SampleLittleEndian()
{
    return Bytes({
        0x01, 0,    0,    0,                                                    // m_Flag, aligned
        0xfe, 0xff,                                                             // m_Short -2
        0x34, 0x12,                                                             // m_UShort
        0xfd, 0xff, 0xff, 0xff,                                                 // m_Int -3
        0xef, 0xcd, 0xab, 0x89,                                                 // m_UInt
        0xfc, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,                         // m_Long -4
        0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01,                         // m_ULong
        0x00, 0x00, 0xc0, 0x3f,                                                 // m_Float 1.5
        0,    0,    0,    0,    0,    0,    0x04, 0x40,                         // m_Double 2.5
        5,    0,    0,    0,    'h',  'e',  'l',  'l',  'o',  0,    0,    0,    // m_Name: 12 bytes with its padding
        2,    0,    0,    0,    1,    0,    0,    0,    0xff, 0xff, 0xff, 0xff, // m_Ints
        3,    0,    0,    0,    1,    2,    3,    0,                            // m_Bytes, aligned
        1,    0,    0,    0,    0,    0,    0x80, 0x3f, 0,    0,    0,    0x40, 0,   0,   0x40, 0x40, // m_Points
        0,    0,    0,    0x3f, 0,    0,    0x80, 0xbf, 0,    0,    0x80, 0x40,                       // m_Position
        10,   20,   30,   40,                                                                         // m_Colour
        0,    1,    2,    3,    4,    5,    6,    7,    8,    9,    10,   11,   12,  13,  14,   15,   // m_Hash
        7,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,                          // m_Target
        16,   0,    0,    0,    32,   0,    0,    0,    2,    0,    0,    0,    'a', 'b', 0,    0,    // m_Stream
        0xab, 0,    0,    0,                                                                          // m_Byte, aligned
        5,    0,    0,    0,    0,    0,    0,    0,                                                  // m_Child
    });
}

// The same in the other byte order: every value of 2, 4 or 8 bytes reversed; bytes, characters and
// the colour's four bytes as they are.
inline dynamic_array<uint8_t> SampleBigEndian()
{
    return Bytes({
        0x01, 0,    0,    0,    0xff, 0xfe, 0x12, 0x34, 0xff, 0xff, 0xff, 0xfd, 0x89, 0xab, 0xcd, 0xef, 0xff,
        0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xfc, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x3f, 0xc0,
        0x00, 0x00, 0x40, 0x04, 0,    0,    0,    0,    0,    0,    0,    0,    0,    5,    'h',  'e',  'l',
        'l',  'o',  0,    0,    0,    0,    0,    0,    2,    0,    0,    0,    1,    0xff, 0xff, 0xff, 0xff,
        0,    0,    0,    3,    1,    2,    3,    0,    0,    0,    0,    1,    0x3f, 0x80, 0,    0,    0x40,
        0,    0,    0,    0x40, 0x40, 0,    0,    0x3f, 0,    0,    0,    0xbf, 0x80, 0,    0,    0x40, 0x80,
        0,    0,    10,   20,   30,   40,   0,    1,    2,    3,    4,    5,    6,    7,    8,    9,    10,
        11,   12,   13,   14,   15,   0,    0,    0,    7,    0,    0,    0,    0,    0,    0,    0,    0,
        0,    0,    0,    16,   0,    0,    0,    32,   0,    0,    0,    2,    'a',  'b',  0,    0,    0xab,
        0,    0,    0,    0,    0,    0,    5,    0,    0,    0,    0,
    });
}
} // namespace transfertests
