#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Shaders/DynamicPropertySheet.h"

namespace dynamicpropertysheettests
{
constexpr int32_t kOldFloat = 10, kVectorA = 20, kVectorB = 21, kTexture = 30;
constexpr int32_t kFloatX = 11, kFloatY = 12, kMatrix = 40;

// One float, two vectors and one texture, set as a material would.
void FillSheet(DynamicPropertySheet& sheet)
{
    const float a[4] = {1, 2, 3, 4};
    const float b[4] = {5, 6, 7, 8};
    sheet.SetFloatValue(kOldFloat, 0.5f);
    sheet.SetVectorValue(kVectorA, a);
    sheet.SetVectorValue(kVectorB, b);
    sheet.SetTextureIdValue(kTexture, 9, 2, 0);
}

std::vector<int32_t> Boundaries(const DynamicPropertySheet& sheet)
{
    std::vector<int32_t> result;
    for (int kind = 0; kind < kShaderPropertyTypeCount; ++kind)
        result.push_back(sheet.RangeBegin(ShaderPropertyType(kind)));
    result.push_back(sheet.PropertyCount());
    return result;
}

std::vector<int32_t> Names(const DynamicPropertySheet& sheet, ShaderPropertyType kind)
{
    std::vector<int32_t> result;
    for (int32_t i = 0; i < sheet.Count(kind); ++i)
        result.push_back(sheet.NameAt(kind, i));
    return result;
}
} // namespace dynamicpropertysheettests

using namespace dynamicpropertysheettests;

TEST(DynamicPropertySheet, CommittedAdditionsJoinTheirKindsInQueuedOrderWithTheirValues)
{
    DynamicPropertySheet sheet(kMemShader);
    FillSheet(sheet);
    float matrix[16];
    for (int i = 0; i < 16; ++i)
        matrix[i] = float(100 + i);
    const float x = 1.25f;
    const float y = -3.0f;
    ASSERT_TRUE(sheet.QueueAddition(kShaderPropFloat, kFloatX, &x));
    ASSERT_TRUE(sheet.QueueAddition(kShaderPropMatrix, kMatrix, matrix));
    ASSERT_TRUE(sheet.QueueAddition(kShaderPropFloat, kFloatY, &y));
    EXPECT_EQ(sheet.PendingCount(), 3u);
    EXPECT_EQ(sheet.FindPropertyIndex(kFloatX, kShaderPropFloat), -1) << "not found before the commit";

    sheet.CommitPendingAdditions();
    EXPECT_EQ(sheet.PendingCount(), 0u);
    EXPECT_EQ(Boundaries(sheet), (std::vector<int32_t>{0, 3, 5, 6, 7, 7}));
    EXPECT_EQ(Names(sheet, kShaderPropFloat), (std::vector<int32_t>{kOldFloat, kFloatX, kFloatY}));
    EXPECT_EQ(Names(sheet, kShaderPropVector), (std::vector<int32_t>{kVectorA, kVectorB}));
    EXPECT_EQ(Names(sheet, kShaderPropMatrix), (std::vector<int32_t>{kMatrix}));
    EXPECT_EQ(Names(sheet, kShaderPropTexture), (std::vector<int32_t>{kTexture}));

    EXPECT_EQ(sheet.GetFloat(0), 0.5f);
    EXPECT_EQ(sheet.GetFloat(1), x);
    EXPECT_EQ(sheet.GetFloat(2), y);
    EXPECT_EQ(sheet.GetVector(4).x, 5.0f);
    const float* storedMatrix = reinterpret_cast<const float*>(sheet.ValueAt(kShaderPropMatrix, 0));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(storedMatrix[i], matrix[i]) << i;
    EXPECT_EQ(sheet.TextureAt(0).words[0], 9);

    // The committed sheet is a sheet like any other: it finds, overwrites and adds as before.
    sheet.SetFloatValue(kFloatY, 2.0f);
    EXPECT_EQ(sheet.GetFloat(2), 2.0f);
    const float v[4] = {0, 0, 0, 1};
    sheet.SetVectorValue(22, v);
    EXPECT_EQ(Boundaries(sheet), (std::vector<int32_t>{0, 3, 6, 7, 8, 8}));
    EXPECT_EQ(sheet.TextureAt(0).words[0], 9);
}

TEST(DynamicPropertySheet, NothingQueuedChangesNothingAndOtherKindsAreRefused)
{
    DynamicPropertySheet sheet(kMemShader);
    FillSheet(sheet);
    const uint32_t hash = sheet.ComputeHash();
    sheet.CommitPendingAdditions();
    EXPECT_EQ(Boundaries(sheet), (std::vector<int32_t>{0, 1, 3, 3, 4, 4}));
    EXPECT_EQ(sheet.ComputeHash(), hash);

    const float value[4] = {};
    EXPECT_FALSE(sheet.QueueAddition(kShaderPropTexture, 50, value));
    EXPECT_FALSE(sheet.QueueAddition(kShaderPropBuffer, 51, value));
    EXPECT_EQ(sheet.PendingCount(), 0u);

    // Into an empty sheet, vectors only: the later kinds' boundaries move with them.
    DynamicPropertySheet empty(kMemShader);
    ASSERT_TRUE(empty.QueueAddition(kShaderPropVector, 60, value));
    ASSERT_TRUE(empty.QueueAddition(kShaderPropVector, 61, value));
    empty.CommitPendingAdditions();
    EXPECT_EQ(Boundaries(empty), (std::vector<int32_t>{0, 0, 2, 2, 2, 2}));
    EXPECT_EQ(Names(empty, kShaderPropVector), (std::vector<int32_t>{60, 61}));
}

// A sheet large enough to keep a look-up index: the commit moves the higher kinds' names, and every
// property is found where it now stands.
TEST(DynamicPropertySheet, ALargeSheetFindsEveryPropertyWhereTheCommitPlacedIt)
{
    DynamicPropertySheet sheet(kMemShader);
    FillSheet(sheet);
    const float value[16] = {};
    for (int32_t i = 0; i < 10; ++i)
        sheet.SetVectorValue(100 + i, value);
    for (int32_t i = 0; i < 12; ++i)
        ASSERT_TRUE(sheet.QueueAddition(i % 2 == 0 ? kShaderPropFloat : kShaderPropMatrix, 200 + i, value));
    sheet.CommitPendingAdditions();
    for (int kind = 0; kind < kShaderPropertyTypeCount; ++kind)
    {
        const auto type = ShaderPropertyType(kind);
        for (int32_t position = 0; position < sheet.Count(type); ++position)
            EXPECT_EQ(sheet.Find(type, sheet.NameAt(type, position)), position) << kind;
    }
    EXPECT_EQ(sheet.IndexOfTexture(kTexture), int32_t(sheet.ValueOffsetAt(kShaderPropTexture, 0)));
    EXPECT_EQ(sheet.Find(kShaderPropFloat, 201), -1) << "queued as a matrix";
}
