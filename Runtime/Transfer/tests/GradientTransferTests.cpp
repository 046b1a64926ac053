#include <gtest/gtest.h>

#include <string>

#include "Runtime/Transfer/GradientTransfer.h"
#include "Runtime/Transfer/tests/TransferTestUtilities.h"

using namespace transfertests;

namespace gradienttransfertests
{
// The stored bytes of a gradient: keys as they lie in memory, then times, mode and counts in the
// data's byte order, padded to 4.
dynamic_array<uint8_t> StoredGradient(bool bigEndian, const ColorRGBA32 (&keys)[8], uint16_t colorTime1, int32_t mode,
                                      uint8_t colorKeys, uint8_t alphaKeys)
{
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    auto put = [&](uint32_t value, int size)
    {
        for (int i = 0; i < size; ++i)
            bytes.push_back(static_cast<uint8_t>(value >> (bigEndian ? 8 * (size - 1 - i) : 8 * i)));
    };
    for (const ColorRGBA32& key : keys)
        for (uint8_t b : {key.r, key.g, key.b, key.a})
            bytes.push_back(b);
    for (int i = 0; i < 8; ++i)
        put(i == 1 ? colorTime1 : 0, 2);
    for (int i = 0; i < 8; ++i)
        put(i == 1 ? 0xFFFF : 0, 2);
    put(static_cast<uint32_t>(mode), 4);
    bytes.push_back(colorKeys);
    bytes.push_back(alphaKeys);
    bytes.push_back(0);
    bytes.push_back(0);
    return bytes;
}

const ColorRGBA32 kKeys[8] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 9, 9, 9}, {}, {}, {}, {}, {0, 0, 0, 77}};
} // namespace gradienttransfertests

TEST(GradientTransfer, WritesTheStoredLayoutAndReadsItBackInBothByteOrders)
{
    using namespace gradienttransfertests;
    Gradient sample;
    std::copy(std::begin(kKeys), std::end(kKeys), sample.m_Keys);
    sample.m_ColorTimes[1] = 0x1234;
    sample.m_Mode = kGradientModeFixed;
    sample.m_NumColorKeys = 3;
    const dynamic_array<uint8_t> written = WriteToBytes(sample);
    EXPECT_EQ(ToVector(written), ToVector(StoredGradient(false, kKeys, 0x1234, 1, 3, 2)));

    dynamic_array<uint8_t> little = StoredGradient(false, kKeys, 0x1234, 1, 3, 2);
    dynamic_array<uint8_t> big = StoredGradient(true, kKeys, 0x1234, 1, 3, 2);
    Gradient plain;
    Gradient swapped;
    EXPECT_EQ(ReadFromBytes<ReadTransfer>(plain, little, 0), little.size());
    EXPECT_EQ(ReadFromBytes<ReadSwappedTransfer>(swapped, big, kTransferOptionReadSwapped), big.size());
    for (const Gradient* read : {&plain, &swapped})
    {
        for (int i = 0; i < 8; ++i)
        {
            EXPECT_EQ(read->m_Keys[i], sample.m_Keys[i]) << i;
            EXPECT_EQ(read->m_ColorTimes[i], sample.m_ColorTimes[i]) << i;
            EXPECT_EQ(read->m_AlphaTimes[i], sample.m_AlphaTimes[i]) << i;
        }
        EXPECT_EQ(read->m_Mode, kGradientModeFixed);
        EXPECT_EQ(read->m_NumColorKeys, 3);
        EXPECT_EQ(read->m_NumAlphaKeys, 2);
    }
}

// One colour key and no alpha key read back as two of each; counts beyond the eight slots become eight.
TEST(GradientTransfer, EveryReadKindRepairsTheKeyCounts)
{
    using namespace gradienttransfertests;
    struct Case
    {
        uint8_t colorKeys;
        uint8_t alphaKeys;
        uint8_t expectedColorKeys;
        uint8_t expectedAlphaKeys;
    };
    const Case cases[] = {{1, 0, 2, 2}, {200, 9, 8, 8}, {5, 8, 5, 8}};
    Gradient described;
    TypeTree tree;
    GenerateTree(described, tree);
    for (const Case& c : cases)
    {
        dynamic_array<uint8_t> little = StoredGradient(false, kKeys, 0x1234, 0, c.colorKeys, c.alphaKeys);
        dynamic_array<uint8_t> big = StoredGradient(true, kKeys, 0x1234, 0, c.colorKeys, c.alphaKeys);
        Gradient plain;
        Gradient swapped;
        Gradient checked;
        ReadFromBytes<ReadTransfer>(plain, little, 0);
        ReadFromBytes<ReadSwappedTransfer>(swapped, big, kTransferOptionReadSwapped);
        EXPECT_EQ(SafeRead(checked, tree, little), little.size());
        for (const Gradient* read : {&plain, &swapped, &checked})
        {
            EXPECT_EQ(read->m_NumColorKeys, c.expectedColorKeys) << int(c.colorKeys);
            EXPECT_EQ(read->m_NumAlphaKeys, c.expectedAlphaKeys) << int(c.alphaKeys);
            if (c.colorKeys == 1)
            {
                // Key 1 takes key 0's colour, then, as there was no alpha key either, its alpha.
                EXPECT_EQ(read->m_Keys[1], ColorRGBA32(1, 2, 3, 4));
                EXPECT_EQ(read->m_ColorTimes[0], 0);
                EXPECT_EQ(read->m_ColorTimes[1], 65535);
                EXPECT_EQ(read->m_AlphaTimes[1], 65535);
            }
            else
            {
                EXPECT_EQ(read->m_ColorTimes[1], 0x1234);
            }
        }
    }
}

TEST(GradientTransfer, TypeTreeNamesEveryFieldCompact)
{
    Gradient value;
    TypeTree tree;
    GenerateTree(value, tree);
    const std::string dump(DumpTypeTree(tree).c_str());
    for (const char* line :
         {"  key0 (ColorRGBA) size=4 index=1 version=2 flags=0x1\n",
          "    rgba (unsigned int) size=4 index=2 flags=0x1\n",
          "  key7 (ColorRGBA) size=4 index=15 version=2 flags=0x1\n", "  ctime0 (UInt16) size=2 index=17 flags=0x1\n",
          "  atime7 (UInt16) size=2 index=32 flags=0x1\n", "  m_Mode (int) size=4 index=33 flags=0x1\n",
          "  m_NumColorKeys (UInt8) size=1 index=34 flags=0x1\n",
          "  m_NumAlphaKeys (UInt8) size=1 index=35 flags=0x4001\n"})
        EXPECT_NE(dump.find(line), std::string::npos) << line << dump;
}
