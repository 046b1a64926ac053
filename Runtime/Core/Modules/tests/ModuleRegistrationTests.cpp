#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/Core/Modules/ModuleRegistration.h"

namespace moduleregistrationtests
{
std::vector<std::string> g_Calls;

template <char Name> void Register()
{
    g_Calls.push_back(std::string("register ") + Name);
}
template <char Name> void Cleanup()
{
    g_Calls.push_back(std::string("cleanup ") + Name);
}

// d needs b and c, b and c need a; e needs nothing; f needs d; g needs what no list holds; h and i need
// each other; j only cleans up.
TESSALY_MODULE_REGISTRATION(kA, "a", &Register<'a'>, &Cleanup<'a'>);
TESSALY_MODULE_REGISTRATION(kB, "b", &Register<'b'>, nullptr, "a");
TESSALY_MODULE_REGISTRATION(kC, "c", &Register<'c'>, &Cleanup<'c'>, "a");
TESSALY_MODULE_REGISTRATION(kD, "d", &Register<'d'>, &Cleanup<'d'>, "c", "b");
TESSALY_MODULE_REGISTRATION(kE, "e", &Register<'e'>, nullptr);
TESSALY_MODULE_REGISTRATION(kF, "f", &Register<'f'>, nullptr, "d");
TESSALY_MODULE_REGISTRATION(kG, "g", &Register<'g'>, nullptr, "a", "missing");
TESSALY_MODULE_REGISTRATION(kH, "h", &Register<'h'>, nullptr, "i");
TESSALY_MODULE_REGISTRATION(kI, "i", &Register<'i'>, nullptr, "h");
TESSALY_MODULE_REGISTRATION(kJ, "j", nullptr, &Cleanup<'j'>, "a");

std::vector<std::string> Registered(std::initializer_list<char> names)
{
    std::vector<std::string> calls;
    for (char name : names)
        calls.push_back(std::string("register ") + name);
    return calls;
}
} // namespace moduleregistrationtests

TEST(ModuleRegistry, StartsEveryModuleAfterItsNeedsInOneOrderWhateverTheListsOrder)
{
    using namespace moduleregistrationtests;
    std::vector<const ModuleRegistration*> list = {&kD, &kE, &kB, &kA, &kC};
    std::sort(list.begin(), list.end());
    do
    {
        g_Calls.clear();
        ModuleRegistry registry;
        EXPECT_EQ(registry.Start(list), "");
        EXPECT_EQ(g_Calls, Registered({'a', 'b', 'c', 'd', 'e'}));
        ASSERT_EQ(registry.Started().size(), 5u);
        EXPECT_EQ(registry.Started()[3], &kD);
    } while (std::next_permutation(list.begin(), list.end()));
}

TEST(ModuleRegistry, ALaterListMayNeedAModuleAnEarlierListStartedAndStartsNoModuleTwice)
{
    using namespace moduleregistrationtests;
    g_Calls.clear();
    ModuleRegistry registry;
    const ModuleRegistration* const engine[] = {&kB, &kA, &kA};
    const ModuleRegistration* const shell[] = {&kF, &kD, &kC, &kB};
    EXPECT_EQ(registry.Start(engine), "");
    EXPECT_EQ(registry.Start(shell), "");
    EXPECT_EQ(registry.Start(engine), "");
    EXPECT_EQ(g_Calls, Registered({'a', 'b', 'c', 'd', 'f'}));
    EXPECT_TRUE(registry.IsStarted("f"));
    EXPECT_FALSE(registry.IsStarted("e"));
}

TEST(ModuleRegistry, AListThatCannotStartSaysWhyAndStartsNothing)
{
    using namespace moduleregistrationtests;
    struct Case
    {
        std::vector<const ModuleRegistration*> list;
        const char* error;
    };
    const Case cases[] = {
        {{&kA, &kG}, "Module 'g' needs module 'missing', which this program does not link"},
        {{&kA, &kB, &kD}, "Module 'd' needs module 'c', which this program does not link"},
        {{&kE, &kH, &kI}, "Modules 'h', 'i' need each other in a cycle"},
    };
    for (const Case& c : cases)
    {
        g_Calls.clear();
        ModuleRegistry registry;
        EXPECT_EQ(registry.Start(c.list), c.error);
        EXPECT_TRUE(g_Calls.empty()) << c.error;
        EXPECT_TRUE(registry.Started().empty()) << c.error;
    }
}

TEST(ModuleRegistry, CleansUpTheStartedModulesInReverseAndCanStartThemAgain)
{
    using namespace moduleregistrationtests;
    g_Calls.clear();
    ModuleRegistry registry;
    const ModuleRegistration* const list[] = {&kD, &kJ, &kB, &kC, &kA};
    ASSERT_EQ(registry.Start(list), "");
    registry.Cleanup();
    EXPECT_TRUE(registry.Started().empty());
    ASSERT_EQ(registry.Start(list), "");
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"register a", "register b", "register c", "register d", "cleanup j",
                                                 "cleanup d", "cleanup c", "cleanup a", "register a", "register b",
                                                 "register c", "register d"}));
}

TEST(ModuleRegistry, AProgramMissingANeededModuleEndsAtStartUp)
{
    using namespace moduleregistrationtests;
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const ModuleRegistration* const list[] = {&kA, &kG};
    EXPECT_EXIT(StartModules(list), testing::ExitedWithCode(1),
                "Module 'g' needs module 'missing', which this program does not link");
}
