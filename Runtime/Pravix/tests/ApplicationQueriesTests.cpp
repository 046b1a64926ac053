#include <gtest/gtest.h>

#include <string>

#include "Runtime/Pravix/ApplicationQueries.h"

TEST(ApplicationQueriesTest, ThePlayerDescribesItselfAsAnIPhoneThatIsNoWebPlayer)
{
    EXPECT_EQ(RuntimePlatformCode(), 8);
    EXPECT_FALSE(IsWebPlayerPlatform(RuntimePlatformCode()));
    EXPECT_TRUE(IsWebPlayerPlatform(3));
    EXPECT_TRUE(IsWebPlayerPlatform(5));
    EXPECT_FALSE(IsWebPlayerPlatform(4));
    EXPECT_EQ(OperatingSystemFamilyCode(), 0);
    EXPECT_TRUE(SensorCapabilityA());
    EXPECT_TRUE(SensorCapabilityB());
}

TEST(ApplicationQueriesTest, EveryListedLanguageNumberHasItsCodeAndOthersHaveNone)
{
    const char* const expected =
        "af ar eu be bg ca zh cs da nl en et fo fi fr de el he hu is id it ja ko lv lt no pl pt ro ru hr sk sl "
        "es sv th tr uk vi";
    std::string joined;
    for (int32_t language = 0; language < 40; language++)
    {
        const EngineString code = SystemLanguageCode(language);
        ASSERT_EQ(code.size(), 2u) << language;
        joined += (language == 0 ? "" : " ") + std::string(code.c_str());
    }
    EXPECT_EQ(joined, expected);
    EXPECT_STREQ(SystemLanguageCode(31).c_str(), "hr");
    for (int32_t language : {40, 41, 42, 1000, -1, INT32_MIN})
        EXPECT_TRUE(SystemLanguageCode(language).empty()) << language;
}
