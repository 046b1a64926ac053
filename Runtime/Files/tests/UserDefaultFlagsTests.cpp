#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Runtime/Core/Services/UserDefaultsService.h"
#include "Runtime/Files/UserDefaultFlags.h"

namespace userdefaultflagstests
{
// A user-defaults store in memory.
class FakeUserDefaults : public UserDefaultsService
{
public:
    EngineString LoadString(const char* key, const char* defaultValue) const override
    {
        const auto found = m_Strings.find(key);
        return EngineString(found != m_Strings.end() ? found->second.c_str() : defaultValue);
    }
    bool StoreString(const char* key, const char* value) override
    {
        m_Strings[key] = value;
        return true;
    }

    std::map<std::string, std::string> m_Strings;
};

class UserDefaultFlags : public testing::Test
{
protected:
    void SetUp() override { SetUserDefaultsService(&m_Defaults); }
    void TearDown() override { SetUserDefaultsService(nullptr); }

    FakeUserDefaults m_Defaults;
};
} // namespace userdefaultflagstests

using UserDefaultFlags = userdefaultflagstests::UserDefaultFlags;

TEST_F(UserDefaultFlags, BoolReadsOnlyExactYesAndNo)
{
    const struct
    {
        const char* stored;
        bool expectedWhenDefaultFalse;
        bool expectedWhenDefaultTrue;
    } cases[] = {
        {"yes", true, true}, {"no", false, false},  {"YES", false, true}, {"No", false, true},
        {"", false, true},   {"yes ", false, true}, {"1", false, true},
    };
    for (const auto& c : cases)
    {
        m_Defaults.m_Strings["flag"] = c.stored;
        EXPECT_EQ(GetUserDefaultBool("flag", false), c.expectedWhenDefaultFalse) << '"' << c.stored << '"';
        EXPECT_EQ(GetUserDefaultBool("flag", true), c.expectedWhenDefaultTrue) << '"' << c.stored << '"';
    }
}

TEST_F(UserDefaultFlags, MissingKeyGivesEmptyStringAndBoolDefault)
{
    EXPECT_EQ(GetUserDefaultString("absent"), "");
    EXPECT_FALSE(GetUserDefaultBool("absent", false));
    EXPECT_TRUE(GetUserDefaultBool("absent", true));
}

TEST_F(UserDefaultFlags, SetStoresYesOrNoAndReadsBack)
{
    SetUserDefaultBool("on", true);
    SetUserDefaultBool("off", false);
    EXPECT_EQ(m_Defaults.m_Strings["on"], "yes");
    EXPECT_EQ(m_Defaults.m_Strings["off"], "no");
    EXPECT_TRUE(GetUserDefaultBool("on", false));
    EXPECT_FALSE(GetUserDefaultBool("off", true));

    SetUserDefaultString("name", "a longer value than fits inside the string object");
    EXPECT_EQ(GetUserDefaultString("name"), "a longer value than fits inside the string object");
}

TEST(UserDefaultsService, WithoutAServiceNothingIsStoredAndDefaultsAreRead)
{
    SetUserDefaultsService(nullptr);
    EXPECT_FALSE(StoreUserDefaultString("key", "yes"));
    EXPECT_EQ(LoadUserDefaultString("key", "fallback"), "fallback");
    SetUserDefaultBool("key", true);
    EXPECT_FALSE(GetUserDefaultBool("key", false));
}
