#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/GfxDevice/ShaderPropertySheet.h"

namespace
{
// Names are plain ids here: the flat form does not look at them.
void Fill(ShaderPropertySheet& sheet)
{
    sheet.SetFloat(101, 1.5f);
    const float tints[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    sheet.SetArray(kShaderPropVector, 102, tints, 2);
    float frame[16] = {};
    frame[5] = 9.0f;
    sheet.SetMatrix(103, frame);
    sheet.SetTexture(104, 77, 2);
    sheet.SetBuffer(105, 12);
}

std::vector<uint8_t> Flat(const ShaderPropertySheet& sheet)
{
    std::vector<uint8_t> bytes(sheet.SerializedSize());
    sheet.SerializeTo(bytes.data());
    return bytes;
}
} // namespace

TEST(ShaderPropertySheet, TheFlatFormRebuildsEveryProperty)
{
    ShaderPropertySheet sheet;
    Fill(sheet);
    const std::vector<uint8_t> bytes = Flat(sheet);
    // Six range words, a name and a descriptor per property, the values, two trailing words.
    EXPECT_EQ(bytes.size(), 24 + 5 * 8 + sheet.ValueByteCount() + 8);

    ShaderPropertySheet copy;
    copy.SetFloat(999, 0.0f);
    ASSERT_TRUE(copy.DeserializeFrom(bytes.data(), bytes.size()));
    EXPECT_EQ(copy.Find(kShaderPropFloat, 999), -1) << "the properties before are replaced";
    for (int type = 0; type < kShaderPropertyTypeCount; ++type)
        EXPECT_EQ(copy.Count(ShaderPropertyType(type)), 1) << type;
    EXPECT_EQ(copy.ArraySizeAt(kShaderPropVector, 0), 2);
    float tint[4];
    std::memcpy(tint, copy.ValueAt(kShaderPropVector, 0) + 16, sizeof(tint));
    EXPECT_EQ(tint[3], 8.0f);
    EXPECT_EQ(copy.TextureAt(0).words[0], 77);
    EXPECT_EQ(copy.BufferAt(0), 12);
    EXPECT_EQ(Flat(copy), bytes);
}

TEST(ShaderPropertySheet, BytesThatAreNotAFlatFormLeaveTheSheetEmpty)
{
    ShaderPropertySheet sheet;
    Fill(sheet);
    const std::vector<uint8_t> good = Flat(sheet);
    const auto word = [](std::vector<uint8_t>& bytes, size_t offset, uint32_t value)
    { std::memcpy(bytes.data() + offset, &value, sizeof(value)); };
    const size_t descriptors = 24 + 5 * 4;
    const struct
    {
        const char* what;
        size_t length;
        size_t offset;
        uint32_t value;
    } cases[] = {
        {"shorter than the header and trailer", 28, 0, 0},
        {"ranges that go backwards", good.size(), 8, 0},
        {"more properties than bytes", good.size(), 20, 1000},
        {"a value beyond the value bytes", good.size(), descriptors + 4, 0xFFFFF},
        {"an array longer than the value bytes", good.size(), descriptors + 4, 0x3FF00000u},
        {"values cut short", good.size() - 12, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes = good;
        if (c.offset != 0)
            word(bytes, c.offset, c.value);
        ShaderPropertySheet copy;
        copy.SetFloat(999, 1.0f);
        EXPECT_FALSE(copy.DeserializeFrom(bytes.data(), c.length));
        EXPECT_TRUE(copy.IsEmpty());
    }
}
