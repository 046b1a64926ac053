#include <gtest/gtest.h>

#include <vector>

#include "Runtime/GfxDevice/ShaderPropertySheet.h"

namespace shaderpropertysheetlookuptests
{
constexpr int32_t kNames = 40;

// What a look-up must give, worked out from the ranges themselves: the first position of the name in
// its kind's range and that property's value offset, or -1 for both.
void ExpectLookUpsMatchTheRanges(const ShaderPropertySheet& sheet, const char* stage)
{
    for (int kind = 0; kind < kShaderPropertyTypeCount; ++kind)
    {
        const auto type = ShaderPropertyType(kind);
        for (int32_t name = -1; name < kNames; ++name)
        {
            int32_t position = -1;
            for (int32_t p = 0; p < sheet.Count(type) && position < 0; ++p)
                if (sheet.NameAt(type, p) == name)
                    position = p;
            const int32_t offset = position < 0 ? -1 : int32_t(sheet.ValueOffsetAt(type, position));
            ASSERT_EQ(sheet.Find(type, name), position) << stage << ", kind " << kind << ", name " << name;
            const int32_t found[kShaderPropertyTypeCount] = {sheet.IndexOfFloat(name), sheet.IndexOfVector(name),
                                                             sheet.IndexOfMatrix(name), sheet.IndexOfTexture(name),
                                                             sheet.IndexOfBuffer(name)};
            ASSERT_EQ(found[kind], offset) << stage << ", kind " << kind << ", name " << name;
            ASSERT_EQ(sheet.FindPropertyIndex(name, type), position < 0 ? -1 : sheet.RangeBegin(type) + position);
        }
    }
}

// Property i: a kind in turn, a name shared with the kind before it, and every seventh one appended
// again under a name its kind already has.
void AddProperty(ShaderPropertySheet& sheet, int32_t i)
{
    const float values[16] = {float(i)};
    const int32_t name = (i / 2) % kNames;
    const uint32_t flags = i % 7 == 6 ? kShaderPropertySetAppend : kShaderPropertySetNone;
    switch (i % 5)
    {
    case 0:
        sheet.SetFloatValue(name, values[0], flags);
        break;
    case 1:
        sheet.SetVectorValue(name, values, flags);
        break;
    case 2:
        sheet.SetMatrixValue(name, values, flags);
        break;
    case 3:
        sheet.SetTexture(name, TextureID(i + 1), 2);
        break;
    default:
        sheet.SetBufferValue(name, i, flags);
        break;
    }
}

TEST(ShaderPropertySheetLookUp, EveryNameAndKindIsFoundFirstAsTheSheetGrowsPastItsIndex)
{
    ShaderPropertySheet sheet;
    for (int32_t i = 0; i < 120; ++i)
    {
        AddProperty(sheet, i);
        ExpectLookUpsMatchTheRanges(sheet, "growing");
    }
    // Writing an existing name again finds it and adds nothing.
    const int32_t count = sheet.PropertyCount();
    sheet.SetFloatValue(0, 2.0f);
    EXPECT_EQ(sheet.PropertyCount(), count);
    EXPECT_EQ(sheet.GetFloat(sheet.FindPropertyIndex(0, kShaderPropFloat)), 2.0f);
}

TEST(ShaderPropertySheetLookUp, CopiesViewsAndResetSheetsFindWhatTheyHold)
{
    ShaderPropertySheet sheet;
    for (int32_t i = 0; i < 30; ++i)
        AddProperty(sheet, i);

    ShaderPropertySheet copy(kMemShader, sheet);
    ExpectLookUpsMatchTheRanges(copy, "copy");

    std::vector<uint8_t> bytes(sheet.GetTransferSize());
    sheet.WriteTransferForm(bytes.data());
    ShaderPropertySheet view;
    for (int32_t i = 0; i < 12; ++i)
        AddProperty(view, 100 + i);
    ASSERT_TRUE(view.AttachTransferForm(bytes.data(), bytes.size()));
    ExpectLookUpsMatchTheRanges(view, "view");
    // A setter copies the view; the copy then grows like any sheet.
    for (int32_t i = 30; i < 50; ++i)
    {
        AddProperty(view, i);
        ExpectLookUpsMatchTheRanges(view, "view grown");
    }

    for (bool keepBuffers : {true, false})
    {
        sheet.Reset(keepBuffers);
        ExpectLookUpsMatchTheRanges(sheet, "reset");
        for (int32_t i = 60; i < 80; ++i)
            AddProperty(sheet, i);
        ExpectLookUpsMatchTheRanges(sheet, "refilled");
    }

    copy.CopyFrom(ShaderPropertySheet());
    EXPECT_EQ(copy.Find(kShaderPropFloat, 0), -1);
}
} // namespace shaderpropertysheetlookuptests
