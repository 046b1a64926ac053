#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>
#include <string>

#include "Runtime/Scenes/GenericPropertyBinding.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
constexpr int32_t kBoolTypeID = 100001;
constexpr int32_t kFloatTypeID = 100002;

// What the property functions saw.
struct Target
{
    float receiveShadows = 1.0f;
    float alpha = 0.25f;
};

Target* AsTarget(Object* object)
{
    return reinterpret_cast<Target*>(object);
}

GenericPropertyBinding MakeBinding()
{
    GenericPropertyBinding binding;
    binding.RegisterProperty(
        "m_ReceiveShadows", kBoolTypeID, [](Object* target) { return AsTarget(target)->receiveShadows; },
        [](Object* target, float value) { AsTarget(target)->receiveShadows = value; });
    binding.RegisterProperty(
        "m_Alpha", kFloatTypeID, [](Object* target) { return AsTarget(target)->alpha; },
        [](Object* target, float value) { AsTarget(target)->alpha = value; });
    return binding;
}

TEST(GenericPropertyBindingTest, CurvesBindByTheExactNamesCRC32)
{
    const GenericPropertyBinding binding = MakeBinding();
    const struct
    {
        const char* attribute;
        bool objectReference;
        bool binds;
        int32_t index;
        int32_t valueType;
    } cases[] = {
        {"m_ReceiveShadows", false, true, 0, kBoolTypeID},
        {"m_Alpha", false, true, 1, kFloatTypeID},
        {"m_receiveShadows", false, false, 0, -1},
        {"m_ReceiveShadows", true, false, 0, -1},
        {"m_Missing", false, false, 0, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.attribute);
        BoundCurve bound;
        bound.isObjectReferenceCurve = c.objectReference;
        EXPECT_EQ(binding.GenerateBinding(c.attribute, c.objectReference, bound), c.binds);
        if (c.binds)
        {
            EXPECT_EQ(bound.attributeHash, crc32(0, reinterpret_cast<const Bytef*>(c.attribute),
                                                 static_cast<uInt>(std::strlen(c.attribute))));
        }
        int32_t index = -7;
        EXPECT_EQ(binding.GetPPtrClassID(bound, index), c.valueType);
        EXPECT_EQ(index, c.binds ? c.index : -7);
    }
}

TEST(GenericPropertyBindingTest, ValuesGoThroughTheBoundPropertysFunctions)
{
    const GenericPropertyBinding binding = MakeBinding();
    Target target;
    BoundCurve bound;
    bound.targetObject = reinterpret_cast<Object*>(&target);
    ASSERT_TRUE(binding.GenerateBinding("m_Alpha", false, bound));
    ASSERT_EQ(binding.GetPPtrClassID(bound, bound.propertyIndex), kFloatTypeID);
    EXPECT_FLOAT_EQ(binding.GetFloatValue(bound), 0.25f);
    binding.SetFloatValue(bound, 0.75f);
    EXPECT_FLOAT_EQ(target.alpha, 0.75f);
    EXPECT_FLOAT_EQ(target.receiveShadows, 1.0f);
}

TEST(GenericPropertyBindingTest, AnEmptyBindingAnswersNothingAndAFullOneRefusesMore)
{
    GenericPropertyBinding binding;
    BoundCurve bound;
    int32_t index = 3;
    EXPECT_EQ(binding.GetPPtrClassID(bound, index), -1);
    EXPECT_EQ(index, 3);

    for (int i = 0; i < GenericPropertyBinding::kMaxProperties; i++)
        EXPECT_TRUE(binding.RegisterProperty(("p" + std::to_string(i)).c_str(), kFloatTypeID, nullptr, nullptr));
    LogCapture log;
    EXPECT_FALSE(binding.RegisterProperty("p16", kFloatTypeID, nullptr, nullptr));
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_FALSE(binding.GenerateBinding("p16", false, bound));
    EXPECT_TRUE(binding.GenerateBinding("p15", false, bound));
}
} // namespace
