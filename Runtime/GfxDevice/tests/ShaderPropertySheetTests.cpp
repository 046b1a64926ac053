#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/ShaderPropertySheet.h"
#include "Runtime/Testing/LogCapture.h"

#include "Runtime/Core/Services/ColorSpaceService.h"

namespace
{
// Names are plain ids where the case does not read them back as text.
void Fill(ShaderPropertySheet& sheet)
{
    sheet.SetFloatValue(101, 1.5f);
    const float tints[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    sheet.SetArrayValues(102, kShaderPropVector, tints, 16, 2);
    float frame[16] = {};
    frame[5] = 9.0f;
    sheet.SetMatrixValue(103, frame);
    sheet.SetTexture(104, 77, 2);
    sheet.SetBufferValue(105, 12);
}

std::vector<uint8_t> TransferForm(const ShaderPropertySheet& sheet)
{
    std::vector<uint8_t> bytes(sheet.GetTransferSize());
    sheet.WriteTransferForm(bytes.data());
    return bytes;
}

class ColorSpace : public ActiveColorSpaceProvider
{
public:
    explicit ColorSpace(int space) : m_Space(space) { SetActiveColorSpaceProvider(this); }
    ~ColorSpace() override { SetActiveColorSpaceProvider(nullptr); }
    bool HasPlayerSettings() const override { return m_Space >= 0; }
    int ActiveColorSpace() const override { return m_Space; }

private:
    int m_Space;
};

int32_t Name(const char* text)
{
    return FastPropertyName::IdFromName(text);
}
} // namespace

TEST(ShaderPropertySheet, TheTransferFormCarriesEveryPropertyAndBothHashes)
{
    ShaderPropertySheet sheet;
    Fill(sheet);
    const uint32_t hash = sheet.ComputeHash();
    const std::vector<uint8_t> bytes = TransferForm(sheet);
    // Six range words, a name and a descriptor per property, the values, the two hashes.
    ASSERT_EQ(bytes.size(), 24 + 5 * 8 + sheet.ValueByteCount() + 8);
    uint32_t trailer[2];
    std::memcpy(trailer, bytes.data() + bytes.size() - 8, sizeof(trailer));
    EXPECT_EQ(trailer[0], hash);
    EXPECT_EQ(trailer[1], sheet.LayoutHash());

    ShaderPropertySheet view;
    view.SetFloatValue(999, 0.0f);
    ASSERT_TRUE(view.AttachTransferForm(bytes.data(), bytes.size()));
    EXPECT_EQ(view.Find(kShaderPropFloat, 999), -1) << "the properties before are replaced";
    for (int type = 0; type < kShaderPropertyTypeCount; ++type)
        EXPECT_EQ(view.Count(ShaderPropertyType(type)), 1) << type;
    EXPECT_EQ(view.ValueBytes(), bytes.data() + 24 + 5 * 8) << "a view reads the bytes in place";
    EXPECT_EQ(view.ArraySizeAt(kShaderPropVector, 0), 2);
    EXPECT_EQ(view.GetVectorArray(view.FindPropertyIndex(102, kShaderPropVector))[7], 8.0f);
    EXPECT_EQ(view.TextureAt(0).words[0], 77);
    EXPECT_EQ(view.BufferAt(0), 12);
    EXPECT_EQ(view.ContentHash(), hash);
    EXPECT_EQ(view.LayoutHash(), sheet.LayoutHash());
    EXPECT_EQ(TransferForm(view), bytes);
}

// The view's storage is the command's: writing copies it first, and resetting or destroying the view
// frees nothing (AddressSanitizer reports a free of memory the allocator never gave out).
TEST(ShaderPropertySheet, AViewNeverWritesOrFreesTheBytesItShows)
{
    ShaderPropertySheet sheet;
    Fill(sheet);
    const std::vector<uint8_t> bytes = TransferForm(sheet);
    for (bool keepBuffers : {true, false})
    {
        std::vector<uint8_t> command = bytes;
        {
            ShaderPropertySheet view(kMemShader);
            ASSERT_TRUE(view.AttachTransferForm(command.data(), command.size()));
            view.SetFloatValue(101, 7.0f);
            view.SetFloatValue(106, 8.0f);
            EXPECT_EQ(view.GetFloat(view.FindPropertyIndex(101, kShaderPropFloat)), 7.0f);
            EXPECT_EQ(command, bytes) << "a setter on a view writes its own copy";

            ASSERT_TRUE(view.AttachTransferForm(command.data(), command.size()));
            view.Reset(keepBuffers);
            EXPECT_TRUE(view.IsEmpty());
            ASSERT_TRUE(view.AttachTransferForm(command.data(), command.size()));
        }
        EXPECT_EQ(command, bytes);
    }
}

TEST(ShaderPropertySheet, BytesThatAreNotATransferFormLeaveTheSheetEmpty)
{
    ShaderPropertySheet sheet;
    Fill(sheet);
    const std::vector<uint8_t> good = TransferForm(sheet);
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
        copy.SetFloatValue(999, 1.0f);
        EXPECT_FALSE(copy.AttachTransferForm(bytes.data(), c.length));
        EXPECT_TRUE(copy.IsEmpty());
    }
}

TEST(ShaderPropertySheet, AFloatAddedBesideOtherKindsShiftsTheRangesButNoValue)
{
    ShaderPropertySheet sheet;
    const float vector[4] = {1, 2, 3, 4};
    const float matrix[16] = {};
    sheet.SetVectorValue(201, vector);
    sheet.SetVectorValue(202, vector);
    sheet.SetMatrixValue(203, matrix);
    sheet.SetTexture(204, 5, 2);
    std::vector<uint32_t> offsets;
    for (int32_t name : {201, 202})
        offsets.push_back(uint32_t(sheet.IndexOfVector(name)));
    offsets.push_back(uint32_t(sheet.IndexOfMatrix(203)));
    offsets.push_back(uint32_t(sheet.IndexOfTexture(204)));

    sheet.SetFloatValue(200, 0.25f);
    EXPECT_EQ(sheet.FindPropertyIndex(200, kShaderPropFloat), 0);
    const struct
    {
        int32_t name;
        ShaderPropertyType kind;
        int32_t position;
    } expected[] = {{201, kShaderPropVector, 1},
                    {202, kShaderPropVector, 2},
                    {203, kShaderPropMatrix, 3},
                    {204, kShaderPropTexture, 4}};
    for (size_t i = 0; i < std::size(expected); ++i)
    {
        EXPECT_EQ(sheet.FindPropertyIndex(expected[i].name, expected[i].kind), expected[i].position);
        EXPECT_EQ(sheet.DescriptorAt(expected[i].position) & ShaderPropertySheet::kOffsetMask, offsets[i]);
    }
    EXPECT_EQ(size_t(sheet.IndexOfFloat(200)), 16 * 2 + 64 + sizeof(ShaderPropertySheet::TexturePropertyEntry))
        << "the float's value goes after all the others";
    EXPECT_TRUE(sheet.HasProperty(204));
    EXPECT_FALSE(sheet.HasProperty(205));
    EXPECT_EQ(sheet.IndexOfBuffer(204), -1);
}

TEST(ShaderPropertySheet, ColoursAreStoredLinearOnlyInALinearProject)
{
    struct Case
    {
        int colorSpace;
        float given;
        float stored;
    };
    const Case cases[] = {
        {1, 0.5f, std::pow(0.52606636f, 2.4f)},
        {1, 2.0f, std::pow(2.0f, 2.2f)},
        {1, 0.01f, 0.01f / 12.92f},
        {0, 0.5f, 0.5f},
        {-1, 0.5f, 0.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "colour space " << c.colorSpace << ", value " << c.given);
        ColorSpace space(c.colorSpace);
        ShaderPropertySheet sheet;
        sheet.SetFloatValue(301, c.given, kShaderPropertySetGamma);
        const int32_t position = sheet.FindPropertyIndex(301, kShaderPropFloat);
        EXPECT_NE(sheet.DescriptorAt(position) & ShaderPropertySheet::kGammaFlag, 0u);
        float stored;
        std::memcpy(&stored, sheet.ValueBytes() + sheet.IndexOfFloat(301), sizeof(stored));
        EXPECT_NEAR(stored, c.stored, 1e-6f);
        EXPECT_NEAR(sheet.GetFloat(position), c.given, 1e-5f);

        // The flag stays: a later plain set of the same property still converts.
        sheet.SetFloatValue(301, c.given);
        std::memcpy(&stored, sheet.ValueBytes() + sheet.IndexOfFloat(301), sizeof(stored));
        EXPECT_NEAR(stored, c.stored, 1e-6f);

        const float colour[4] = {c.given, c.given, c.given, c.given};
        sheet.SetVectorValue(302, colour, kShaderPropertySetGamma);
        const Vector4f raw = *reinterpret_cast<const Vector4f*>(sheet.ValueBytes() + sheet.IndexOfVector(302));
        EXPECT_NEAR(raw.x, c.stored, 1e-6f);
        EXPECT_NEAR(raw.z, c.stored, 1e-6f);
        EXPECT_EQ(raw.w, c.given) << "alpha is never converted";
        EXPECT_NEAR(sheet.GetVector(sheet.FindPropertyIndex(302, kShaderPropVector)).y, c.given, 1e-5f);

        sheet.SetVectorComponent(302, 3, colour, kShaderPropertySetNone, c.given);
        EXPECT_NEAR(reinterpret_cast<const float*>(sheet.ValueBytes() + sheet.IndexOfVector(302))[3], c.stored, 1e-6f)
            << "setting w alone converts it";
    }
}

TEST(ShaderPropertySheet, ANewVectorComponentStartsFromTheInitialVector)
{
    ColorSpace linear(1);
    ShaderPropertySheet sheet;
    const float initial[4] = {0.5f, 1.0f, 2.0f, 0.5f};
    sheet.SetVectorComponent(401, 1, initial, kShaderPropertySetGamma, 0.0f);
    const float* stored = reinterpret_cast<const float*>(sheet.ValueBytes() + sheet.IndexOfVector(401));
    EXPECT_NEAR(stored[0], std::pow(0.52606636f, 2.4f), 1e-6f);
    EXPECT_EQ(stored[1], 0.0f);
    EXPECT_NEAR(stored[2], std::pow(2.0f, 2.2f), 1e-5f);
    EXPECT_EQ(stored[3], 0.5f);
}

TEST(ShaderPropertySheet, ArraysAreCappedAndNeverOverrunTheirValues)
{
    LogCapture log;
    const int32_t name = Name("_SheetArrayWeights");
    std::vector<float> floats(2000, 0.5f);
    floats[1999] = 3.0f;
    struct Case
    {
        const char* what;
        bool addOnly;
        size_t elementSize;
        size_t count;
        int32_t arrayLength;
        size_t valueBytes;
        const char* warning;
    };
    const Case cases[] = {
        {"added for the caller to fill", true, 4, 2000, 1023, 4092,
         "Property (_SheetArrayWeights) exceeds maximum allowed array size (2000). Cap to (1023)."},
        {"set, every element copied", false, 4, 2000, 1023, 8000,
         "Property (_SheetArrayWeights) exceeds maximum allowed array size (2000). Cap to (1023)."},
        {"elements smaller than a float", false, 2, 2000, -1, 0, "smaller than the 4 bytes of its kind"},
        {"no elements", false, 4, 0, -1, 0, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        log.Clear();
        ShaderPropertySheet sheet;
        int32_t position;
        if (c.addOnly)
        {
            sheet.AddArrayProperty(name, kShaderPropFloat, int32_t(c.count));
            position = sheet.FindPropertyIndex(name, kShaderPropFloat);
        }
        else
            position = sheet.SetArrayValues(name, kShaderPropFloat, floats.data(), c.elementSize, c.count);
        EXPECT_EQ(sheet.ValueByteCount(), c.valueBytes);
        if (c.arrayLength < 0)
        {
            EXPECT_EQ(position, -1);
            EXPECT_TRUE(sheet.IsEmpty());
        }
        else
        {
            ASSERT_EQ(position, 0);
            EXPECT_EQ(sheet.GetArray(position).length, c.arrayLength);
        }
        if (!c.addOnly && c.arrayLength > 0)
        {
            EXPECT_EQ(sheet.GetFloatArray(position)[1999], 3.0f) << "all the given elements are kept";
        }
        EXPECT_EQ(log.Entries().size(), c.warning != nullptr ? 1u : 0u);
        if (c.warning != nullptr)
        {
            EXPECT_EQ(log.Count(c.warning), 1);
        }
    }
}

TEST(ShaderPropertySheet, SettingAnExistingArrayCopiesOnlyWhatItHolds)
{
    LogCapture log;
    const int32_t name = Name("_SheetArrayTints");
    float tints[40];
    for (int i = 0; i < 40; ++i)
        tints[i] = float(i);
    ShaderPropertySheet sheet;
    const float single[4] = {-1, -1, -1, -1};
    sheet.SetVectorValue(Name("_SheetSingleTint"), single);
    const float zeros[16] = {};
    sheet.SetArrayValues(name, kShaderPropVector, zeros, 16, 4);
    sheet.SetFloatValue(Name("_SheetAfterTints"), 5.0f);

    const int32_t position = sheet.SetArrayValues(name, kShaderPropVector, tints, 16, 10);
    EXPECT_EQ(log.Count("Property (_SheetArrayTints) exceeds previous array size (10 vs 4). Cap to previous size."), 1);
    EXPECT_EQ(sheet.GetVectorArray(position)[15], 15.0f);
    EXPECT_EQ(sheet.GetFloat(sheet.FindPropertyIndex(Name("_SheetAfterTints"), kShaderPropFloat)), 5.0f);

    sheet.SetArrayValues(Name("_SheetSingleTint"), kShaderPropVector, tints, 16, 10);
    EXPECT_EQ(log.Count("Property (_SheetSingleTint) exceeds previous array size (10 vs 0). Cap to previous size."), 1);
    EXPECT_EQ(sheet.GetVector(sheet.FindPropertyIndex(Name("_SheetSingleTint"), kShaderPropVector)).x, -1.0f);
    EXPECT_EQ(sheet.GetArray(sheet.FindPropertyIndex(Name("_SheetSingleTint"), kShaderPropVector)).values, nullptr);
}

TEST(ShaderPropertySheet, HashesFollowTheLayoutAndTheValues)
{
    ShaderPropertySheet empty;
    EXPECT_EQ(empty.ComputeHash(), 0u);
    EXPECT_EQ(empty.LayoutHash(), 0u);

    const auto build = [](ShaderPropertySheet& sheet, bool floatFirst, float value)
    {
        const float vector[4] = {value, 0, 0, 1};
        if (floatFirst)
            sheet.SetFloatValue(501, value);
        sheet.SetVectorValue(502, vector);
        if (!floatFirst)
            sheet.SetFloatValue(501, value);
        return sheet.ComputeHash();
    };
    ShaderPropertySheet a, b, reordered, otherValue;
    const uint32_t hashA = build(a, true, 1.0f);
    EXPECT_NE(hashA, 0u);
    EXPECT_EQ(build(b, true, 1.0f), hashA);
    EXPECT_EQ(b.LayoutHash(), a.LayoutHash());
    build(reordered, false, 1.0f);
    EXPECT_NE(reordered.LayoutHash(), a.LayoutHash()) << "the values were appended in another order";
    EXPECT_NE(build(otherValue, true, 2.0f), hashA);
    EXPECT_EQ(otherValue.LayoutHash(), a.LayoutHash());
}

TEST(ShaderPropertySheet, CopiesAreIndependentAndKeepTheHashes)
{
    ColorSpace linear(1);
    ShaderPropertySheet source;
    Fill(source);
    const float colour[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    source.SetVectorValue(601, colour, kShaderPropertySetGamma);
    source.ComputeHash();

    ShaderPropertySheet copy(kMemMaterial, source);
    ShaderPropertySheet assigned;
    assigned.SetFloatValue(999, 1.0f);
    assigned.CopyFrom(source);
    for (ShaderPropertySheet* sheet : {&copy, &assigned})
    {
        EXPECT_EQ(TransferForm(*sheet), TransferForm(source));
        sheet->SetFloatValue(101, 9.0f);
        EXPECT_EQ(source.GetFloat(source.FindPropertyIndex(101, kShaderPropFloat)), 1.5f);
    }

    ShaderPropertySheet target;
    target.CopyVectorProperty(source, source.FindPropertyIndex(601, kShaderPropVector));
    const int32_t position = target.FindPropertyIndex(601, kShaderPropVector);
    EXPECT_NE(target.DescriptorAt(position) & ShaderPropertySheet::kGammaFlag, 0u);
    EXPECT_NEAR(target.GetVector(position).x, 0.5f, 1e-5f) << "the stored value is taken as it is";
}
