#include <gtest/gtest.h>

#include <string_view>

#include "Runtime/Animation/MaterialPropertyAttribute.h"

namespace
{
struct AttributeCase
{
    std::string_view attribute;
    BoundCurveKind kind;
    int32_t materialIndex;
    int32_t component;
    std::string_view propertyName;
};

const AttributeCase kAttributeCases[] = {
    {"_Glossiness", kBoundCurveMaterialFloat, 0, 0, "_Glossiness"},
    {"[1]._Color.a", kBoundCurveMaterialVectorComponent, 1, 3, "_Color"},
    {"[12]._Cutoff", kBoundCurveMaterialFloat, 12, 0, "_Cutoff"},
    {"_Color.r", kBoundCurveMaterialVectorComponent, 0, 0, "_Color"},
    {"_Color.g", kBoundCurveMaterialVectorComponent, 0, 1, "_Color"},
    {"_Tint.z", kBoundCurveMaterialVectorComponent, 0, 2, "_Tint"},
    {"_Tint.w", kBoundCurveMaterialVectorComponent, 0, 3, "_Tint"},
    {"_MainTex.scale.x", kBoundCurveMaterialScaleOffset, 0, 0, "_MainTex"},
    {"_MainTex.scale.y", kBoundCurveMaterialScaleOffset, 0, 1, "_MainTex"},
    {"_MainTex.offset.x", kBoundCurveMaterialScaleOffset, 0, 2, "_MainTex"},
    {"_MainTex.offset.y", kBoundCurveMaterialScaleOffset, 0, 3, "_MainTex"},
};

TEST(MaterialPropertyAttribute, NamesTheMaterialPropertyAndComponent)
{
    for (const AttributeCase& expected : kAttributeCases)
    {
        SCOPED_TRACE(expected.attribute);
        const MaterialPropertyAttribute parsed = ParseMaterialPropertyAttribute(expected.attribute);
        EXPECT_EQ(parsed.kind, expected.kind);
        EXPECT_EQ(parsed.materialIndex, expected.materialIndex);
        EXPECT_EQ(parsed.component, expected.component);
        EXPECT_EQ(parsed.propertyName, expected.propertyName);
    }
}

TEST(MaterialPropertyAttribute, WhatNamesNoOneComponentStaysUnbound)
{
    for (std::string_view attribute : {"_Color.rgb", "_Color.q", "_Color.", "[1]_Color"})
    {
        SCOPED_TRACE(attribute);
        EXPECT_EQ(ParseMaterialPropertyAttribute(attribute).kind, kBoundCurveUnbound);
    }
}

TEST(MaterialPropertyAttribute, KindWordKeepsPropertyAndComponentApart)
{
    const int32_t word = PackMaterialPropertyKind(kBoundCurveMaterialScaleOffset, 0xABCDEF, 3);
    EXPECT_EQ(UnpackBoundCurveKind(word), kBoundCurveMaterialScaleOffset);
    EXPECT_EQ(UnpackMaterialPropertyID(word), 0xABCDEF);
    EXPECT_EQ(UnpackMaterialComponent(word), 3);
}
} // namespace
